#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/dialog_request.hpp"
#include "core/laser_point.hpp"
#include "segments/effect_display_text.hpp"
#include "segments/effect_step.hpp"

namespace ravix {

// What the drawing list picker hands back on "ok".
struct PickedDrawingFiles {
  std::vector<std::filesystem::path> files;
  // "Insert" checked; otherwise "Cover".
  bool insert = false;
};

// What the "Effect Edit" window is opened with. An empty field leaves that
// part of the window as it was left.
struct EffectEditRequest {
  std::optional<std::string> fileName;
  // The steps its list is filled with, each followed by its display text of
  // `displayTexts`.
  std::optional<std::vector<EffectStep>> steps;
  DisplayTextSet displayTexts = DisplayTextSet::kSegmentEffect;
};

// What the "Effect Edit" window holds when it closes with its OK result: its
// file name field and the steps its list stands for.
struct EffectEditResult {
  std::string fileName;
  std::vector<EffectStep> steps;
};

// The window side of the segment editor: its message line, boxes, dialogs and
// the modal round trips to the other windows, as plain data. The window
// implements it; tests answer without dialogs.
class SegmentEditHost {
 public:
  virtual ~SegmentEditHost() = default;
  // The "Message:" line now shows `text`.
  virtual void ShowMessage(const std::string& text) = 0;
  // A Yes/No question.
  virtual DialogAnswer AskQuestion(const std::string& text) = 0;
  // A text input box; empty when it is cancelled.
  virtual std::optional<std::string> AskText(const std::string& caption, const std::string& prompt,
                                             const std::string& initial) = 0;
  // A file dialog; empty when it is cancelled.
  virtual std::optional<std::filesystem::path> ChooseFile(const FileDialogRequest& request) = 0;
  // The drawing list picker, shown modally; empty unless closed with "ok".
  virtual std::optional<PickedDrawingFiles> PickDrawings() = 0;
  // The "Picture edit" window, shown modally on `points` (drawing space) as
  // the file `path`; the drawing it closes with on its "Yes" result, in
  // drawing space, otherwise empty.
  virtual std::optional<Drawing> EditDrawingPoints(const Drawing& points,
                                                   const std::filesystem::path& path) = 0;
  // The "Effect Edit" window, shown modally; its content on the OK result.
  virtual std::optional<EffectEditResult> EditEffect(const EffectEditRequest& request) = 0;
};

}  // namespace ravix
