/*
 * Tests ConverterWindow by driving its widgets, found by object name through WindowDriver, on a
 * temporary workspace holding a.ddr with two points and b.ddr with one. The tests move drawings
 * into the convert list, convert them to an ILDA file, and check the results by reading the files
 * back with the core readers. Message boxes and the frame reduction window are modal, so each test
 * queues its answers with QTimer::singleShot(0) before the click that opens them, and the lambda
 * runs inside the dialog's event loop. Further cases cover a file that does not read as ILDA and
 * the folder tree beside the ILDA list.
 */
#include "drawing/ui/converter_window.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include "core/drawing_file.hpp"
#include "core/frame_list_file.hpp"
#include "core/ilda_file.hpp"
#include "drawing/ui/frame_reduction_window.hpp"
#include "support/points.hpp"
#include "support/temp_folder.hpp"
#include "support/ui/test_session.hpp"
#include "support/ui/widget_lookup.hpp"

namespace ravix {
namespace {

using testing::P;

// A workspace with two drawings and the window over it.
struct ConverterFixture : testing::WindowDriver<ConverterFixture> {
  ConverterFixture() {
    // The three folders and both drawings exist before the window is built, so its lists hold the
    // files from the start.
    for (const char* folder : {kDrawingFolder, kIldaFolder, kFramesFolder})
      std::filesystem::create_directories(workspace.Folder(folder));
    EXPECT_TRUE(DrawingFileWrite(workspace.File(kDrawingFolder, "a.ddr"),
                                 {{P(0, 0, 0, 4, 1), P(255, 255)}}, 1));
    EXPECT_TRUE(DrawingFileWrite(workspace.File(kDrawingFolder, "b.ddr"), {{P(10, 10)}}, 1));
    window = std::make_unique<ConverterWindow>(workspace);
  }

  // root is declared before workspace, so members are initialised in that order and the workspace
  // is given a folder that already exists.
  testing::TempFolder root;
  Workspace workspace{root.path()};
  std::unique_ptr<ConverterWindow> window;
};

TEST(ConverterWindow, ChosenDrawingsBecomeAnIldaFileInTheIldaFolder) {
  ConverterFixture f;
  f.window->show();
  // At show the first drawing, a.ddr with two points, is current; Key_Down moves to b.ddr with one
  // point.
  EXPECT_EQ(f.Find<QLabel>("drawingPointCount")->text(), "2");
  QTest::keyClick(f.Find<QListWidget>("drawingList"), Qt::Key_Down);
  EXPECT_EQ(f.Find<QLabel>("drawingPointCount")->text(), "1");
  // Ctrl adds row 0 to the selection, so both drawings are selected and added together.
  f.ClickRow("drawingList", 0, Qt::ControlModifier);
  EXPECT_EQ(f.Find<QListWidget>("drawingList")->selectedItems().size(), 2);
  f.Click("addDrawing");
  EXPECT_EQ(testing::ListRows(*f.Find<QListWidget>("convertList")),
            (QStringList{"a.ddr", "b.ddr"}));

  // The output is written as NewImage.ild, with two frames for the two drawings in the convert
  // list.
  f.Click("convertToIlda");
  TILDAimage image;
  ASSERT_TRUE(IldaFileRead(f.workspace.File(kIldaFolder, "NewImage.ild"), image).fileStatus);
  EXPECT_EQ(image.frames.size(), 2u);
  const QListWidget* ildaList = f.Find<QListWidget>("ildaList");
  EXPECT_EQ(testing::ListRows(*ildaList), QStringList{"NewImage.ild"});
  EXPECT_EQ(ildaList->currentRow(), 0);
  EXPECT_EQ(f.Find<QLabel>("message")->text(), "Saved NewImage.ild");
  EXPECT_FALSE(f.Find<QLabel>("ildaSize")->text().isEmpty());

  // With one drawing left: the file exists, and No leaves its two frames.
  f.Click("removeDrawing");
  QString asked;
  // The question box is modal, so this answer is queued before the click that opens it: the lambda
  // records the box's text and presses No.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    asked = box->text();
    box->button(QMessageBox::No)->click();
  });
  f.Click("convertToIlda");
  // Answering No leaves the earlier file untouched, so it still has two frames rather than one. A
  // null override cursor shows the busy cursor was restored on this path too.
  EXPECT_EQ(asked, kImageExistsQuestion);
  TILDAimage kept;
  ASSERT_TRUE(IldaFileRead(f.workspace.File(kIldaFolder, "NewImage.ild"), kept).fileStatus);
  EXPECT_EQ(kept.frames.size(), 2u);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ConverterWindow, IldaFormatChoiceWritesTrueColourAndIsSaved) {
  ConverterFixture f;
  testing::TestSession t{{}};
  // Colour choice 2 is stored before UseSettings so that the window reads it.
  t.session->settings().SetSettingsValue(kSettingConverterIldaColours, 2);
  f.window->UseSettings(*t.session);
  auto* colours = f.Find<QComboBox>("ildaColours");
  auto* format = f.Find<QComboBox>("ildaFormat");
  EXPECT_EQ(colours->currentText(), "ILDA standard");
  EXPECT_EQ(format->currentText(), "0 (Ravix)");
  EXPECT_EQ(colours->count(), 3);

  // Key_Down moves the format from "0 (Ravix)" to the next entry, "5 (true colour)".
  QTest::keyClick(format, Qt::Key_Down);
  EXPECT_EQ(format->currentText(), "5 (true colour)");
  f.ClickRow("drawingList", 0);
  f.Click("addDrawing");
  f.Click("convertToIlda");
  const Bytes bytes = testing::ReadBytes(f.workspace.File(kIldaFolder, "NewImage.ild"));
  ASSERT_GT(bytes.size(), 8u);
  // In an ILDA header the format code is byte 7, after the four signature bytes and three reserved
  // ones.
  EXPECT_EQ(bytes[7], 5);

  // Closing the session writes the window's two choices back into the settings.
  ASSERT_TRUE(t.session->Close());
  EXPECT_EQ(t.session->settings().SettingsValue(kSettingConverterIldaFormat), 5);
  EXPECT_EQ(t.session->settings().SettingsValue(kSettingConverterIldaColours), 2);
}

