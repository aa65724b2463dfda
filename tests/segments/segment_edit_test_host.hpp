/*
 * Test double for SegmentEditHost. A test fills the public queues with replies before it triggers
 * an editor action, then checks the public vectors for what the editor showed or asked. Each call
 * logs its input before it takes a reply, so a logged question may have received the default
 * reply. Replies come off the front of each queue in the order they were pushed.
 */
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "segments/segment_edit_host.hpp"

namespace ravix::testing {

// Records what the segment editor shows and asks; questions, boxes, dialogs
// and the other windows are answered from queues (No and cancel when empty).
class SegmentEditTestHost final : public SegmentEditHost {
 public:
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  DialogAnswer AskQuestion(const std::string& text) override {
    questions.push_back(text);
    // The question is logged before the queue is read, so questions answered by the default No
    // also appear in the log.
    return Take(answers).value_or(DialogAnswer::kNo);
  }
  std::optional<std::string> AskText(const std::string& caption, const std::string& prompt,
                                     const std::string&) override {
    // Only caption and prompt are logged, joined by ": "; the third argument is not recorded.
    questions.push_back(caption + ": " + prompt);
    return Take(texts);
  }
  std::optional<std::filesystem::path> ChooseFile(const FileDialogRequest& request) override {
    dialogs.push_back(request);
    return Take(files);
  }
  // Nothing is logged for a pick; only the queued reply matters.
  std::optional<PickedDrawingFiles> PickDrawings() override { return Take(picks); }
  std::optional<Drawing> EditDrawingPoints(const Drawing& points,
                                           const std::filesystem::path& path) override {
    editedPoints.push_back(points);
    editedPaths.push_back(path);
    return Take(pointEdits);
  }
  std::optional<EffectEditResult> EditEffect(const EffectEditRequest& request) override {
    effectRequests.push_back(request);
    return Take(effectEdits);
  }

  // Gives an empty string when nothing was shown, so a test can compare it without checking the
  // size first.
  std::string LastMessage() const { return messages.empty() ? "" : messages.back(); }

  std::vector<std::string> messages;
  std::vector<std::string> questions;
  std::vector<FileDialogRequest> dialogs;
  std::vector<Drawing> editedPoints;
  std::vector<std::filesystem::path> editedPaths;
  std::vector<EffectEditRequest> effectRequests;
  std::deque<DialogAnswer> answers;
  std::deque<std::string> texts;
  std::deque<std::filesystem::path> files;
  std::deque<PickedDrawingFiles> picks;
  std::deque<Drawing> pointEdits;
  std::deque<EffectEditResult> effectEdits;

 private:
  // Moves the front element out and pops it; an empty queue gives nullopt, which each caller
  // returns as is or turns into No.
  template <typename T>
  static std::optional<T> Take(std::deque<T>& queue) {
    if (queue.empty())
      return std::nullopt;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
  }
};

}  // namespace ravix::testing
