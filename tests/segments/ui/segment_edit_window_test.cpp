/*
 * Exercises the segment edit window in a started test session. The fixture writes three drawings,
 * an effect file, a music file and a shell script used as the media player. It connects the play
 * settings window and answers file dialogs from a queue of paths. The tests check the start
 * layout, compose rows from thumbnails, effects, colour buttons and times, save and re-read the
 * file, run the command-line dump and frames on it, and play it with music until Stop. Other tests
 * cover a bad time text and dragging a row in the grid.
 */
#include "segments/ui/segment_edit_window.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/drawing_file.hpp"
#include "core/ui/thumbnail_slot.hpp"
#include "output/ui/play_settings_window.hpp"
#include "output/ui/play_toolbar.hpp"
#include "segments/segment_material.hpp"
#include "segments/segment_player.hpp"
#include "support/points.hpp"
#include "support/run_cli.hpp"
#include "support/temp_folder.hpp"
#include "support/ui/test_session.hpp"
#include "support/ui/widget_lookup.hpp"

namespace ravix {
namespace {

using testing::P;
using testing::ReadText;
using testing::TestSession;
using testing::WriteText;

// A workspace with three drawings, an effect file and a music file; a
// session on controller Usb-0 with a stand-in media player that writes its
// argument; the play settings window wired as the program wires it.
struct SegmentEditFixture {
  SegmentEditFixture() {
    const Workspace& workspace = t.session->workspace();
    // Every workspace folder is created first, so the files written below and the window's folder
    // lists find their places.
    for (const char* folder : kWorkspaceFolders)
      std::filesystem::create_directories(workspace.Folder(folder));
    for (int n = 0; n < 3; ++n) {
      drawings.push_back(workspace.File(kDrawingFolder, "d" + std::to_string(n) + ".ddr"));
      // Drawing n is a vertical line at x = 40 + 60n, giving x 40, 100 and 160, each from y 40 to
      // y 200.
      const int at = 40 + 60 * n;
      EXPECT_TRUE(DrawingFileWrite(drawings.back(), {{P(at, 40), P(at, 200)}}, 1).ok());
    }
    WriteText(workspace.File(kEffectFolder, "Spin.ect"),
              "EffectName=Spin.ect\r\nro:128,128,160\r\n");
    music = workspace.File(kMusicFolder, "song.mp3");
    WriteText(music, "music");
    const auto player = t.root / "player";
    // The script writes its first argument to player.args next to itself and then sleeps, so the
    // music process stays alive during play.
    WriteText(player, "#!/bin/sh\necho \"$1\" > \"$0.args\"\nexec sleep 60\n");
    // The execute bit lets the session run the script as the media player.
    chmod(player.c_str(), 0755);
    t.session->Start();
    settings = std::make_unique<PlaySettingsWindow>(*t.session);
    t.session->live().settings.SetMediaPlayerPath(player.string());
    window = std::make_unique<SegmentEditWindow>(*t.session);
    QObject::connect(window.get(), &SegmentEditWindow::playSettingsRequested, settings.get(),
                     &PlaySettingsWindow::OpenFor);
    // Each file dialog takes the next queued path; an empty queue gives an empty optional.
    window->hooks().chooseFile = [this](const FileDialogRequest&) {
      std::optional<std::filesystem::path> file;
      if (!files.empty()) {
        file = files.front();
        files.pop_front();
      }
      return file;
    };
  }
  // Stops all play, so no play loop or music process outlives the fixture.
  ~SegmentEditFixture() { t.session->StopAllPlay(); }

  template <typename T>
  T* Find(const char* name) {
    return testing::FindNamed<T>(*window, name);
  }
  // Finds an action by its visible text; a miss records a test failure and returns null.
  QAction* Action(const QString& text) {
    for (QAction* action : window->findChildren<QAction*>()) {
      if (action->text() == text)
        return action;
    }
    ADD_FAILURE() << text.toStdString();
    return nullptr;
  }
  QPushButton* Button(const QString& text) {
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
      if (button->text() == text)
        return button;
    }
    ADD_FAILURE() << text.toStdString();
    return nullptr;
  }
  void ClickThumbnail(int slot) {
    // slot is an index into the ThumbnailSlot children in findChildren order.
    QTest::mouseClick(window->findChildren<ThumbnailSlot*>()[slot], Qt::LeftButton);
  }

