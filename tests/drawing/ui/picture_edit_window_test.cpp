/*
 * Tests PictureEditWindow on a started TestSession, with its question, file and message dialogs
 * replaced by lambdas that answer from the fixture's fields. Tests click on the canvas, press
 * buttons found by caption, and send the letter keys that pick tools. They then check the
 * document's drawing, the labels and the pixels of the grabbed canvas. The cases cover closing
 * with unsaved changes, modal point editing for another window, canvas scaling, the frame list
 * panel, rotation, PLT import compared with the command-line tool, and Ctrl with tool letters.
 */
#include "drawing/ui/picture_edit_window.hpp"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "core/drawing_file.hpp"
#include "core/palette.hpp"
#include "core/ui/file_names.hpp"
#include "core/ui/minimum_size.hpp"
#include "core/ui/qpainter_canvas.hpp"
#include "core/ui/thumbnail_slot.hpp"
#include "drawing/picture_renderer.hpp"
#include "drawing/ui/frame_list_panel_widget.hpp"
#include "drawing/ui/hpgl_import_window.hpp"
#include "drawing/ui/picture_canvas_widget.hpp"
#include "drawing/ui/rotation_dialog.hpp"
#include "support/points.hpp"
#include "support/run_cli.hpp"
#include "support/temp_folder.hpp"
#include "support/ui/test_session.hpp"

namespace ravix {
namespace {

using testing::P;
using testing::TestSession;

// An editor window on a started session whose dialogs answer from the test.
struct PictureEditFixture {
  PictureEditFixture() {
    // The session is started before the window is built on it.
    t.session->Start();
    window = std::make_unique<PictureEditWindow>(*t.session);
    // The question lambda records each question and returns whatever answer holds at that moment,
    // so a test can change the answer between calls. The file lambda returns chosenFile, and
    // messages are dropped.
    window->SetDialogs({[this](const std::string& question) {
                          questions.push_back(question);
                          return answer;
                        },
                        [this](const FileDialogRequest&) { return chosenFile; },
                        [](const std::string&) {}});
    // At its preferred size the canvas shows its logical points one to one.
    window->resize(window->sizeHint());
    window->show();
  }

  void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(window->canvas(), button, {}, at);
  }
  void Press(const char* caption) { PressIn(window.get(), caption); }
  // Clicks the first push button under parent whose text matches exactly. If none matches, the
  // test is marked failed but keeps running.
  void PressIn(QWidget* parent, const char* caption) {
    for (QPushButton* button : parent->findChildren<QPushButton*>())
      if (button->text() == caption)
        return button->click();
    ADD_FAILURE() << "no button " << caption;
  }
  const Drawing& drawing() { return window->document().drawing(); }

