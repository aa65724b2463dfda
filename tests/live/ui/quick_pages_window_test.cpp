/*
 * Tests the quick pages window on a page named "Demo" that holds two frame list files. Slot keys
 * select slots even when a child slider has focus. The selected slot is drawn with a red mark and
 * empty slots are grey. Refreshing picks up new files and keeps the selection. Play started from
 * the play settings window, once this window owns it, copies that window's toolbar buttons and can
 * loop the page's frames. The fixture connects the pages window's request signal to the settings
 * window's OpenFor, as the program does.
 */
#include "live/ui/quick_pages_window.hpp"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QSlider>
#include <QStatusBar>
#include <QTest>

#include "core/frame_list_file.hpp"
#include "output/ui/play_settings_window.hpp"
#include "output/ui/play_toolbar.hpp"
#include "support/points.hpp"
#include "support/ui/test_session.hpp"

namespace ravix {
namespace {

using testing::P;
using testing::TestSession;

// This colour at pixel (0, 32) of a slot image marks that slot as selected.
const QColor kSelectionRed(255, 0, 0);

// A workspace with one page of two frame lists, a session on controller Usb-0
// and the two windows wired as the program wires them.
struct QuickPagesFixture {
  QuickPagesFixture() {
    page = t.session->workspace().Folder(kQuickFrameFolder) / "Demo";
    std::filesystem::create_directories(page);
    // a.ilf holds two frames: this five-point square and a two-point line. b.ilf holds one
    // three-point frame. The play test waits for these point counts.
    const Drawing square = {{P(20, 20, 0, 4, 1), P(200, 20), P(200, 200), P(20, 200), P(20, 20)}};
    EXPECT_TRUE(FrameListWrite(page / "a.ilf", {square, {{P(10, 10), P(50, 50)}}}).ok());
    EXPECT_TRUE(FrameListWrite(page / "b.ilf", {{{P(10, 10), P(50, 50), P(90, 10)}}}).ok());
    t.session->Start();
    settings = std::make_unique<PlaySettingsWindow>(*t.session);
    pages = std::make_unique<QuickPagesWindow>(*t.session);
    QObject::connect(pages.get(), &QuickPagesWindow::playSettingsRequested, settings.get(),
                     &PlaySettingsWindow::OpenFor);
  }
  // Any play a test leaves running is stopped here, before the members are destroyed.
  ~QuickPagesFixture() { t.session->StopAllPlay(); }

  // Declared first, so the session is destroyed last, after both windows.
  TestSession t{{0}};
  std::filesystem::path page;
  std::unique_ptr<PlaySettingsWindow> settings;
  std::unique_ptr<QuickPagesWindow> pages;
};

TEST(QuickPagesWindow, KeysSelectSlotsBeforeAnyControlAndQuickPlay2ListsNewFiles) {
  QuickPagesFixture f;
  QuickPagesModel& model = f.pages->model();
  EXPECT_EQ(f.pages->slotImage(0).pixelColor(0, 32), kSelectionRed);
  // Keys pressed on a control reach the window first.
  auto* fade = f.pages->findChild<QSlider*>("Time Fade");
  // Pairs a key with the slot index it must select.
  struct Case {
    Qt::Key key;
    int slot;
  };
  // Every key is sent to the slider, so each passing case shows that the window's key handling
  // runs before the slider's.
  for (const Case c : {Case{Qt::Key_Q, 12}, Case{Qt::Key_Minus, 10}, Case{Qt::Key_2, 1},
                       Case{Qt::Key_Slash, 45}, Case{Qt::Key_Apostrophe, 35}}) {
    QTest::keyClick(fade, c.key);
    EXPECT_EQ(model.slot(), c.slot) << c.key;
  }
  // The slider keeps its default value, so none of these keys moved it.
  EXPECT_EQ(fade->value(), kDefaultTimeFade);
  // F1 selects no slot, so slot 35 from the last case stays selected.
  QTest::keyClick(fade, Qt::Key_F1);  // no slot key
  EXPECT_EQ(model.slot(), 35);
  QTest::keyClick(f.pages.get(), Qt::Key_2);
  EXPECT_EQ(model.SelectedFile()->filename(), "b.ilf");
  EXPECT_EQ(f.pages->slotImage(1).pixelColor(0, 32), kSelectionRed);
  EXPECT_NE(f.pages->slotImage(0).pixelColor(0, 32), kSelectionRed);
  // An empty slot is grey.
  EXPECT_EQ(f.pages->slotImage(2).pixelColor(32, 32), QColor(128, 128, 128));

  // "Quick Play2" lists the page's files again, the slot staying.
  EXPECT_TRUE(FrameListWrite(f.page / "c.ilf", {{{P(0, 0)}}}).ok());
  // After the refresh, slot 2 holds c.ilf and turns from grey to black, while slot 1 stays
  // selected.
  f.pages->RefreshFiles();
  EXPECT_EQ(model.slot(), 1);
  EXPECT_EQ(model.files().size(), 3u);
  EXPECT_EQ(f.pages->slotImage(2).pixelColor(32, 32), QColor(0, 0, 0));
}

TEST(QuickPagesWindow, PlaySettingsPlayRestartsThePagesPlayerWithItsButtons) {
  QuickPagesFixture f;
  PlaySettingsPanel& panel = f.t.session->playSettings();
  // The settings action makes the pages window the owner of the shared play settings panel, so the
  // settings window's Play acts on it.
  f.pages->toolbar()->settingsAction()->trigger();
  EXPECT_EQ(panel.Owner(), kOwnerQuickPlayPages);

  // Starting at -1 keeps the first wait from passing before any frame has been shown.
  int shownCount = -1;
  QString shownFile;
  QObject::connect(f.pages.get(), &QuickPagesWindow::frameShown,
                   [&](const QString& file, int count, const QImage&) {
                     shownFile = file;
                     shownCount = count;
                   });
  // The buttons are set on the settings window. Play copies them to the pages toolbar and to the
  // live settings.
  f.settings->toolbar()->invertXAction()->setChecked(true);
  f.settings->toolbar()->loopAction()->setChecked(true);
  f.settings->toolbar()->playAction()->trigger();

  EXPECT_TRUE(f.pages->toolbar()->Buttons().invertX);
  EXPECT_TRUE(f.pages->toolbar()->Buttons().loop);
  EXPECT_TRUE(f.t.session->live().settings.invertX);
  EXPECT_EQ(f.pages->statusBar()->currentMessage(), kPagesPlayStartText);
  // The first frame shown is a.ilf's five-point square.
  ASSERT_TRUE(QTest::qWaitFor([&] { return shownCount == 5; }, 3000));
  EXPECT_EQ(shownFile, "a.ilf");
  EXPECT_EQ(f.pages->pointCountLabel()->text(), "5");
  EXPECT_GT(f.t.driver->WriteCount(0), 1u);
  // The play image shows the square's top edge in green, as stored.
  EXPECT_EQ(f.pages->playImage().pixelColor(100, 20), QColor(0, 255, 0));
  // With loop on, the second frame follows and the list starts again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return shownCount == 2; }, 3000));
  // After the two-point frame, the five-point square appears again, so the list started over.
  ASSERT_TRUE(QTest::qWaitFor([&] { return shownCount == 5; }, 3000));

  // Stopping finishes asynchronously, so the test waits for the "over" status instead of checking
  // it at once.
  f.pages->toolbar()->stopAction()->trigger();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return f.pages->statusBar()->currentMessage() == kPagesPlayOverText; }, 3000));
}

}  // namespace
}  // namespace ravix
