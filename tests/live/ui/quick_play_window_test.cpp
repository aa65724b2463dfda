/*
 * Tests the quick play window on a workspace with two drawings: a five-point square in a.ddr and a
 * two-point line in b.ddr. It covers play started from the play settings window, thumbnail clicks
 * switching to drawing mode, colour buttons from both windows reaching the player's channels, and
 * sliders reaching the model and the live settings. It also checks that a play started elsewhere
 * leaves the window's frames alone, that a bad ILDA file is reported, and that the ILDA colour
 * choice is saved on close. Finally it checks that a destroyed window leaves no owner behind and
 * that the blackout key leaves the controller dark.
 */
#include "live/ui/quick_play_window.hpp"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QTest>

#include "core/drawing_file.hpp"
#include "core/ui/thumbnail_slot.hpp"
#include "output/frame_encoder.hpp"
#include "output/ui/main_window.hpp"
#include "output/ui/play_settings_window.hpp"
#include "output/ui/play_toolbar.hpp"
#include "support/points.hpp"
#include "support/temp_folder.hpp"
#include "support/ui/test_session.hpp"

namespace ravix {
namespace {

using testing::P;
using testing::TestSession;

// A workspace with two drawings, a session on controller Usb-0 and the two
// windows wired as the program wires them.
struct QuickPlayFixture {
  QuickPlayFixture() {
    const auto folder = t.session->workspace().Folder(kDrawingFolder);
    std::filesystem::create_directories(folder);
    const Drawing square = {{P(20, 20, 0, 4, 1), P(200, 20), P(200, 200), P(20, 200), P(20, 20)}};
    EXPECT_TRUE(DrawingFileWrite(folder / "a.ddr", square, 1).ok());
    EXPECT_TRUE(DrawingFileWrite(folder / "b.ddr", {{P(10, 10), P(50, 50)}}, 1).ok());
    t.session->Start();
    settings = std::make_unique<PlaySettingsWindow>(*t.session);
    quick = std::make_unique<QuickPlayWindow>(*t.session);
    QObject::connect(quick.get(), &QuickPlayWindow::playSettingsRequested, settings.get(),
                     &PlaySettingsWindow::OpenFor);
  }
  ~QuickPlayFixture() { t.session->StopAllPlay(); }

  TestSession t{{0}};
  std::unique_ptr<PlaySettingsWindow> settings;
  std::unique_ptr<QuickPlayWindow> quick;
};

TEST(QuickPlayWindow, PlaySettingsPlayRestartsTheQuickPlayerWithItsButtons) {
  QuickPlayFixture f;
  PlaySettingsPanel& panel = f.t.session->playSettings();
  // No window owns the panel until one asks for the play settings.
  EXPECT_EQ(panel.Owner(), kOwnerNone);
  f.quick->toolbar()->settingsAction()->trigger();
  EXPECT_EQ(panel.Owner(), kOwnerQuickPlay);

  int shownCount = -1;
  QString shownFile;
  // frameShown reports the file name and the point count of each frame.
  QObject::connect(f.quick.get(), &QuickPlayWindow::frameShown,
                   [&](const QString& file, int count, const QImage&) {
                     shownFile = file;
                     shownCount = count;
                   });
  f.settings->toolbar()->invertXAction()->setChecked(true);
  f.settings->toolbar()->playAction()->trigger();

  // The quick player took the settings window's buttons and plays its drawing.
  EXPECT_TRUE(f.quick->toolbar()->Buttons().invertX);
  EXPECT_TRUE(f.t.session->live().settings.invertX);
  EXPECT_EQ(f.quick->statusBar()->currentMessage(), kQuickDrawingStartText);
  ASSERT_TRUE(QTest::qWaitFor([&] { return shownCount == 5; }, 3000));
  EXPECT_EQ(shownFile, "a.ddr");
  EXPECT_EQ(f.quick->pointCountLabel()->text(), "5");
  EXPECT_GT(f.t.driver->WriteCount(0), 1u);
  // The preview shows the square's top edge in green.
  EXPECT_EQ(f.quick->previewImage().pixelColor(100, 20), QColor(0, 255, 0));

  f.quick->toolbar()->stopAction()->trigger();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return f.quick->statusBar()->currentMessage() == kQuickDrawingOverText; }, 3000));
}

TEST(QuickPlayWindow, ThumbnailsListsAndColoursFollowTheModel) {
  QuickPlayFixture f;
  QuickPlayModel& model = f.quick->model();
  auto* ilda = f.quick->findChild<QRadioButton*>("ILDA");
  ASSERT_NE(ilda, nullptr);
  ilda->click();
  EXPECT_EQ(model.mode, QuickPlayMode::kIlda);

  // The second thumbnail holds b.ddr. Clicking it switches the mode from ILDA back to drawing and
  // checks the Drawing radio button.
  QTest::mouseClick(f.quick->findChildren<ThumbnailSlot*>()[1], Qt::LeftButton);
  EXPECT_EQ(model.mode, QuickPlayMode::kDrawing);
  EXPECT_EQ(model.drawings.currentName(), "b.ddr");
  EXPECT_TRUE(f.quick->findChild<QRadioButton*>("Drawing")->isChecked());

  // The play settings window's "Rnd2" reaches the quick player's channels.
  f.settings->findChild<QPushButton*>("Rnd2")->click();
  // The settings window's colour button sets both the channel's colour mode and the segment
  // channel's selected colour.
  EXPECT_EQ(model.channel->colourMode, kColourModeRnd2);
  EXPECT_EQ(model.segmentChannel->selectedColour, kColourModeRnd2);
  // Its own panels set both, and the chosen one shows lowered.
  auto* red = f.quick->findChild<QPushButton*>("Red");
  // The window's own colour button sets the channel mode and stays checked, which is how it shows
  // lowered.
  red->click();
  EXPECT_EQ(model.channel->colourMode, kColourRed);
  EXPECT_TRUE(red->isChecked());

  f.quick->slider(QuickSlider::kZoom)->setValue(64);
  EXPECT_EQ(model.channel->Slider(QuickSlider::kZoom), 64);
  // A scan rate slider value of 200 is stored in the live settings as code 50.
  f.quick->findChild<QSlider*>("Scan rate")->setValue(200);
  EXPECT_EQ(f.t.session->live().settings.scanRateCode, 50);
}