TEST(ConverterWindow, ListButtonsAndTheDeleteKeyShowTheirLists) {
  ConverterFixture f;
  f.window->show();
  // The second add appends b.ddr, and Up moves it, still current, above a.ddr.
  f.Click("addDrawing");  // a.ddr, the first file, is selected at start
  f.ClickRow("drawingList", 1);
  f.Click("addDrawing");
  f.Click("upDrawing");
  QListWidget* convert = f.Find<QListWidget>("convertList");
  EXPECT_EQ(testing::ListRows(*convert), (QStringList{"b.ddr", "a.ddr"}));
  EXPECT_EQ(convert->currentRow(), 0);
  // Remove takes the current row, b.ddr at row 0.
  f.Click("removeDrawing");
  EXPECT_EQ(testing::ListRows(*convert), QStringList{"a.ddr"});

  QListWidget* drawings = f.Find<QListWidget>("drawingList");
  f.ClickRow("drawingList", 0);
  // Delete on the drawing list removes the file from disk as well. The count label then shows the
  // one point of b.ddr.
  QTest::keyClick(drawings, Qt::Key_Delete);
  EXPECT_FALSE(std::filesystem::exists(f.workspace.File(kDrawingFolder, "a.ddr")));
  EXPECT_EQ(testing::ListRows(*drawings), QStringList{"b.ddr"});
  EXPECT_EQ(f.Find<QLabel>("drawingPointCount")->text(), "1");
}

