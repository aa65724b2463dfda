/*
 * Tests the rolling text window with a fake font in which every letter is a square. The text
 * window does not play on its own: it uses the quick play window's channel and timers. The fixture
 * wires textPlayStarted to the quick window and textFrameShown back to the text window, as the
 * program does. The tests cover play started from the settings window, controls reaching the
 * channel and the live settings, the instant preview and its point count, a playing text being
 * kept as a copy, and OK adding the text to a drawing editor.
 */
#include "live/ui/text_play_window.hpp"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTest>

#include "core/drawing_file.hpp"
#include "drawing/editor_test_host.hpp"
#include "live/rolling_text_layout.hpp"
#include "output/ui/play_settings_window.hpp"
#include "output/ui/play_toolbar.hpp"
#include "live/ui/quick_play_window.hpp"
#include "support/fake_glyph_source.hpp"
#include "support/points.hpp"
#include "support/ui/test_session.hpp"

namespace ravix {
namespace {

using testing::P;
using testing::TestSession;

// Every letter of the font is a square.
std::unique_ptr<GlyphOutlineSource> SquareFont(const std::string&, Status&) {
  // Each glyph is the same contour: it starts at (10, 10) and one line curve runs through three
  // more corners.
  auto font = std::make_unique<testing::FakeGlyphSource>();
  font->reference = GlyphMetrics{128, 128, 0};
  const OutlineContour square{{10, 10},
                              {{OutlineCurve::Kind::kLine, {{100, 10}, {100, 100}, {10, 100}}}}};
  // The range 'A' to 'z' also covers the ASCII punctuation between 'Z' and 'a'. Characters outside
  // it, such as a newline, get no glyph.
  for (CharacterCode c = 'A'; c <= 'z'; ++c)
    font->glyphs[c] = {square};
  return font;
}

// A session on controller Usb-0 with a drawing the quick player could play,
// and the three windows wired as the program wires them.
struct TextPlayFixture {
  TextPlayFixture() {
    const auto folder = t.session->workspace().Folder(kDrawingFolder);
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(DrawingFileWrite(folder / "a.ddr", {{P(20, 20, 0, 4, 1), P(200, 20)}}, 1).ok());
    t.session->Start();
    settings = std::make_unique<PlaySettingsWindow>(*t.session);
    text = std::make_unique<TextPlayWindow>(*t.session, SquareFont);
    quick = std::make_unique<QuickPlayWindow>(*t.session);
    QObject::connect(text.get(), &TextPlayWindow::playSettingsRequested, settings.get(),
                     &PlaySettingsWindow::OpenFor);
    // The text window's sliders write into the quick window's channel, and the text play runs on
    // it.
    text->UseQuickPlayer(quick->model().channel);
    // Starting a text play switches the quick window to text mode. The frames it then shows come
    // back to the text window's labels through textFrameShown.
    QObject::connect(text.get(), &TextPlayWindow::textPlayStarted, quick.get(),
                     &QuickPlayWindow::ShowTextPlay);
    QObject::connect(quick.get(), &QuickPlayWindow::textFrameShown, text.get(),
                     &TextPlayWindow::ShowFrame);
    // Counts text play starts, so a test can check that Play started the text player exactly once.
    QObject::connect(text.get(), &TextPlayWindow::textPlayStarted, [this] { ++started; });
  }
  ~TextPlayFixture() { t.session->StopAllPlay(); }

  // The point count label becomes positive only after a frame has come back from the quick player.
  bool WaitForFrameShown() {
    return QTest::qWaitFor([&] { return text->pointCountLabel()->text().toInt() > 0; }, 3000);
  }
  QString QuickStatus() const { return quick->statusBar()->currentMessage(); }

