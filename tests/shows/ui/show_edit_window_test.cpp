/*
 * Builds a small workspace of two segment files, a 400-drawing frame list, a song and a
 * shell-script media player, then drives the show edit window through its buttons, lists and grids
 * the way a user would. The fixture counts bulk writes per controller through the driver observer
 * and answers the window's text and music dialogs from canned values, so nothing blocks on a real
 * dialog. The test then checks that the saved show reads back the same and is accepted by the
 * command line. Last, it plays the show and stops it, checking the controller writes, the
 * previews, the track displays and the music process.
 */
#include "shows/ui/show_edit_window.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <atomic>
#include <deque>

#include "output/ui/play_settings_window.hpp"
#include "output/ui/play_toolbar.hpp"
#include "shows/show_file.hpp"
#include "shows/ui/show_track_grid_widget.hpp"
#include "support/run_cli.hpp"
#include "support/temp_folder.hpp"
#include "support/ui/test_session.hpp"
#include "support/ui/widget_lookup.hpp"

namespace ravix {
namespace {

using testing::ClickNamed;
using testing::FindNamed;
using testing::TestSession;
using testing::WriteText;

// True at the first pixel that is not pure black; an empty image has no pixels and gives false.
bool HasLitPixel(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != qRgb(0, 0, 0))
        return true;
    }
  }
  return false;
}

// A workspace with two segments, a frame list, a song and a stand-in media
// player; two simulated controllers; the show window wired to the play
// settings window as the program wires it.
struct ShowEditFixture {
  // Every folder must exist before the files are written into it, and the files must exist before
  // the window is built and lists them.
  ShowEditFixture() {
    const Workspace& workspace = t.session->workspace();
    for (const char* folder : {kSectionFolder, kFramesFolder, kSequenceFolder, kMusicFolder})
      std::filesystem::create_directories(workspace.Folder(folder));
    const std::string drawing =
        "[DrawingList]\r\nDrawingName=0\r\n40,40,0,2,0,0|200,40,0,2,0,0|200,200,0,2,0,0|\r\n";
    // The second fields of a.sec's three entries add up to 500 + 300 + 200 = 1000, the duration
    // the grid is later expected to show for this segment.
    WriteText(workspace.File(kSectionFolder, "a.sec"),
              "[SectionContent]\r\n0|500|null|2|\r\n0|300|null|3|\r\n0|200|null|4|\r\n" + drawing);
    WriteText(workspace.File(kSectionFolder, "b.sec"),
              "[SectionContent]\r\n0|40|null|5|\r\n" + drawing);
    std::string frames = "[DrawingList]\r\n";
    // 400 drawings, numbered 0 to 399, so the frame list's row is expected to show a length of
    // 400.
    for (int k = 0; k < 400; ++k)
      frames += "DrawingName=" + std::to_string(k) + "\r\n20,20,0,3,0,0|220,220,0,3,0,0|\r\n";
    WriteText(workspace.File(kFramesFolder, "logo.ilf"), frames);
    WriteText(workspace.File(kMusicFolder, "song.mp3"), "id3");
    const auto player = t.root / "player";
    // The player only sleeps for 60 seconds, which gives the session a live process to track as
    // the music process and then to end on stop.
    WriteText(player, "#!/bin/sh\nexec sleep 60\n");
    chmod(player.c_str(), 0755);

    // Only bulk writes to controllers 0 and 1 are counted; events from any other number would fall
    // outside the two counters.
    t.driver->SetObserver([this](int number, const ControllerEvent& e) {
      if (e.kind == ControllerEvent::Kind::kBulkWrite && number >= 0 && number < 2)
        writes[static_cast<std::size_t>(number)]++;
    });
    t.session->Start();
    settings = std::make_unique<PlaySettingsWindow>(*t.session);
    t.session->live().settings.SetMediaPlayerPath(player.string());
    window = std::make_unique<ShowEditWindow>(*t.session);
    QObject::connect(window.get(), &ShowEditWindow::playSettingsRequested, settings.get(),
                     &PlaySettingsWindow::OpenFor);
    QObject::connect(window.get(), &ShowEditWindow::frameShown, settings.get(),
                     [this](const QString&, int, const QImage& picture) {
                       settings->ShowPreview(picture);
                       // Sticky: once any previewed picture has a lit pixel, the flag stays true
                       // even if later frames are dark.
                       combinedShown = HasLitPixel(picture) || combinedShown;
                     });
    window->SetDialogs({.askText = [this](const std::string&, const std::string&,
                                          const std::string&) -> std::optional<std::string> {
                          // Each text prompt takes the next queued answer; with none left it
                          // returns nullopt, as a cancelled dialog would.
                          if (answers.empty())
                            return std::nullopt;
                          std::string answer = answers.front();
                          answers.pop_front();
                          return answer;
                        },
                        .chooseMusic = [workspace](const std::filesystem::path&)
                            -> std::optional<std::filesystem::path> {
                          return workspace.File(kMusicFolder, "song.mp3");
                        }});
  }
  // Stops all play so the sleeping player script does not outlive a test that failed before
  // pressing stop.
  ~ShowEditFixture() { t.session->StopAllPlay(); }