TEST(ConverterWindow, FrameListFromIldaGoesThroughTheReductionWindow) {
  ConverterFixture f;
  TILDAimage image;
  image.frames.resize(3);
  for (auto& frame : image.frames)
    frame.points = {P(0, 0), P(1, 0), P(50, 0)};
  ASSERT_TRUE(IldaFileWrite(f.workspace.File(kIldaFolder, "Image1.ild"), image));
  // RefreshAll rereads the folders, so the ILDA file written after the window was built is listed.
  f.window->model().RefreshAll();
  FrameReductionWindow reduction;
  f.window->UseReductionWindow(reduction);
  f.window->show();

  // The reduction window is modal, so its checks and clicks are queued on it before the conversion
  // starts. The frame list takes the ILDA file's name with .ilf, and the threshold is set to 5
  // before Reduce all and OK.
  QTimer::singleShot(0, &reduction, [&] {
    EXPECT_EQ(reduction.findChild<QLabel*>("name")->text(), "Image1.ilf");
    EXPECT_EQ(reduction.findChild<QLabel*>("page")->text(), "0 / 0");
    reduction.findChild<QSlider*>("threshold")->setValue(5);
    QTest::mouseClick(reduction.findChild<QPushButton*>("reduceAll"), Qt::LeftButton);
    QTest::mouseClick(reduction.findChild<QPushButton*>("ok"), Qt::LeftButton);
  });
  f.Click("ildaToFrameList");

  FrameList written;
  ASSERT_TRUE(FrameListRead(f.workspace.File(kFramesFolder, "Image1.ilf"), written));
  ASSERT_EQ(written.size(), 3u);
  // Reduction at threshold 5 takes the first frame from three points to two.
  EXPECT_EQ(written[0].front().size(), 2u);
  EXPECT_EQ(testing::ListRows(*f.Find<QListWidget>("frameLists")), QStringList{"Image1.ilf"});
  // One drawing per frame is also written to the drawing folder, numbered from 00001 in five
  // digits, and these fill the convert list.
  const QStringList drawings = {"Image1_Frames_00001.ddr", "Image1_Frames_00002.ddr",
                                "Image1_Frames_00003.ddr"};
  EXPECT_EQ(testing::ListRows(*f.Find<QListWidget>("convertList")), drawings);
  EXPECT_TRUE(std::filesystem::exists(f.workspace.File(kDrawingFolder, drawings[2].toStdString())));
}

TEST(ConverterWindow, AFileThatIsNotIldaIsReportedAndWritesNothing) {
  ConverterFixture f;
  testing::WriteText(f.workspace.File(kIldaFolder, "Corrupt.ild"), "not an ILDA file");
  f.window->model().RefreshAll();
  FrameReductionWindow reduction;
  f.window->UseReductionWindow(reduction);
  f.window->show();

  // Turning the preview on reads the file; the read fails and the point count stays 0.
  f.Find<QCheckBox>("ildaPreviewOn")->click();
  EXPECT_EQ(f.Find<QLabel>("message")->text(), "Read Error!");
  EXPECT_EQ(f.Find<QLabel>("ildaPointCount")->text(), "0");

  f.Click("ildaToFrameList");  // no frames: the reduction window is not shown
  EXPECT_EQ(f.Find<QLabel>("message")->text(),
            "Read Error! Corrupt.ild has no frames: nothing saved");
  // No frame list is written or listed.
  EXPECT_FALSE(std::filesystem::exists(f.workspace.File(kFramesFolder, "Corrupt.ilf")));
  EXPECT_EQ(f.Find<QListWidget>("frameLists")->count(), 0);
}

// The folder tree beside the ILDA list shows the workspace's folders, with the
// list's "ILDAimage" folder current, not the system's from "/".
TEST(ConverterWindow, TheIldaFolderTreeOpensOnTheIldaFolder) {
  ConverterFixture f;
  f.window->show();
  auto* tree = f.Find<QTreeView>("ildaFolders");
  auto* folders = qobject_cast<QFileSystemModel*>(tree->model());
  ASSERT_NE(folders, nullptr);
  const QString ilda = QFileInfo(QString::fromStdString(f.workspace.Folder(kIldaFolder).string()))
                           .absoluteFilePath();
  // The tree's root is the parent of the ILDA folder, so its sibling workspace folders show, and
  // the ILDA folder itself is current.
  EXPECT_EQ(folders->filePath(tree->rootIndex()), QFileInfo(ilda).absolutePath());
  EXPECT_EQ(folders->filePath(tree->currentIndex()), ilda);
}

}  // namespace
}  // namespace ravix
