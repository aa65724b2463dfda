#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/workspace.hpp"
#include "segments/effect_list.hpp"
#include "segments/live_effect_list.hpp"
#include "segments/segment_edit_host.hpp"

namespace ravix {

inline constexpr const char* kEffectListFilter = "ecl|*.ecl";
inline constexpr const char* kEffectListReplaceQuestion = "Effect list have exists,Replace it?";
inline constexpr const char* kEffectFileReplaceQuestion = "Efffect list have exists,Replace it?";

// The segment's effect list ("Effect list(this Segment)") with its selected
// entry and the effect list file it was last loaded from or saved to, and the
// commands on it and on the "Effect" folder's files. Every change is published
// to the players' live list at once.
class SegmentEffectList {
 public:
  SegmentEffectList(const Workspace& workspace, SegmentEditHost& host, LiveEffectList& live);

  const EffectList& list() const { return list_; }
  const std::optional<std::size_t>& selected() const { return selected_; }
  const std::filesystem::path& path() const { return path_; }
  // The label beside the list: the file name of path().
  std::string label() const { return path_.filename().string(); }
  // The selected entry's name, or "null" with none.
  std::string SelectedNameOrNull() const;

  // A click in the list box; an index beyond the list selects nothing.
  void Select(std::optional<std::size_t> index);
  // Selects the entry named `name` (letter case ignored), or none.
  void SelectByName(const std::string& name);
  // The list of a segment file read.
  void Replace(EffectList list);

  // "Load default Effect list", "Open Effect list", "Save Effect list",
  // "Save as Effect List".
  void LoadDefault();
  void Open();
  void Save();
  void SaveAs();

  // The list box's pop-up: "new add effect", "edit effect", "remove effect".
  void NewAddEffect();
  void EditSelected();
  void RemoveSelected();

  // The "Effect" folder: its files by name, and its pop-up's "add effect",
  // "New effect", "edit effect" and "remove" on the file `name`.
  std::vector<std::string> FolderFiles() const;
  void AddFromFile(const std::string& name);
  void NewEffect();
  void EditFile(const std::string& name);
  void RemoveFile(const std::string& name);

 private:
  // The save dialog; with `overwritePrompt` it asks before replacing a file.
  std::optional<std::filesystem::path> ChooseSavePath(bool overwritePrompt) const;
  void WriteTo(const std::filesystem::path& path);
  void Append(Effect effect);
  void Publish();

  const Workspace& workspace_;
  SegmentEditHost& host_;
  LiveEffectList& live_;
  EffectList list_;
  std::optional<std::size_t> selected_;
  std::filesystem::path path_;
};

// The effect an "Effect Edit" result stands for: named by its file name field
// + ".ect".
Effect EffectFromEditResult(const EffectEditResult& result);

}  // namespace ravix