  void Select(ShowFileList which, const char* name) {
    QListWidget* list = window->list(which);
    const auto found = list->findItems(name, Qt::MatchExactly);
    // A failed assertion here returns only from Select; the calling test keeps running with the
    // previous selection.
    ASSERT_EQ(found.size(), 1) << name;
    list->setCurrentItem(found.front());
  }

  TestSession t{{0, 1}};
  // Counted atomically because the observer increments them while the wait loop in the test reads
  // them.
  std::array<std::atomic<int>, 2> writes{};
  std::deque<std::string> answers;
  bool combinedShown = false;
  std::unique_ptr<PlaySettingsWindow> settings;
  std::unique_ptr<ShowEditWindow> window;
};

TEST(ShowEditWindow, AShowMadeInTheWindowIsSavedAndPlaysOnTwoControllers) {
  ShowEditFixture f;
  ShowEditWindow& w = *f.window;
  EXPECT_EQ(w.windowTitle(), kShowEditCaption);
  EXPECT_LE(w.minimumSizeHint().width(), 1366);
  EXPECT_LE(w.minimumSizeHint().height(), 740);
  EXPECT_EQ(w.deviceBox(0)->count(), kShowDeviceChoices);
  // Device choice 128 is expected to read "usb-128".
  EXPECT_EQ(w.deviceBox(0)->itemText(128), "usb-128");

  // The "New" button asks for a name; "gala" becomes the show's file name, gala.seq.
  f.answers = {"gala"};
  ClickNamed(w, "New");
  EXPECT_EQ(w.messageLabel()->text(), "made new show.....");
  f.Select(ShowFileList::kSegments, "a.sec");
  ClickNamed(w, "Add Seg");
  f.Select(ShowFileList::kSegments, "b.sec");
  // A double-click on b.sec adds it as the second segment, just as "Add Seg" added a.sec.
  emit w.list(ShowFileList::kSegments)
      ->itemDoubleClicked(w.list(ShowFileList::kSegments)->currentItem());
  // A frame list dragged onto Track2, which goes to the second controller.
  f.Select(ShowFileList::kFrameLists, "logo.ilf");
  emit w.grid(1)->droppedFrom(w.list(ShowFileList::kFrameLists));
  // Choosing device index 1 for the second track is later expected to be saved as setting value 1.
  w.deviceBox(1)->setCurrentIndex(1);
  ClickNamed(w, "Find");
  EXPECT_EQ(FindNamed<QLineEdit>(w, "Music")->text(), "song.mp3");
  EXPECT_EQ(w.grid(0)->rowCount(), 2);
  EXPECT_EQ(w.grid(0)->item(0, 1)->text(), "1000");
  EXPECT_EQ(w.grid(1)->item(0, 0)->text(), "logo.ilf");
  EXPECT_EQ(w.grid(1)->item(0, 1)->text(), "400");

  ClickNamed(w, "Save");
  EXPECT_EQ(w.messageLabel()->text(), "save show......");
  TSequence read;
  ASSERT_TRUE(ShowFileRead(f.t.session->workspace().File(kSequenceFolder, "gala.seq"), read));
  EXPECT_EQ(read.musicFile, "song.mp3");
  ASSERT_EQ(read.tracks[0].size(), 2u);
  EXPECT_EQ(read.tracks[0][1].itemFile, "b.sec");
  EXPECT_EQ(read.tracks[0][1].duration, 40);
  ASSERT_EQ(read.tracks[1].size(), 1u);
  EXPECT_EQ(read.tracks[1][0].itemFile, "logo.ilf");
  EXPECT_EQ(f.t.session->settings().SettingsValue(kSettingShowList2), 1);
  // The command line reads and plays the same file.
  const std::string root = f.t.session->workspace().RootFolder().string();
  const std::string show = f.t.session->workspace().File(kSequenceFolder, "gala.seq").string();
  const testing::CliRun dump = testing::RunCli({"--workspace", root, "dump", show, "--load"});
  EXPECT_EQ(dump.exitCode, 0) << dump.err;
  EXPECT_NE(dump.out.find("logo.ilf"), std::string::npos) << dump.out;
  EXPECT_NE(dump.out.find("song.mp3"), std::string::npos) << dump.out;
  const testing::CliRun play =
      testing::RunCli({"--workspace", root, "play", show, "--simulate", "2", "--seconds", "1"});
  EXPECT_EQ(play.exitCode, 0) << play.err;

  w.toolbar()->playAction()->trigger();
  EXPECT_EQ(f.t.session->playSettings().Owner(), kOwnerShowEdit);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return f.writes[0] > 5 && f.writes[1] > 5 && f.combinedShown; }, 5000));
  const pid_t music = f.t.session->live().control.musicProcess;
  ASSERT_GT(music, 0);
  for (std::size_t track : {0u, 1u})
    EXPECT_TRUE(HasLitPixel(w.trackDisplay(track)->pixmap().toImage())) << track;
  // The third track has no content, so its display is expected to stay dark.
  EXPECT_FALSE(HasLitPixel(w.trackDisplay(2)->pixmap().toImage()));

  w.toolbar()->stopAction()->trigger();
  EXPECT_EQ(f.t.session->live().control.musicProcess, 0);
  // Signal 0 only checks whether the process exists; -1 means it has already ended.
  EXPECT_EQ(kill(music, 0), -1) << "the music process is gone";
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.messageLabel()->text() == "over"; }, 5000));
}

}  // namespace
}  // namespace ravix
