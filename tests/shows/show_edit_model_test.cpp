/*
 * Tests the show editor model against a temporary workspace holding two segment files and a
 * 24-frame list. A scripted host records every message and prompt and answers prompts from a
 * queue. The fixture builds the model lazily, so a test can write files or queue answers first, or
 * reset it to get a fresh editor. Each test works through list selections and editor commands,
 * then checks the grid rows (as "name|time"), the host's messages, the written show file and the
 * stored settings. Size texts, thumbnails and device choices kept by identity are checked
 * directly.
 */
#include "shows/show_edit_model.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>

#include "core/plain_file_name.hpp"
#include "core/recording_canvas.hpp"
#include "output/simulated_driver.hpp"
#include "shows/show_file.hpp"
#include "shows/show_size_text.hpp"
#include "shows/show_thumbnail.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using namespace std::chrono_literals;
using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

// Records the message line; input boxes and the music dialog answer from
// queues (cancel when empty).
class ShowTestHost final : public ShowEditHost {
 public:
  // Both message kinds land in one vector, so LastMessage sees whichever came last.
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ShowPlayerMessage(const std::string& text) override { messages.push_back(text); }
  std::optional<std::string> AskText(const std::string& caption, const std::string& prompt,
                                     const std::string& initial) override {
    // Every prompt is recorded as "caption/prompt/initial", including prompts that are then
    // cancelled, so tests can check what was offered.
    asked.push_back(caption + "/" + prompt + "/" + initial);
    if (answers.empty())
      return std::nullopt;
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
  }
  // Ignores the folder it is given and returns the preset path; an unset path behaves as a
  // cancelled dialog.
  std::optional<std::filesystem::path> ChooseMusicFile(const std::filesystem::path&) override {
    return music;
  }
  void OpenPlaySettings() override {}

  // Gives "" when nothing was shown, so a test can compare against "" to check that nothing was
  // said.
  std::string LastMessage() const { return messages.empty() ? "" : messages.back(); }

  std::vector<std::string> messages;
  std::vector<std::string> asked;
  std::deque<std::string> answers;
  std::optional<std::filesystem::path> music;
};

// A frame list of `frames` frames, each one point.
std::string FrameListText(int frames) {
  // Each frame adds a "DrawingName=k" line and a one-point line, so 24 frames give 1 + 24 × 2 = 49
  // lines; the editor shows the frame count, 24, as the item's time.
  std::string text = "[DrawingList]\r\n";
  for (int k = 0; k < frames; ++k)
    text += "DrawingName=" + std::to_string(k) + "\r\n10,20,0,2,0,0|\r\n";
  return text;
}

class ShowEditModelTest : public ::testing::Test {
 protected:
  ShowEditModelTest() : driver_(2), bus_(driver_, 100us) {
    for (const char* folder : {kSectionFolder, kFramesFolder, kSequenceFolder, kMusicFolder})
      std::filesystem::create_directories(workspace_.Folder(folder));
    // The three row times 500 + 300 + 200 add up to the 1000 the grid shows for this segment.
    WriteText(workspace_.File(kSectionFolder, "Intro.sec"),
              "[SectionContent]\r\n0|500|null|2|\r\n0|300|null|3|\r\n0|200|null|4|\r\n"
              "[DrawingList]\r\nDrawingName=0\r\n40,40,0,2,0,0|80,40,0,2,0,0|\r\n");
    // A single row of 7 and no drawings, which gives the outro time used across the tests.
    WriteText(workspace_.File(kSectionFolder, "outro.sec"),
              "[SectionContent]\r\n0|7|null|2|\r\n[DrawingList]\r\n");
    // 49 lines: the header and 24 frames.
    WriteText(workspace_.File(kFramesFolder, "logo.ilf"), FrameListText(24));
  }

  // Constructing the model already posts messages, so deferring it lets a test arrange the
  // workspace and settings first; resetting model_ makes the next call build a new editor.
  ShowEditModel& Model() {
    if (!model_) {
      model_.emplace(ShowEditContext{live_, bus_, settings_, workspace_, std::nullopt}, host_);
    }
    return *model_;
  }

