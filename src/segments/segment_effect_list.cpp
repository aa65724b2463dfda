/*
 * Holds the segment's effect list, the index of its selected entry and the path of the effect list
 * file, and runs the list box's and the "Effect" folder's commands through the host's dialogs and
 * effect editor. Effect list files are read and written through EffectListFileRead and
 * EffectListFileWrite, and single effect files through EffectFileRead. Every change to the list or
 * the selection ends in Publish, which pushes the whole list and then the selected index to the
 * live list. The selection is kept either empty or below the list's size, so it can be used as an
 * index directly.
 */
#include "segments/segment_effect_list.hpp"

#include <algorithm>
#include <system_error>

#include "core/text_lines.hpp"
#include "segments/effect_file.hpp"

namespace ravix {
namespace {

constexpr const char* kNullEffect = "null";

}  // namespace

// The edit result's file name gets the effect file extension appended, so a result with file name
// "b" becomes the entry "b" plus that extension.
Effect EffectFromEditResult(const EffectEditResult& result) {
  return {result.fileName + kEffectFileExtension, result.steps};
}

SegmentEffectList::SegmentEffectList(const Workspace& workspace, SegmentEditHost& host,
                                     LiveEffectList& live)
    : workspace_(workspace), host_(host), live_(live) {}

// Indexes without a bounds check; this relies on every method here keeping selected_ either empty
// or below the list's size.
std::string SegmentEffectList::SelectedNameOrNull() const {
  return selected_ ? list_.effects[*selected_].name : kNullEffect;
}

// An empty or out-of-range index clears the selection; the live list gets -1 for no selection.
void SegmentEffectList::Select(std::optional<std::size_t> index) {
  selected_ = index && *index < list_.effects.size() ? index : std::nullopt;
  live_.Select(selected_ ? static_cast<int>(*selected_) : -1);
}

// The first entry that matches wins; its position comes from the iterator's distance to begin().
void SegmentEffectList::SelectByName(const std::string& name) {
  const auto found = std::find_if(list_.effects.begin(), list_.effects.end(), [&](const Effect& e) {
    return EqualsIgnoringCase(e.name, name);
  });
  Select(found == list_.effects.end()
             ? std::nullopt
             : std::optional<std::size_t>(static_cast<std::size_t>(found - list_.effects.begin())));
}

// The old selection is cleared because its index may not name anything in the new list.
void SegmentEffectList::Replace(EffectList list) {
  list_ = std::move(list);
  selected_.reset();
  Publish();
}

// The path is set to the default file even when that file does not exist, which leaves an empty
// list and shows no message. A failed read shows its error, and the list is replaced even after
// that failure.
void SegmentEffectList::LoadDefault() {
  path_ = workspace_.File(kEffectListFolder, kDefaultEffectListName);
  EffectList list;
  if (ChosenFileExists(path_)) {
    if (const Status read = EffectListFileRead(path_, list); !read)
      host_.ShowMessage(read.error());
  }
  Replace(std::move(list));
}

void SegmentEffectList::Open() {
  const auto chosen = host_.ChooseFile({FileDialogRequest::Kind::kOpen, kEffectListFilter, "",
                                        workspace_.Folder(kEffectListFolder)});
  // A cancelled dialog or a missing file leaves the list and path_ unchanged.
  if (!chosen || !ChosenFileExists(*chosen))
    return;
  path_ = *chosen;
  EffectList list;
  if (const Status read = EffectListFileRead(path_, list); !read)
    host_.ShowMessage(read.error());
  Replace(std::move(list));
}

// The dialog suggests "ECl" as the name and starts in the effect list folder.
std::optional<std::filesystem::path> SegmentEffectList::ChooseSavePath(bool overwritePrompt) const {
  return host_.ChooseFile({FileDialogRequest::Kind::kSave, kEffectListFilter, "ECl",
                           workspace_.Folder(kEffectListFolder), overwritePrompt});
}

void SegmentEffectList::Save() {
  // Any file other than the default list is overwritten in place with no dialog.
  if (label() != kDefaultEffectListName) {
    WriteTo(path_);
    return;
  }
  // path_ is updated before the question, so answering no still leaves path_ set to the chosen
  // file.
  const auto chosen = ChooseSavePath(false);  // the question below asks
  if (!chosen)
    return;
  path_ = *chosen;
  if (ChosenFileExists(path_) &&
      host_.AskQuestion(kEffectListReplaceQuestion) != DialogAnswer::kYes)
    return;
  WriteTo(path_);
}

void SegmentEffectList::SaveAs() {
  if (const auto chosen = ChooseSavePath(true)) {
    path_ = *chosen;
    WriteTo(path_);
  }
}

// A failed write is only reported; the list and the path stay as they are.
void SegmentEffectList::WriteTo(const std::filesystem::path& path) {
  if (const Status written = EffectListFileWrite(path, list_); !written)
    host_.ShowMessage(written.error());
}

// The new entry replaces any entry with the same name (letter case ignored) and goes to the end.
// For example, with [a, b] and index 1 selected, a new "a" erases the first entry, which gives
// [b]. Index 1 is now past the end, so the selection is cleared. After the push the list is [b, a]
// and index 0 is selected.
void SegmentEffectList::NewAddEffect() {
  const auto result = host_.EditEffect({std::nullopt, std::vector<EffectStep>{}});
  if (!result)
    return;
  Effect effect = EffectFromEditResult(*result);
  std::erase_if(list_.effects,
                [&](const Effect& e) { return EqualsIgnoringCase(e.name, effect.name); });
  if (selected_ && *selected_ >= list_.effects.size())
    selected_.reset();
  list_.effects.push_back(std::move(effect));
  if (!selected_)
    selected_ = 0;
  Publish();
}

void SegmentEffectList::EditSelected() {
  if (!selected_)
    return;
  // Edited in place, so the entry keeps its position and the selection stays on it; a cancelled
  // edit changes nothing.
  Effect& effect = list_.effects[*selected_];
  const auto result = host_.EditEffect({effect.name, effect.steps, DisplayTextSet::kSegmentEffect});
  if (!result)
    return;
  effect = EffectFromEditResult(*result);
  Publish();
}

void SegmentEffectList::RemoveSelected() {
  if (!selected_)
    return;
  // The selection stays at the same index, which is now the next entry, or moves to the new last
  // entry. For example, 3 entries with index 2 selected leave 2 entries with index 1 selected.
  list_.effects.erase(list_.effects.begin() + static_cast<std::ptrdiff_t>(*selected_));
  if (list_.effects.empty())
    selected_.reset();
  else
    selected_ = std::min(*selected_, list_.effects.size() - 1);
  Publish();
}

std::vector<std::string> SegmentEffectList::FolderFiles() const {
  std::vector<std::string> names;
  // With the error_code overloads, a missing folder gives an empty list instead of an exception.
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(workspace_.Folder(kEffectFolder), error)) {
    if (entry.is_regular_file(error))
      names.push_back(entry.path().filename().string());
  }
  // The names are sorted by plain string comparison, so letter case affects the order.
  std::sort(names.begin(), names.end());
  return names;
}

