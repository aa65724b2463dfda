/*
 * Tests EffectEditModel, which builds effect steps from per-tab codes and value bars, keeps a step
 * list with a selection, and on Ok writes the list as an effect file in the workspace's effect
 * folder. Each case uses a fixture with a fresh temporary workspace that has an empty effect
 * folder. Its RecordingHost logs every message and question, so a test can check what the user was
 * told or asked. Expected files use CRLF line ends and begin with an EffectName line that carries
 * the name with ".ect".
 */
#include "segments/effect_edit_model.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/plain_file_name.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

// Tab index whose step code is "hb", as the first entry of the every-tab test shows.
constexpr std::size_t kMoveTab = 0;

// Records the messages and answers every question with `answer`.
struct RecordingHost : EffectEditHost {
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  // Each question is logged before it is answered, so a test can assert that exactly one was
  // asked.
  bool Confirm(const std::string& question) override {
    questions.push_back(question);
    return answer;
  }
  bool answer = true;
  std::vector<std::string> messages;
  std::vector<std::string> questions;
};

struct EffectEditFixture {
  // Ok writes into this folder; the failed-write test removes it to force an error.
  EffectEditFixture() { std::filesystem::create_directory(root / kEffectFolder); }

  TempFolder root;
  RecordingHost host;
  // Declared after root and host, so it is built after them and can use both (members initialise
  // in declaration order).
  EffectEditModel model{host, Workspace(root.path())};
};

TEST(EffectEditModel, EveryTabAddsItsCodeBarsAndDisplayText) {
  EffectEditFixture f;
  // Every bar starts at 128, so each entry shows its code, the default values and its display text
  // in parentheses; the rotate, slow draw and zoom tabs have three bars, the others one.
  for (std::size_t tab = 0; tab < kEffectTabCount; ++tab)
    f.model.Add(tab);
  EXPECT_EQ(f.model.entries(),
            (std::vector<std::string>{"hb:128(horizontal move)", "vb:128(vertical move)",
                                      "hr:128(horizontal rotate)", "vr:128(vertical rotate)",
                                      "hs:128(horizontal strech)", "vs:128(vertical strech)",
                                      "ro:128,128,128(rotate)", "sd:128,128,128(slow draw)",
                                      "zoom:128,128,128(zoom)", "co:128(color)"}));
  // Appending ten entries does not move the selection onto them: it is still 0.
  EXPECT_EQ(f.model.selected(), 0u);
}

TEST(EffectEditModel, FieldsTakeDigitsAndMoveTheBarOnlyBelow256) {
  // Each case is the text typed, then the bar position and field text after commit. "0042" and
  // "4a2" both give 42, so leading zeros and non-digits are dropped. "256", "300", the empty text
  // and the overlong number leave the bar at 128 and put "128" back in the field.
  const struct {
    const char* typed;
    int position;
    const char* field;
  } cases[] = {
      {"300", 128, "128"}, {"42", 42, "42"},
      {"", 128, "128"},    {"256", 128, "128"},
      {"255", 255, "255"}, {"0042", 42, "42"},
      {"4a2", 42, "42"},   {"99999999999999999999", 128, "128"},
  };
  for (const auto& c : cases) {
    EffectEditFixture f;
    // Editing only changes the text; CommitField is what moves the bar, so the test needs both
    // calls.
    f.model.EditField(kRotateTab, 2, c.typed);
    f.model.CommitField(kRotateTab, 2);
    EXPECT_EQ(f.model.bar(kRotateTab, 2).position, c.position) << c.typed;
    EXPECT_EQ(f.model.bar(kRotateTab, 2).field, c.field) << c.typed;
  }
  EffectEditFixture f;
  // Moving a bar writes its value back into the field, and Add reads bar values, so the new step
  // is ro:7,128,128.
  f.model.MoveBar(kRotateTab, 0, 7);
  EXPECT_EQ(f.model.bar(kRotateTab, 0).field, "7");
  f.model.Add(kRotateTab);
  EXPECT_EQ(f.model.entries().back(), "ro:7,128,128(rotate)");
}