  std::vector<std::string> Names(std::size_t track) {
    std::vector<std::string> names;
    for (const ShowGridRow& row : Model().grid(track).rows())
      names.push_back(row[0] + "|" + row[1]);
    return names;
  }

  void Select(ShowFileList list, const std::string& name) {
    // An ASSERT in a void helper returns only from the helper, so a failed selection is reported
    // with the name but the test goes on.
    ASSERT_TRUE(Model().list(list).SelectName(name)) << name;
  }

  // Members are initialised in declaration order: folder_ must exist before workspace_ takes its
  // path, and driver_ before bus_. model_ comes last so it is destroyed before the objects it
  // refers to.
  TempFolder folder_;
  Workspace workspace_{folder_.path()};
  SimulatedDriver driver_;
  ControllerBus bus_;
  LiveState live_;
  SettingsFile settings_;
  ShowTestHost host_;
  std::optional<ShowEditModel> model_;
};

TEST_F(ShowEditModelTest, ItemsTakeTheirTimesAndFillTheBlankFirstRow) {
  ShowEditModel& model = Model();
  // The constructor posts these two messages before any command runs.
  EXPECT_EQ(host_.messages,
            (std::vector<std::string>{"auto new show", "Windows Media Player 9 no no finding"}));
  // Track 1 starts with a single blank row whose time is 0.
  EXPECT_EQ(Names(0), (std::vector<std::string>{"|0"}));

  Select(ShowFileList::kSegments, "Intro.sec");
  // The first add fills the blank row instead of appending, and names are stored in lower case;
  // the current row follows the last item added.
  model.AddItem(ShowFileList::kSegments);
  Select(ShowFileList::kFrameLists, "logo.ilf");
  model.AddItem(ShowFileList::kFrameLists);
  EXPECT_EQ(Names(0), (std::vector<std::string>{"intro.sec|1000", "logo.ilf|24"}));
  EXPECT_EQ(model.grid(0).current(), 1u);

  // A drop needs no name and goes to the grid it lands on.
  model.New();  // cancelled
  model.DropItem(ShowFileList::kFrameLists, 2);
  EXPECT_EQ(Names(2), (std::vector<std::string>{"logo.ilf|24"}));
}

TEST_F(ShowEditModelTest, InsertRemoveAndMoveKeepTheGridInShape) {
  ShowEditModel& model = Model();
  // Edit track 1 is the second grid, so adds and inserts below go there.
  model.SetEditTrack(1);
  for (const char* name : {"Intro.sec", "outro.sec", "Intro.sec"}) {
    Select(ShowFileList::kSegments, name);
    model.AddItem(ShowFileList::kSegments);
  }
  // With invert time 5, the inserted outro row takes 5 instead of the file's 7. It is placed
  // before current row 1, and the current index stays at 1.
  model.SetInvertTime("5");
  model.grid(1).SetCurrent(1);
  Select(ShowFileList::kSegments, "outro.sec");
  model.InsertItem(ShowFileList::kSegments);
  EXPECT_EQ(Names(1), (std::vector<std::string>{"intro.sec|1000", "outro.sec|5", "outro.sec|7",
                                                "intro.sec|1000"}));
  EXPECT_EQ(model.grid(1).current(), 1u);
  EXPECT_EQ(host_.LastMessage(), "insert a line");

  // Up on the first row and Down on the last change nothing.
  model.grid(1).SetCurrent(0);
  model.MoveRowUp();
  model.grid(1).SetCurrent(3);
  model.MoveRowDown();
  EXPECT_EQ(Names(1)[0], "intro.sec|1000");
  // From row 3, Up swaps rows 2 and 3: the last intro moves to index 2 and the current row follows
  // it.
  model.MoveRowUp();
  EXPECT_EQ(Names(1)[2], "intro.sec|1000");
  EXPECT_EQ(model.grid(1).current(), 2u);

  // A non-numeric invert time refuses the insert with a conversion message and leaves the grid at
  // 4 rows.
  model.SetInvertTime("x");
  model.InsertItem(ShowFileList::kSegments);
  EXPECT_EQ(host_.LastMessage(), "'x' is not a valid integer value");
  EXPECT_EQ(model.grid(1).rows().size(), 4u);

  // Removing down to the only row empties it; it is saved as "|".
  for (int n = 0; n < 4; ++n)
    model.RemoveRow();
  EXPECT_EQ(Names(1), (std::vector<std::string>{"|"}));
  // Index 5 is the row under "[Track2]" (after "[Music]", the music line, "[Track1]", grid 0's
  // "|0" and "[Track2]"). It is the emptied row, written with no time at all, unlike the initial
  // "|0".
  EXPECT_EQ(
      ShowFileToLines("", {model.grid(0).table(), model.grid(1).table(), model.grid(2).table()})[5],
      "|");
}