  TestSession t{{}};
  std::unique_ptr<PictureEditWindow> window;
  std::vector<std::string> questions;
  DialogAnswer answer = DialogAnswer::kCancel;
  std::optional<std::filesystem::path> chosenFile;
};

TEST(PictureEditWindow, CanvasClicksAndKeysGoToTheEditor) {
  PictureEditFixture f;
  // Two left clicks with the 2P Line tool make one two-point object, and the right click ends it.
  // Key P then picks the point tool.
  f.Press("2P Line");
  f.Click({100, 100});
  f.Click({200, 100});
  f.Click({0, 0}, Qt::RightButton);
  QTest::keyClick(f.window.get(), Qt::Key_P);
  EXPECT_EQ(f.window->messageLabel()->text(), "P _point ...");
  f.Click({50, 60});

  ASSERT_EQ(f.drawing().size(), 2u);
  ASSERT_EQ(f.drawing()[0].size(), 2u);
  EXPECT_EQ(f.drawing()[0][0].x, 100);
  EXPECT_EQ(f.drawing()[0][1].x, 200);
  EXPECT_EQ(f.drawing()[0][1].y, 100);
  ASSERT_EQ(f.drawing()[1].size(), 1u);
  EXPECT_EQ(f.drawing()[1][0].x, 50);
  // The single point is placed with z 3.
  EXPECT_EQ(f.drawing()[1][0].z, 3);
  EXPECT_EQ(f.window->pointCountLabel()->text(), "3");

  // U undoes the last object, the single point.
  QTest::keyClick(f.window.get(), Qt::Key_U);
  EXPECT_EQ(f.drawing().size(), 1u);

  std::vector<MainButton> requested;
  // Both the Text button and the T key ask the main window for the text player instead of editing,
  // so two kTextPlay requests arrive.
  QObject::connect(&f.window->windowMenus(), &WindowMenus::mainButtonRequested,
                   [&](MainButton button) { requested.push_back(button); });
  f.Press("Text");
  EXPECT_EQ(f.window->messageLabel()->text(), "T Text Import text...");
  QTest::keyClick(f.window.get(), Qt::Key_T);
  EXPECT_EQ(requested, (std::vector{MainButton::kTextPlay, MainButton::kTextPlay}));
}

TEST(PictureEditWindow, ClosingTheProgramAsksAboutAChangedDrawingAndKeepsTheSettings) {
  PictureEditFixture f;
  // An unchanged drawing closes without asking anything.
  EXPECT_TRUE(f.t.session->MayClose());
  EXPECT_TRUE(f.questions.empty());

  QTest::keyClick(f.window.get(), Qt::Key_P);
  f.Click({50, 60});
  // With Cancel the close is refused after one question. With No it goes ahead and clears the
  // changed flag.
  f.answer = DialogAnswer::kCancel;
  EXPECT_FALSE(f.t.session->MayClose());
  ASSERT_EQ(f.questions.size(), 1u);
  EXPECT_EQ(f.questions[0], "the drawing have been change, do you want to save it??");

  f.answer = DialogAnswer::kNo;
  EXPECT_TRUE(f.t.session->MayClose());
  EXPECT_FALSE(f.window->document().drawingChanged());

  // Point Space goes back into "Ravix.ini".
  QSpinBox* pointSpace = nullptr;
  // The Point Space box is found as the spin box holding the default point space; if several hold
  // it, the last one found is used.
  for (QSpinBox* box : f.window->findChildren<QSpinBox*>())
    if (box->value() == EditorSettings{}.pointSpace)
      pointSpace = box;
  ASSERT_NE(pointSpace, nullptr);
  pointSpace->setValue(7);
  EXPECT_EQ(f.window->document().pointSpace(), 7);
  // Closing the session writes the new value into the settings.
  EXPECT_TRUE(f.t.session->Close().ok());
  EXPECT_EQ(f.t.session->settings().SettingsValue(kSettingPointSpace), 7);
}

TEST(PictureEditWindow, EditsPointsModallyForAnotherWindow) {
  PictureEditFixture f;
  const auto folder = f.t.session->workspace().Folder(kDrawingFolder);
  std::filesystem::create_directories(folder);
  const Drawing points = {{P(3, 4), P(101, 7)}};

  // Closed with a change saved: the drawing comes back at drawing scale.
  f.answer = DialogAnswer::kYes;
  // The window runs modally inside EditPointsModally, so these checks and the close are queued
  // first. Inside, the points show doubled: (3,4) becomes (6,8) and (101,7) becomes (202,14). A
  // point added at (100,61) comes back halved as (50,30).
  QTimer::singleShot(0, f.window.get(), [&] {
    EXPECT_TRUE(f.window->isModal());
    EXPECT_EQ(f.drawing(), (Drawing{{P(6, 8), P(202, 14)}}));
    f.window->document().AppendObjects({{P(100, 61)}}, false);
    f.window->close();
  });
  // Answer Yes saves the change to folder/"5" and returns the edited drawing at the caller's
  // scale.
  const auto edited = f.window->EditPointsModally(points, folder / "5");
  ASSERT_TRUE(edited);
  EXPECT_EQ(*edited, (Drawing{{P(3, 4), P(101, 7)}, {P(50, 30)}}));
  EXPECT_TRUE(std::filesystem::exists(folder / "5"));
  EXPECT_FALSE(f.window->isModal());

  // Closed without a change: nothing comes back.
  QTimer::singleShot(0, f.window.get(), [&] { f.window->close(); });
  // With no change, closing returns no value.
  EXPECT_FALSE(f.window->EditPointsModally(points, folder / "5"));
}

TEST(PictureEditWindow, OpenShowsTheDrawingOnTheCanvas) {
  PictureEditFixture f;
  const auto file = f.t.root.path() / "square.ddr";
  const std::uint8_t red = 1;
  // The point stored at x 200 reads back as 400, twice its file value.
  ASSERT_TRUE(DrawingFileWrite(file, {{P(20, 20, 2, red, 1), P(200, 20, 2, red)}}, 1).ok());
  f.chosenFile = file;
  f.Press("Open");

  ASSERT_EQ(f.drawing().size(), 1u);
  EXPECT_EQ(f.drawing()[0][1].x, 400);
  EXPECT_EQ(f.window->pointCountLabel()->text(), "2");
  const QImage canvas = f.window->canvas()->grab().toImage();
  // At the preferred size, pixel (210,40) lies on the red line from (40,40) to (400,40).
  EXPECT_EQ(canvas.pixelColor(210, 40), ToQColor(PaletteColour(red)));
}

// The canvas scales with the window and stays square; at any size it keeps the
// drawing's logical points, under the mouse and on the screen.
TEST(PictureEditWindow, AScaledCanvasKeepsItsLogicalPoints) {
  PictureEditFixture f;
  QWidget* canvas = f.window->canvas();
  f.window->resize(1900, 1400);
  // Layout resizes arrive through events, so qWaitFor waits for the canvas to follow the window.
  EXPECT_TRUE(QTest::qWaitFor([&] { return canvas->width() > kPictureCanvasSize; }));
  EXPECT_EQ(canvas->width(), canvas->height());
  ShrinkToMinimumSize(*f.window);
  EXPECT_TRUE(QTest::qWaitFor([&] { return canvas->width() < kPictureCanvasSize; }));
  EXPECT_EQ(canvas->width(), canvas->height());

  // At half size each logical point maps to half a pixel: (210,40) is drawn at (105,20), and a
  // click at (50,30) becomes logical (100,60).
  canvas->resize(kPictureCanvasSize / 2, kPictureCanvasSize / 2);
  const auto file = f.t.root.path() / "line.ddr";
  const std::uint8_t red = 1;
  ASSERT_TRUE(DrawingFileWrite(file, {{P(20, 20, 2, red, 1), P(200, 20, 2, red)}}, 1).ok());
  f.chosenFile = file;
  f.Press("Open");
  const QImage picture = canvas->grab().toImage();
  EXPECT_EQ(picture.size(), QSize(kPictureCanvasSize / 2, kPictureCanvasSize / 2));
  EXPECT_EQ(picture.pixelColor(105, 20), ToQColor(PaletteColour(red)));

  QTest::keyClick(f.window.get(), Qt::Key_P);
  f.Click({50, 30});
  ASSERT_EQ(f.drawing().size(), 2u);
  EXPECT_EQ(f.drawing()[1][0].x, 100);
  EXPECT_EQ(f.drawing()[1][0].y, 60);
}

TEST(PictureEditWindow, FrameListTakesTheDrawingAndSendsItBack) {
  PictureEditFixture f;
  // Thumbnail 0 picks the first frame slot, and Get from Drawing copies the drawing's single point
  // into it.
  QTest::mouseClick(f.window->frameListPanel()->thumbnail(0), Qt::LeftButton);
  QTest::keyClick(f.window.get(), Qt::Key_P);
  f.Click({100, 60});
  f.PressIn(f.window->frameListPanel(), "Get from Drawing");
  EXPECT_EQ(f.window->frameList().selectedPointCount(), 1u);

  f.answer = DialogAnswer::kNo;
  // New with answer No discards the unsaved drawing; Send to Drawing then brings the stored point
  // back.
  f.Press("New");
  EXPECT_TRUE(f.drawing().empty());
  f.PressIn(f.window->frameListPanel(), "Send to Drawing");
  ASSERT_EQ(f.drawing().size(), 1u);
  EXPECT_EQ(f.drawing()[0][0].x, 100);
  EXPECT_EQ(f.drawing()[0][0].y, 60);
  EXPECT_EQ(f.window->pointCountLabel()->text(), "1");
}

TEST(PictureEditWindow, RotationOkTurnsTheSelectionAboutTheCentre) {
  PictureEditFixture f;
  QTest::keyClick(f.window.get(), Qt::Key_P);
  // A point at (300,256) turned 180 degrees about the centre (256,256) lands at (212,256).
  f.Click({300, 256});
  f.Press("SelectAll");
  f.Press("Rotate");
  RotationDialog* rotation = f.window->rotationDialog();
  EXPECT_TRUE(rotation->isVisible());
  rotation->angleSlider()->setValue(180);
  f.PressIn(rotation, "&OK");

  EXPECT_FALSE(rotation->isVisible());
  EXPECT_EQ(f.drawing()[0][0].x, 212);
  EXPECT_EQ(f.drawing()[0][0].y, 256);
}

TEST(PictureEditWindow, ImportPltAddsWhatTheCommandLineImportsAsOneSelectedUndoStep) {
  // The test is skipped when no path to the command-line tool was configured.
  if (std::string(RAVIX_CLI_PATH).empty())
    GTEST_SKIP() << "ravix-cli is not built here";
  PictureEditFixture f;
  const std::filesystem::path plt = f.t.root / "example.plt";
  // A pen-up to (100,100) and two pen-downs, which the preview counts as three points.
  testing::WriteText(plt,
                     "IN;\r\nSP1;\r\nLT;\r\nPU100 100;\r\nPD200 100;\r\nPD200 200;\r\nSP0;\r\n");
  QTest::keyClick(f.window.get(), Qt::Key_P);
  f.Click({50, 60});
  f.Press("SelectAll");

  HpglImportWindow* import = f.window->hpglImportWindow();
  // Both the menu item and the ImportPLT button open the import window.
  for (QAction* item : f.window->findChildren<QAction*>())
    if (item->text() == "Import PLT(&P)")
      item->trigger();
  EXPECT_TRUE(import->isVisible());
  f.PressIn(import, "Cancel");
  EXPECT_FALSE(import->isVisible());

  f.Press("ImportPLT");
  EXPECT_TRUE(import->isVisible());
  f.chosenFile = plt;
  // Find.... fills the name box from chosenFile through the fixture's file lambda.
  f.PressIn(import, "Find....");
  EXPECT_EQ(import->fileNameBox()->text(), PathToQString(plt));
  f.PressIn(import, "Preview");
  EXPECT_EQ(import->pointCountLabel()->text(), "3");
  f.PressIn(import, "OK");
  EXPECT_FALSE(import->isVisible());

  ASSERT_EQ(f.drawing().size(), 2u);
  EXPECT_EQ(f.drawing()[0][0].state, 0);  // unselected by the import
  Drawing imported = {f.drawing()[1]};
  // Imported points arrive selected, with state 1. Clearing the state lets them be compared with
  // the tool's output for the same file and colour, read at editor file scale.
  for (LaserPoint& point : imported[0]) {
    EXPECT_EQ(point.state, 1);
    point.state = 0;
  }
  const std::filesystem::path ddr = f.t.root / "example.ddr";
  const testing::CliRun run =
      testing::RunCli({"import-plt", plt.string(), "--colour",
                       std::to_string(f.window->document().currentColour()), "-o", ddr.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  Drawing fromCli;
  ASSERT_TRUE(DrawingFileRead(ddr, fromCli, kEditorFileScale));
  EXPECT_EQ(imported, fromCli);

  // One Undo removes the whole import, leaving the earlier point.
  f.Press("Undo");
  EXPECT_EQ(f.drawing().size(), 1u);
}

TEST(PictureEditWindow, CtrlKeysOfTheEditorsLettersStayTheEditors) {
  PictureEditFixture f;
  f.window->activateWindow();
  // The window is made active before keys are sent, so Ctrl combinations reach it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.window.get()));
  QTest::keyClick(f.window.get(), Qt::Key_P);
  f.Click({50, 60});
  f.Click({70, 60});
  f.Press("Undo");
  EXPECT_EQ(f.drawing().size(), 1u);
  // Ctrl+Y redoes the undone point, while Ctrl+Z is not taken as undo.
  QTest::keyClick(f.window.get(), Qt::Key_Y, Qt::ControlModifier);  // Redo
  EXPECT_EQ(f.drawing().size(), 2u);
  // Z is the Scale tool's key whatever the modifiers.
  QTest::keyClick(f.window.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(f.window->editor().activeTool(), DrawingTool::kScale);
  EXPECT_EQ(f.drawing().size(), 2u);
}

}  // namespace
}  // namespace ravix