TEST(EffectEditModel, SelectButtonsTakeTheChosenPaletteIndex) {
  EffectEditFixture f;
  EXPECT_EQ(f.model.chosenColour(), kStartColourIndex);
  // This copies the chosen index into the first slow draw bar at once. The later ChooseCell
  // changes the chosen index to 133 but leaves that bar at the start index, which the final entry
  // shows as 4.
  f.model.TakeChosenColour(0);
  f.model.ChooseCell(2, 5);
  EXPECT_EQ(f.model.chosenColour(), 133);
  f.model.TakeChosenColour(1);
  f.model.Add(kSlowDrawTab);
  EXPECT_EQ(f.model.entries().back(), "sd:4,133,128(slow draw)");
}

TEST(EffectEditModel, InsertUpDownAndRemoveKeepTheSelectionOnTheirEntry) {
  EffectEditFixture f;
  // On an empty list, Insert adds at the front and selects it.
  f.model.Insert(kMoveTab);
  EXPECT_EQ(f.model.selected(), 0u);
  // Filling replaces every entry and clears the selection.
  f.model.FillList(std::vector<EffectStep>{"co:1", "co:2", "co:3", "co:4"},
                   DisplayTextSet::kEffectFile);
  EXPECT_EQ(f.model.selected(), std::nullopt);
  f.model.Select(2);
  // The new step goes in at the selected index 2, and the selection follows "co:3" from 2 to 3.
  f.model.Insert(kMoveTab);
  EXPECT_EQ(f.model.Steps(), (std::vector<EffectStep>{"co:1", "co:2", "hb:128", "co:3", "co:4"}));
  EXPECT_EQ(f.model.selected(), 3u);

  // Each Up swaps the selected entry with the one above: "co:3" goes from 3 to 2, then to 1.
  f.model.Up();
  f.model.Up();
  EXPECT_EQ(f.model.Steps(), (std::vector<EffectStep>{"co:1", "co:3", "co:2", "hb:128", "co:4"}));
  EXPECT_EQ(f.model.selected(), 1u);
  f.model.Select(4);
  // Down on the last entry changes nothing.
  f.model.Down();
  EXPECT_EQ(f.model.selected(), 4u);
  // Removing the last entry selects the new last one, index 3.
  f.model.Remove();
  EXPECT_EQ(f.model.selected(), 3u);
  f.model.Select(0);
  // Up at index 0 is a no-op; Remove then drops "co:1" and the selection stays at 0 on the next
  // entry.
  f.model.Up();
  f.model.Remove();
  EXPECT_EQ(f.model.Steps(), (std::vector<EffectStep>{"co:3", "co:2", "hb:128"}));
  EXPECT_EQ(f.model.selected(), 0u);
  f.model.Clear();
  // Remove on an empty list does nothing and leaves no selection.
  f.model.Remove();
  EXPECT_TRUE(f.model.entries().empty());
  EXPECT_EQ(f.model.selected(), std::nullopt);
}

TEST(EffectEditModel, FilledStepsShowTheDisplayTextsOfTheirSet) {
  EffectEditFixture f;
  // "xx:9" has an unknown code and "junk" has no colon.
  const std::vector<EffectStep> steps = {"hb:1", "sd:1,2,3", "xx:9", "junk"};
  // The two text sets differ only in capitals: the segment set writes "Horizontal move", the
  // effect file set "Slow draw". An unknown code shows as its bare code, and text without a colon
  // shows unchanged.
  f.model.FillList(steps, DisplayTextSet::kSegmentEffect);
  EXPECT_EQ(f.model.entries(), (std::vector<std::string>{"hb:1(Horizontal move)",
                                                         "sd:1,2,3(slow draw)", "xx", "junk"}));
  f.model.FillList(steps, DisplayTextSet::kEffectFile);
  EXPECT_EQ(f.model.entries()[0], "hb:1(horizontal move)");
  EXPECT_EQ(f.model.entries()[1], "sd:1,2,3(Slow draw)");
  // A bare code stands for no step: it is taken over as an empty one.
  EXPECT_EQ(f.model.Steps(), (std::vector<EffectStep>{"hb:1", "sd:1,2,3", "", ""}));
}

