/*
 * Keeps a folder's drawing listing beside an ordered list of picked names, each with its own
 * preview read at scale 1. Picked names resolve in the drawing folder, both for their preview and
 * for PickedFiles.
 */
#include "drawing/drawing_list_picker.hpp"

#include "core/drawing_file.hpp"

namespace ravix {
namespace {

constexpr int kDrawingScale = 1;

}  // namespace

DrawingListPicker::DrawingListPicker(const std::filesystem::path& drawingFolder)
    : drawingFiles(drawingFolder, ".ddr") {
  PreviewFile();
}

void DrawingListPicker::SelectFile(std::size_t index) {
  drawingFiles.Select(index);
  PreviewFile();
}

void DrawingListPicker::SelectAdded(std::size_t index) {
  added.Select(index);
  PreviewAdded();
}

void DrawingListPicker::Refresh() {
  drawingFiles.Refresh();
  PreviewFile();
}

void DrawingListPicker::Add() {
  added.Append(drawingFiles.SelectedNames());
}

void DrawingListPicker::Insert() {
  added.InsertBlockAtCurrent(drawingFiles.SelectedNames());
}

void DrawingListPicker::Up() {
  added.MoveCurrentUp();
}

void DrawingListPicker::Down() {
  added.MoveCurrentDown();
}

void DrawingListPicker::Remove() {
  added.RemoveCurrent();
  PreviewAdded();
}

void DrawingListPicker::Clear() {
  added.Clear();
  // The list's preview is emptied too, since no entry is left to show.
  addedPreview_.clear();
}

std::vector<std::filesystem::path> DrawingListPicker::PickedFiles() const {
  // Each name resolves in the drawing listing's folder, and the picked order is kept.
  std::vector<std::filesystem::path> files;
  for (const std::string& name : added.entries())
    files.push_back(drawingFiles.PathOf(name));
  return files;
}

void DrawingListPicker::PreviewFile() {
  // The preview is emptied first, so a listing without a current file shows no stale drawing.
  filePreview_.clear();
  if (const auto name = drawingFiles.currentName())
    DrawingFileRead(drawingFiles.PathOf(*name), filePreview_, kDrawingScale);
}

void DrawingListPicker::PreviewAdded() {
  addedPreview_.clear();
  if (const auto name = added.currentName())
    DrawingFileRead(drawingFiles.PathOf(*name), addedPreview_, kDrawingScale);
}

}  // namespace ravix