TEST_F(ShowEditModelTest, NewRefusesAnExistingShowAndNamesOutsideTheFolder) {
  // A show that already exists, which New must refuse.
  WriteText(workspace_.File(kSequenceFolder, "Gala.seq"), "[Music]\r\nold\r\n");
  ShowEditModel& model = Model();
  host_.answers = {" "};
  model.New();  // a blank answer changes nothing
  EXPECT_EQ(host_.asked.back(), "made new show/filename/");
  // "gala.SEQ" names the existing Gala.seq when case is ignored, so it is refused as existing. The
  // other three names are refused as not plain names. The name stays unchanged throughout.
  for (const char* name : {"gala.SEQ", "a/b", "..", "."}) {
    host_.answers = {name};
    model.New();
    EXPECT_EQ(model.showName(), kNewShowName) << name;
  }
  // Each refused name posts one message, so four from the end is the message for "gala.SEQ".
  EXPECT_EQ(host_.messages[host_.messages.size() - 4], "file exist ,false");
  EXPECT_EQ(host_.LastMessage(), kNameRefusedText);

  // Save on an unnamed show asks for a name; a name that leaves the Sequence folder is refused and
  // nothing is written outside it.
  host_.answers = {"../escape"};
  model.Save();
  EXPECT_EQ(host_.LastMessage(), kNameRefusedText);
  host_.answers = {"x\\y"};
  model.SaveAs();
  EXPECT_EQ(host_.LastMessage(), kNameRefusedText);
  EXPECT_FALSE(std::filesystem::exists(folder_ / "escape.seq"));

  // The name without its extension is accepted; Save then replaces the show.
  host_.answers = {"Gala"};
  model.New();
  EXPECT_EQ(host_.LastMessage(), "made new show.....");
  model.Save();
  EXPECT_EQ(host_.LastMessage(), "save show......");
  // The old content is replaced by an empty music line and three tracks, each holding only the
  // blank "|0" row.
  EXPECT_EQ(ReadText(workspace_.File(kSequenceFolder, "Gala.seq")),
            "[Music]\r\n\r\n[Track1]\r\n|0\r\n[Track2]\r\n|0\r\n[Track3]\r\n|0\r\n");
  // The shows list is refreshed and selects the file just saved.
  EXPECT_EQ(model.list(ShowFileList::kShows).currentName(), "Gala.seq");
}

TEST_F(ShowEditModelTest, FindLooksForTheNameWithItsListsExtension) {
  WriteText(workspace_.File(kSectionFolder, "Section1.sec"), "[SectionContent]\r\n");
  // "a.SEC.sec" and "a.sec" show below that a name ending in ".SEC" still gets ".sec" appended,
  // while "OUTRO.sec" is used as typed and matched without regard to case.
  WriteText(workspace_.File(kSectionFolder, "a.SEC.sec"), "[SectionContent]\r\n");
  WriteText(workspace_.File(kSectionFolder, "a.sec"), "[SectionContent]\r\n");
  ShowEditModel& model = Model();
  const struct {
    const char* answer;
    std::optional<std::string> selected;
  } cases[] = {
      {"Section1", "Section1.sec"},
      {"a.SEC", "a.SEC.sec"},
      {"OUTRO.sec", "outro.sec"},
      {"none", std::nullopt},
  };
  for (const auto& c : cases) {
    // The selection is reset on each pass, so a miss shows as Intro.sec still being selected.
    Select(ShowFileList::kSegments, "Intro.sec");
    host_.answers = {c.answer};
    // Messages are cleared so a hit can be checked as posting no message at all.
    host_.messages.clear();
    model.FindFile(ShowFileList::kSegments);
    EXPECT_EQ(model.list(ShowFileList::kSegments).currentName(), c.selected.value_or("Intro.sec"))
        << c.answer;
    EXPECT_EQ(host_.LastMessage(), c.selected ? "" : "no finding Seg!") << c.answer;
  }
  EXPECT_EQ(host_.asked.front(), "Finding Seg/Seg filename/Section1");

  host_.answers = {"logo"};
  // The preview is switched on first, so the frame list that the find selects plays in the
  // preview, and one tick returns 1.
  model.SetPreviewChecked(true);
  model.FindFile(ShowFileList::kFrameLists);
  EXPECT_EQ(host_.asked.back(), "finding  ILf image/ILf filename/ILF");
  EXPECT_TRUE(model.preview().on());
  RecordingCanvas canvas;
  EXPECT_EQ(model.preview().Tick(canvas), 1u);
}