TEST(EffectEditModel, OkSavesUnderTheFieldsNameWithOrWithoutItsExtension) {
  // A final ".ECT" is stripped from the field in any case, while the file keeps the typed
  // spelling. A bare name gains ".ect". Only a last ".ect" counts, so "Wave.ect.bak" gains one
  // more.
  const struct {
    const char* field;
    const char* file;
    const char* fieldAfter;
  } cases[] = {
      {"Wave.ECT", "Wave.ECT", "Wave"},
      {"Wave", "Wave.ect", "Wave"},
      {"Wave.ect.bak", "Wave.ect.bak.ect", "Wave.ect.bak"},
  };
  for (const auto& c : cases) {
    EffectEditFixture f;
    f.model.fileName = c.field;
    // "xx:1" is kept as an empty step, which the file shows as an empty line between hb:140 and
    // the added rotate step.
    f.model.FillList(std::vector<EffectStep>{"hb:140", "xx:1"}, DisplayTextSet::kEffectFile);
    f.model.Add(kRotateTab);
    EXPECT_EQ(f.model.Ok(), EffectEditOutcome::kOk) << c.field;
    EXPECT_EQ(f.model.fileName, c.fieldAfter);
    EXPECT_EQ(
        ReadText(f.root / kEffectFolder / c.file),
        "EffectName=" + std::string(c.fieldAfter) + ".ect\r\nhb:140\r\n\r\nro:128,128,128\r\n")
        << c.field;
    // Writing a new name neither reports anything nor asks anything.
    EXPECT_TRUE(f.host.messages.empty());
    EXPECT_TRUE(f.host.questions.empty());
  }
}

TEST(EffectEditModel, OkRefusesMissingNamesAndNamesOutsideTheEffectFolder) {
  const struct {
    const char* field;
    const char* message;
  } cases[] = {
      {"", kNoEffectNameMessage}, {".ect", kNoEffectNameMessage},   {"../escape", kNameRefusedText},
      {"a/b", kNameRefusedText},  {"..\\escape", kNameRefusedText}, {".", kNameRefusedText},
      {"..", kNameRefusedText},   {"..ect", kNameRefusedText},
  };
  for (const auto& c : cases) {
    EffectEditFixture f;
    f.model.fileName = c.field;
    f.model.Add(kMoveTab);
    EXPECT_EQ(f.model.Ok(), EffectEditOutcome::kStayOpen) << c.field;
    EXPECT_EQ(f.host.messages, std::vector<std::string>{c.message}) << c.field;
    // A refusal leaves the field as typed and writes nothing, in the folder or beside it.
    EXPECT_EQ(f.model.fileName, c.field);
    EXPECT_TRUE(std::filesystem::is_empty(f.root.path() / kEffectFolder)) << c.field;
    EXPECT_FALSE(std::filesystem::exists(f.root / "escape.ect")) << c.field;
  }
}

TEST(EffectEditModel, OkAsksBeforeReplacingAndCancelsOnNo) {
  for (const bool yes : {false, true}) {
    EffectEditFixture f;
    // The name Ok writes to here is MyEffect1, so this existing file makes it ask before
    // replacing.
    WriteText(f.root / "Effect/MyEffect1.ect", "old");
    f.host.answer = yes;
    f.model.Add(kMoveTab);
    // A No cancels the whole Ok rather than keeping the window open, and the old file stays.
    EXPECT_EQ(f.model.Ok(), yes ? EffectEditOutcome::kOk : EffectEditOutcome::kCancel);
    EXPECT_EQ(f.host.questions, std::vector<std::string>{kReplaceEffectQuestion});
    EXPECT_EQ(ReadText(f.root / "Effect/MyEffect1.ect"),
              yes ? "EffectName=MyEffect1.ect\r\nhb:128\r\n" : "old");
  }
}

TEST(EffectEditModel, AFailedWriteKeepsTheWindowOpenWithTheError) {
  EffectEditFixture f;
  // With its folder gone the write fails: Ok reports one non-empty error and keeps the window
  // open, even for an empty list.
  std::filesystem::remove(f.root / kEffectFolder);
  EXPECT_EQ(f.model.Ok(), EffectEditOutcome::kStayOpen);
  ASSERT_EQ(f.host.messages.size(), 1u);
  EXPECT_FALSE(f.host.messages[0].empty());
}

}  // namespace
}  // namespace ravix