// The entry is named after the file exactly as given. A file that cannot be read only shows its
// message.
void SegmentEffectList::AddFromFile(const std::string& name) {
  Effect effect{name, {}};
  if (const Status read = EffectFileRead(workspace_.File(kEffectFolder, name), effect.steps);
      !read) {
    host_.ShowMessage(read.error());
    return;
  }
  const auto same = std::find_if(list_.effects.begin(), list_.effects.end(),
                                 [&](const Effect& e) { return EqualsIgnoringCase(e.name, name); });
  if (same != list_.effects.end()) {
    // Declining keeps the old entry. Accepting erases it and appends the new one at the end, and
    // the selection is dropped if it now points past the list.
    if (host_.AskQuestion(kEffectFileReplaceQuestion) != DialogAnswer::kYes)
      return;
    list_.effects.erase(same);
    if (selected_ && *selected_ >= list_.effects.size())
      selected_.reset();
  }
  list_.effects.push_back(std::move(effect));
  Publish();
}

// The editor's result is discarded, so the segment's list does not change.
void SegmentEffectList::NewEffect() {
  (void)host_.EditEffect({});
}

// Opens the editor on the file's steps; the result is discarded and the list is not touched.
void SegmentEffectList::EditFile(const std::string& name) {
  std::vector<EffectStep> steps;
  if (const Status read = EffectFileRead(workspace_.File(kEffectFolder, name), steps); !read) {
    host_.ShowMessage(read.error());
    return;
  }
  (void)host_.EditEffect({name, std::move(steps), DisplayTextSet::kEffectFile});
}

void SegmentEffectList::RemoveFile(const std::string& name) {
  std::error_code error;
  // Removing a file that does not exist is not an error for std::filesystem::remove, so no message
  // is shown.
  std::filesystem::remove(workspace_.File(kEffectFolder, name), error);
  if (error)
    host_.ShowMessage(error.message());
}

void SegmentEffectList::Publish() {
  // The list is set before the index so the index refers to the new list.
  live_.Set(list_);
  live_.Select(selected_ ? static_cast<int>(*selected_) : -1);
}

}  // namespace ravix