  // Declared first, so the session outlives all three windows when the fixture is destroyed.
  TestSession t{{0}};
  std::unique_ptr<PlaySettingsWindow> settings;
  std::unique_ptr<TextPlayWindow> text;
  std::unique_ptr<QuickPlayWindow> quick;
  int started = 0;
};

TEST(TextPlayWindow, PlaySettingsPlayWithTheTextWindowAsOwnerStartsTheTextPlayerOnly) {
  TextPlayFixture f;
  PlaySettingsPanel& panel = f.t.session->playSettings();
  f.text->toolbar()->settingsAction()->trigger();
  EXPECT_EQ(panel.Owner(), kOwnerTextPlay);

  f.settings->toolbar()->loopAction()->setChecked(true);
  // Play must start the text player once and set the quick player's mode to text, without starting
  // its drawing play.
  f.settings->toolbar()->playAction()->trigger();

  // The text window took the buttons and rolls its text on the quick player's
  // timers; the quick player's own drawing play did not start.
  EXPECT_EQ(f.started, 1);
  EXPECT_TRUE(f.text->toolbar()->Buttons().loop);
  EXPECT_TRUE(f.t.session->live().control.loopPlay);
  EXPECT_EQ(f.QuickStatus(), kHorizontalTextStartText);
  EXPECT_EQ(f.quick->model().playingMode(), QuickPlayMode::kText);
  ASSERT_TRUE(f.WaitForFrameShown());
  EXPECT_GT(f.t.driver->WriteCount(0), 1u);

  f.text->toolbar()->stopAction()->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.QuickStatus() == kQuickTextOverText; }, 3000));
}

TEST(TextPlayWindow, ItsControlsReachThePlayersAndItsPlayRollsTheText) {
  TextPlayFixture f;
  RollingTextModel& model = f.text->model();
  // The sliders are found by their object names, spelled as they stand.
  f.text->findChild<QSlider*>("Rows or columns")->setValue(2);
  f.text->findChild<QSlider*>("Charactor width  factor")->setValue(8);
  EXPECT_EQ(model.channel->windowCount, 2);
  EXPECT_EQ(model.channel->widthFactor, 8);
  EXPECT_EQ(f.t.session->live().settings.textLargeSize, 0);
  f.text->findChild<QCheckBox*>("Large size")->setChecked(true);
  EXPECT_EQ(f.t.session->live().settings.textLargeSize, 1);

  // "Auto preview": the text shows its squares at once, four points each.
  f.text->findChild<QPlainTextEdit*>("text")->setPlainText("AB\nC");
  // The three letters of "AB\nC" give 15 points in the preview, with no play needed.
  EXPECT_EQ(f.text->pointCountLabel()->text(), QString::number(3 * 5));

  f.text->findChild<QCheckBox*>("Vertical roll")->setChecked(true);
  f.text->toolbar()->playAction()->trigger();
  EXPECT_EQ(f.t.session->playSettings().Owner(), kOwnerTextPlay);
  EXPECT_EQ(f.QuickStatus(), kVerticalTextStartText);
  // Clearing the box after Play does not stop the roll, because the play holds its own copy of the
  // text.
  f.text->findChild<QPlainTextEdit*>("text")->setPlainText("");  // a playing text is a copy
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return f.text->pointCountLabel()->text().toInt() > 0 && f.t.driver->WriteCount(0) > 2;
      },
      3000));
  EXPECT_TRUE(f.t.session->host().Running());
}

TEST(TextPlayWindow, OkAddsTheTextToTheDrawingEditorAndCloses) {
  TextPlayFixture f;
  testing::EditorTestHost host;
  // The document has a path that is never written to, so nothing touches the disk.
  PictureDocument document{host, EditorSettings{}, "/nonexistent/Drawing"};
  PictureEditor editor{document};
  f.text->UsePictureEditor(editor, document);
  int changed = 0;
  QObject::connect(f.text.get(), &TextPlayWindow::editorChanged, [&] { ++changed; });
  f.text->show();
  f.text->findChild<QPushButton*>("&OK")->click();
  // The document holds four items, as the comment beside this check says.
  EXPECT_EQ(document.drawing().size(), 4u);  // "Text", a square for each letter
  EXPECT_EQ(editor.activeTool(), DrawingTool::kSelectObject);
  EXPECT_EQ(host.LastMessage(), kTextOkMessage);
  EXPECT_FALSE(f.text->isVisible());
  // editorChanged fires once for the single OK.
  EXPECT_EQ(changed, 1);
}

}  // namespace
}  // namespace ravix