TEST(QuickPlayWindow, APlayStartedElsewhereLeavesItsFramesAlone) {
  QuickPlayFixture f;
  int shown = 0;
  QObject::connect(f.quick.get(), &QuickPlayWindow::frameShown, [&] { ++shown; });
  f.quick->Play();
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown > 0; }, 3000));

  // Another window's player: it raises settingsChanged for its own preview.
  auto job = std::make_shared<QuickPlayJob>();
  // This job is built by hand, as another window's player would build it, with its own channel, so
  // the quick window is not its owner.
  job->drawing = {{P(0, 0), P(9, 9)}};
  job->channel = std::make_shared<QuickPlayChannel>();
  ASSERT_TRUE(StartQuickPlay(f.t.session->host(), f.t.session->live(), job, QuickPlayMode::kDrawing,
                             {}, nullptr)
                  .ok());
  // The first 100 ms let the switch to the new play settle. The following 200 ms must bring no
  // frameShown at all.
  QTest::qWait(100);
  const int before = shown;
  QTest::qWait(200);
  EXPECT_EQ(shown, before);
  // The flag stays set because this window does not clear it for a play it did not start.
  EXPECT_TRUE(f.t.session->live().control.settingsChanged);  // left for its owner
}

TEST(QuickPlayWindow, AFileThatIsNotIldaIsReportedInIldaMode) {
  QuickPlayFixture f;
  const auto folder = f.t.session->workspace().Folder(kIldaFolder);
  std::filesystem::create_directories(folder);
  // The file has the ILDA extension but holds plain text.
  testing::WriteText(folder / "Corrupt.ild", "not an ILDA file");
  QuickPlayModel& model = f.quick->model();
  model.ildaFiles.Refresh();
  // The corrupt file is the only one in the folder, so index 0 picks it.
  model.ChooseIldaFile(0);
  f.quick->Play();
  EXPECT_EQ(f.quick->statusBar()->currentMessage(), "Read Error!");
  EXPECT_FALSE(f.t.session->host().Running());
}

TEST(QuickPlayWindow, IldaColoursStartAtAutoAndAreKept) {
  QuickPlayFixture f;
  auto* colours = f.quick->findChild<QComboBox*>("ildaColours");
  ASSERT_NE(colours, nullptr);
  EXPECT_EQ(colours->currentText(), "Auto");
  QTest::keyClick(colours, Qt::Key_Down);
  EXPECT_EQ(f.quick->model().ildaColours, IldaColours::kStored);
  ASSERT_TRUE(f.t.session->Close());
  EXPECT_EQ(f.t.session->settings().SettingsValue(kSettingQuickPlayIldaColours), 1);
}

TEST(QuickPlayWindow, AGoneWindowLeavesNoTargetBehind) {
  QuickPlayFixture f;
  f.quick->toolbar()->settingsAction()->trigger();
  // The window is destroyed while it still owns the panel. After that, Play and Rnd1 from the
  // settings window must start nothing.
  f.quick.reset();
  f.settings->toolbar()->playAction()->trigger();  // the owner has no window: nothing starts
  f.settings->findChild<QPushButton*>("Rnd1")->click();
  EXPECT_FALSE(f.t.session->host().Running());
}

TEST(QuickPlayWindow, BlackoutKeyStopsItsPlayAndLeavesTheControllerDark) {
  QuickPlayFixture f;
  MainWindow main(*f.t.session);
  f.quick->show();
  f.quick->activateWindow();
  // Key clicks reach the window only once it is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.quick.get()));
  f.quick->model().ChooseDrawing(0);
  f.quick->Play();
  // Waiting for more than two writes after this count shows that the play is really sending
  // frames.
  const std::size_t started = f.t.driver->WriteCount(0);
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.t.driver->WriteCount(0) > started + 2; }, 3000));

  QTest::keyClick(f.quick.get(), kBlackoutKey);
  EXPECT_FALSE(f.t.session->host().Running());
  // After 100 ms the host must still be stopped and the live state must not show playing.
  QTest::qWait(100);  // nothing restarts it
  EXPECT_FALSE(f.t.session->live().control.playing);
  const std::vector<ControllerEvent> events = f.t.driver->Events(0);
  ASSERT_FALSE(events.empty());
  const std::vector<std::uint8_t>& last = events.back().bytes;
  ASSERT_FALSE(last.empty());
  // The last write is read in records of kDeviceRecordBytes. A first byte of 0 means unlit, and a
  // set low bit in the second byte means blanked, the same checks the blackout test makes on
  // DarkFrame.
  for (std::size_t at = 0; at + kDeviceRecordBytes <= last.size(); at += kDeviceRecordBytes) {
    EXPECT_EQ(last[at], 0) << "unlit";
    EXPECT_EQ(last[at + 1] & 1, 1) << "blanked";
  }
}

}  // namespace
}  // namespace ravix