  TestSession t{{0}};
  std::vector<std::filesystem::path> drawings;
  std::filesystem::path music;
  std::deque<std::filesystem::path> files;
  std::unique_ptr<PlaySettingsWindow> settings;
  std::unique_ptr<SegmentEditWindow> window;
};

TEST(SegmentEditWindow, FitsTheSmallScreenAndShowsItsStartState) {
  SegmentEditFixture f;
  const QSize minimum = f.window->minimumSizeHint();
  EXPECT_LE(minimum.width(), 1366);
  EXPECT_LE(minimum.height(), 740);
  EXPECT_EQ(f.window->windowTitle(), "Segment edit");
  EXPECT_EQ(f.window->grid()->rowCount(), 1);
  // The start grid holds one row whose time column reads 500.
  EXPECT_EQ(f.window->grid()->item(0, 1)->text(), "500");
  EXPECT_EQ(f.Find<QLabel>("pageIndicator")->text(), "Page1/2");
  EXPECT_EQ(f.Find<QLabel>("Color index")->text(), "257");
}

TEST(SegmentEditWindow, ComposesSavesAndPlaysASegmentWithMusic) {
  SegmentEditFixture f;
  SegmentEditWindow& w = *f.window;
  // The pick returns all three drawings at once.
  w.hooks().pickDrawings = [&] { return PickedDrawingFiles{f.drawings, false}; };
  f.Action("Add or insert drawing")->trigger();
  ASSERT_EQ(w.model().drawings.lines().size(), 3u);

  QListWidget* folder = f.Find<QListWidget>("Effect");
  ASSERT_EQ(folder->count(), 1);
  folder->setCurrentRow(0);
  f.Action("add effect")->trigger();
  QListWidget* effects = f.Find<QListWidget>("Effect list(this Segment)");
  ASSERT_EQ(effects->count(), 1);

  // Three rows, each with its drawing, effect, colour and time.
  QLineEdit* time = f.Find<QLineEdit>("Time");
  const struct {
    int slot;
    int effect;
    const char* colour;
    const char* time;
  } rows[] = {{0, 0, "Red", "30"}, {1, -1, "Green", "20"}, {2, 0, "Auto", "10"}};
  for (const auto& row : rows) {
    f.ClickThumbnail(row.slot);
    effects->setCurrentRow(row.effect);
    f.Button(row.colour)->click();
    time->clear();
    QTest::keyClicks(time, row.time);
    f.Find<QPushButton>("Add to Seg")->click();
  }
  ASSERT_EQ(w.grid()->rowCount(), 3);
  EXPECT_EQ(w.grid()->item(1, 2)->text(), "null");
  EXPECT_EQ(w.grid()->item(0, 3)->text(), "2");

  // The queued music path answers the Find... dialog, and the next queued path answers Save.
  f.files.push_back(f.music);
  f.Find<QPushButton>("Find...")->click();
  EXPECT_EQ(f.Find<QLineEdit>("Music")->text().toStdString(), f.music.string());

  const auto path = f.t.session->workspace().File(kSectionFolder, "made.sec");
  f.files.push_back(path);
  f.Find<QPushButton>("Save")->click();
  EXPECT_EQ(w.model().message(), "save new Segment");
  const SegmentMaterial read = ReadSegmentWithEffects(path);
  ASSERT_TRUE(read.status());
  ASSERT_EQ(read.rows.size(), 3u);
  EXPECT_EQ(read.rows[0].effectName, "Spin.ect");
  EXPECT_EQ(read.rows[2].time, 10);
  EXPECT_EQ(read.rows[1].colour, 4);
  // Row 1 keeps the points of d1, the line at x 100.
  EXPECT_EQ(*read.rows[1].objects, (Drawing{{P(100, 40), P(100, 200)}}));
  EXPECT_EQ(read.effects.effects.size(), 1u);
  // The saved file must also read through the program's command line, whose dump output carries
  // each row's fields.
  const testing::CliRun dump = testing::RunCli({"dump", path.string()});
  EXPECT_EQ(dump.exitCode, 0) << dump.err;
  EXPECT_NE(dump.out.find(R"("drawingKey":"1","time":20,"effectName":"null","colour":4,)"),
            std::string::npos)
      << dump.out;
  // The command line's segment player plays the same file: after the control
  // message, frames with the first row's points.
  const testing::CliRun frames =
      testing::RunCli({"frames", path.string(), "--player", "segment", "--count", "3"});
  EXPECT_EQ(frames.exitCode, 0) << frames.err;
  EXPECT_NE(frames.out.find("\n0900"), std::string::npos) << frames.out;

  // Play: the play settings window belongs to Segment edit, the preview
  // follows the rows, the music starts with the file and ends with the play.
  int shown = 0;
  QString shownName;
  QObject::connect(&w, &SegmentEditWindow::frameShown,
                   [&](const QString& name, int, const QImage&) {
                     shownName = name;
                     ++shown;
                   });
  // Playing makes Segment edit the owner of the play settings and must show more than three frames
  // within three seconds.
  w.toolbar()->playAction()->trigger();
  EXPECT_EQ(f.t.session->playSettings().Owner(), kOwnerSegmentEdit);
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown > 3; }, 3000));
  EXPECT_EQ(shownName, "made.sec");
  const auto args = f.t.root / "player.args";
  // The script's args file shows that the music path was passed as the first argument.
  ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(args); }, 3000));
  EXPECT_EQ(ReadText(args), f.music.string() + "\n");
  // A positive musicProcess marks a running music process; after Stop it returns to 0.
  EXPECT_GT(f.t.session->live().control.musicProcess.load(), 0);
  // Controller 0 must have received more than one write.
  EXPECT_GT(f.t.driver->WriteCount(0), 1u);

  w.toolbar()->stopAction()->trigger();
  // Stop completes in the background, so the test waits for the play-over text before checking
  // that the music process was cleared.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.model().message() == kSegmentPlayOverText; }, 3000));
  EXPECT_EQ(f.t.session->live().control.musicProcess.load(), 0);
}

