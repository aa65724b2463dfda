/*
 * Checks that the control mapping window can learn a MIDI note as a mapping to a quick pages slot,
 * save it to the workspace, and play that slot when the same note comes again. It also checks that
 * commands pushed straight onto the control queue move the quick play window's sliders, that
 * unmapped messages are counted, and that a stop command ends the play. The window, the desktop
 * console and both player windows share one test session. Incoming bytes go from the control's
 * MIDI parser into its queue, and the window handles them only when RunWaiting runs.
 */
#include "live/ui/control_mapping_window.hpp"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "core/byte_file.hpp"
#include "core/frame_list_file.hpp"
#include "live/control_mappings.hpp"
#include "live/ui/desktop_console.hpp"
#include "live/ui/quick_pages_window.hpp"
#include "live/ui/quick_play_window.hpp"
#include "support/points.hpp"
#include "support/ui/test_session.hpp"

namespace ravix {
namespace {

using testing::P;

TEST(ControlMappingWindow, LearnsAPadThatThenPlaysItsSlotAndMovesTheWindowsControls) {
  testing::TestSession t{{0}};
  const auto page = t.session->workspace().Folder(kQuickFrameFolder) / "Demo";
  std::filesystem::create_directories(page);
  for (const char* name : {"a.ilf", "b.ilf"})
    ASSERT_TRUE(FrameListWrite(page / name, {{{P(10, 10), P(50, 50)}}}).ok());
  t.session->Start();
  t.session->settings().SetSettingsValue(kSettingOscPort, 0);  // any free port
  QuickPagesWindow pages(*t.session);
  QuickPlayWindow quickPlay(*t.session);
  DesktopConsole console(pages, quickPlay);
  ControlMappingWindow window(*t.session, console);
  window.show();
  ControlSession& control = window.control();
  // Each call parses the raw bytes into the control queue and then drains the queue through the
  // window, so the test can check the effect right away.
  const auto receive = [&](std::vector<std::uint8_t> bytes) {
    control.midi().Receive(bytes, control.queue());
    window.RunWaiting();
  };

  window.actionChoice()->setCurrentIndex(window.actionChoice()->findText("slot 2"));
  QTest::mouseClick(window.learnButton(), Qt::LeftButton);
  // In MIDI, status 0x90 is note-on on channel 1, here with note 36 and velocity 100, which is why
  // the list shows "note-on 1 36". In learn mode this first note only creates the mapping.
  receive({0x90, 36, 100});
  ASSERT_EQ(window.mappingList()->count(), 1);
  EXPECT_EQ(window.mappingList()->item(0)->text(), "note-on 1 36  ->  slot 2");
  const Bytes saved = *ReadWholeFile(ControlMappingPath(t.session->workspace()));
  EXPECT_NE(std::string(saved.begin(), saved.end()).find("note-on 1 36 slot 2\r\n"),
            std::string::npos);
  EXPECT_EQ(pages.playingSlot(), 0);  // learning is not playing

  // Now that the mapping exists, the same note plays slot 2. playingSlot counts from 1 with 0 for
  // none, while the model's index for that slot is 1.
  receive({0x90, 36, 100});
  EXPECT_EQ(pages.playingSlot(), 2);
  EXPECT_EQ(pages.model().slot(), 1);

  // A kSet command pushed by hand waits in the queue until the next RunWaiting, which the unmapped
  // note below triggers, and then sets the zoom slider to 200.
  control.queue().Push({.command = ControlCommand::kSet,
                        .target = *FindControlValueTarget(ControlGroup::kSlider, "zoom"),
                        .value = 200});
  // A note with no mapping changes nothing and is only counted as unknown.
  receive({0x90, 37, 100});  // not mapped
  EXPECT_EQ(quickPlay.slider(QuickSlider::kZoom)->value(), 200);
  EXPECT_TRUE(window.countsLabel()->text().contains("unknown 1"))
      << window.countsLabel()->text().toStdString();

  control.queue().Push({.command = ControlCommand::kStop});
  window.RunWaiting();
  EXPECT_TRUE(QTest::qWaitFor([&] { return pages.playingSlot() == 0; }, 3000));
  // The port is picked at run time because the setting is 0, so only the fixed part of the status
  // text is checked.
  EXPECT_TRUE(window.statusLabel()->text().startsWith("OSC on 127.0.0.1, port "));
}

}  // namespace
}  // namespace ravix