TEST_F(ShowEditModelTest, SizeTextsCutTwoDigitsAfterThePoint) {
  const struct {
    std::uintmax_t bytes;
    const char* text;
    const char* hint;
  } cases[] = {
      {500, "500 Byte", "500 Byte"},
      {1023, "1023 Byte", "1023 Byte"},
      {2048, "2 KB", "2 KB(2048 Byte)"},
      {1536, "1.5 KB", "1.5 KB(1536 Byte)"},
      {1049599, "1024.99 KB", "1024.99 KB(1049599 Byte)"},
      {1049600, "1.00 MB", "1.00 MB(1049600 Byte)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShowSizeText(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(ShowSizeHint(c.bytes), c.hint) << c.bytes;
  }
}

TEST_F(ShowEditModelTest, OpenOfAFaultyShowLeavesGridsAndName) {
  // "1o" contains a letter, so reading fails on the second row of Track1.
  WriteText(workspace_.File(kSequenceFolder, "bad.seq"),
            "[Music]\r\n\r\n[Track1]\r\nx.sec|12\r\ny.sec|1o\r\n[Track2]\r\n[Track3]\r\n");
  ShowEditModel& model = Model();
  Select(ShowFileList::kSegments, "outro.sec");
  // The grid content before Open, which must survive the failed read.
  model.AddItem(ShowFileList::kSegments);
  Select(ShowFileList::kShows, "bad.seq");
  model.Open();
  EXPECT_EQ(host_.LastMessage(), "'1o' is not a valid integer value");
  EXPECT_EQ(Names(0), (std::vector<std::string>{"outro.sec|7"}));
  EXPECT_EQ(model.showName(), kNewShowName);
}

TEST_F(ShowEditModelTest, ThumbnailsOfMissingOrShortFilesStayBlack) {
  // A frame header with no point line, and a segment with no rows.
  WriteText(workspace_.File(kFramesFolder, "short.ilf"), "[DrawingList]\r\nDrawingName=0\r\n");
  WriteText(workspace_.File(kSectionFolder, "empty.sec"), "[SectionContent]\r\n");
  // Missing files, a name without an extension and an empty name each draw only the background
  // fill.
  for (const char* name : {"short.ilf", "gone.ilf", "gone.sec", "empty.sec", "pause", ""}) {
    RecordingCanvas canvas;
    DrawShowThumbnail(canvas, workspace_, name);
    ASSERT_EQ(canvas.calls().size(), 1u) << name;
    EXPECT_EQ(canvas.calls()[0].op, RecordingCanvas::Op::kFill) << name;
  }
  // "intro.sec" is found although the file on disk is Intro.sec; more calls than the single fill
  // means something was drawn.
  for (const char* name : {"logo.ilf", "intro.sec"}) {
    RecordingCanvas canvas;
    DrawShowThumbnail(canvas, workspace_, name);
    EXPECT_GT(canvas.calls().size(), 1u) << name;
  }
}

TEST_F(ShowEditModelTest, AShowMadeHereIsReadBackAsMade) {
  WriteText(workspace_.File(kMusicFolder, "song.mp3"), "id3");
  WriteText(folder_ / "elsewhere.mp3", "id3");
  ShowEditModel& model = Model();
  host_.music = folder_ / "elsewhere.mp3";
  model.ChooseMusic();
  // A file outside the Music folder is kept as its full path; a file inside it is kept by name
  // alone.
  EXPECT_EQ(model.music(), (folder_ / "elsewhere.mp3").string());
  host_.music = workspace_.File(kMusicFolder, "song.mp3");
  model.ChooseMusic();
  EXPECT_EQ(model.music(), "song.mp3");

  host_.answers = {"Gala"};
  model.New();
  for (const char* name : {"Intro.sec", "outro.sec"}) {
    Select(ShowFileList::kSegments, name);
    model.AddItem(ShowFileList::kSegments);
  }
  model.SetEditTrack(1);
  Select(ShowFileList::kFrameLists, "logo.ilf");
  model.AddItem(ShowFileList::kFrameLists);
  // Edit track 1 is stored under kSettingShowList2.
  model.ChooseDevice(1, 1);
  model.Save();

  TSequence read;
  ASSERT_TRUE(ShowFileRead(workspace_.File(kSequenceFolder, "Gala.seq"), read));
  EXPECT_EQ(read.musicFile, "song.mp3");
  ASSERT_EQ(read.tracks[0].size(), 2u);
  EXPECT_EQ(read.tracks[0][0].itemFile, "intro.sec");
  EXPECT_EQ(read.tracks[0][0].duration, 1000);
  EXPECT_EQ(read.tracks[0][1].itemFile, "outro.sec");
  ASSERT_EQ(read.tracks[1].size(), 1u);
  // A frame list item takes its frame count, 24, as its duration.
  EXPECT_EQ(read.tracks[1][0].duration, 24);
  EXPECT_EQ(read.tracks[2].size(), 1u);  // the blank row
  EXPECT_EQ(settings_.SettingsValue(kSettingShowList2), 1);

  // Opened again into a fresh editor.
  model_.reset();
  Select(ShowFileList::kShows, "Gala.seq");
  Model().Open();
  EXPECT_EQ(Model().showName(), "Gala");
  EXPECT_EQ(Names(0), (std::vector<std::string>{"intro.sec|1000", "outro.sec|7"}));
  EXPECT_EQ(Model().deviceChoice(1), 1);
}

TEST_F(ShowEditModelTest, ATrackKeepsANetworkControllerByIdentityWhereverItIsListed) {
  const std::string identity = "etherdream-00:04:A3:1A:2B:3C";
  Model().SetFoundDevices({{"ezusb-0", "etherdream:10.0.0.2:7765", identity},
                           {"Usb-0", "EtherDream-10.0.0.2", "EtherDream-1A2B3C"}});
  ASSERT_EQ(Model().deviceChoices().size(), kShowDeviceChoices + 2u);
  EXPECT_EQ(Model().deviceChoices().back(), "EtherDream-1A2B3C");
  // Choosing a found controller stores its identity string in the setting, not its list index.
  Model().ChooseDevice(2, kShowDeviceChoices + 1);
  EXPECT_EQ(settings_.SettingsLine(kSettingShowList3), identity);
  // ShowState reports the track's device only while that identity is among the found devices.
  Model().showState().SetFoundDevices({identity});
  EXPECT_EQ(Model().showState().TrackDevice(2), identity);

  // Not found after a restart: the choice stays, under its identity.
  model_.reset();
  // With nothing found after the reset, the stored identity is appended as a choice and selected
  // at kShowDeviceChoices.
  EXPECT_EQ(Model().deviceChoices().back(), identity);
  EXPECT_EQ(Model().deviceChoice(2), kShowDeviceChoices);
  // Found again, first in the list.
  Model().SetFoundDevices({{identity, "ezusb-0"}, {"EtherDream-1A2B3C", "Usb-0"}});
  // The choice follows the identity to its new place in the list.
  EXPECT_EQ(Model().deviceChoices().at(Model().deviceChoice(2)), "EtherDream-1A2B3C");
  EXPECT_EQ(Model().deviceChoice(0), 0);
  // Back to a USB controller: its number.
  Model().ChooseDevice(2, 4);
  EXPECT_EQ(settings_.SettingsLine(kSettingShowList3), "4");
}

}  // namespace
}  // namespace ravix