TEST(SegmentEditWindow, ARowWithABadTimeShowsTheConversionError) {
  SegmentEditFixture f;
  SegmentEditWindow& w = *f.window;
  // The edited cell goes into the model as plain text; the error appears only when play converts
  // it, and the play host never starts.
  w.grid()->item(0, 1)->setText("soon");
  EXPECT_EQ(w.model().grid.rows()[0].time, "soon");
  w.toolbar()->playAction()->trigger();
  EXPECT_EQ(w.model().message(), "'soon' is not a valid integer value");
  EXPECT_FALSE(f.t.session->host().Running());
}

TEST(SegmentEditWindow, ADraggedRowMovesInTheSegment) {
  SegmentEditFixture f;
  SegmentEditWindow& w = *f.window;
  w.model().grid.Reset({{"0", "1", "", "0"}, {"1", "2", "", "0"}, {"2", "3", "", "0"}});
  w.ShowModel();
  // moveSection changes only the visual order; the window rewrites the model and the cells so old
  // row 2 becomes row 0, and visual index 2 again holds logical section 2.
  w.grid()->verticalHeader()->moveSection(2, 0);
  EXPECT_EQ(w.model().grid.rows().front().drawingKey, "2");
  EXPECT_EQ(w.grid()->item(0, 0)->text(), "2");
  EXPECT_EQ(w.grid()->item(1, 0)->text(), "0");
  EXPECT_EQ(w.grid()->verticalHeader()->visualIndex(2), 2);
}

}  // namespace
}  // namespace ravix
