/*
 * Backs the Convert window: it keeps listings of the workspace's drawing, ILDA and frame list
 * folders, the convert and merge name lists, and the two previews. Each conversion resolves the
 * list names in the matching folder, writes through the core file functions, refreshes the
 * listings it changed and leaves a line in message through Report or Saved. A selection change
 * re-reads the preview it affects. The ILDA preview is read only while it is on, and each reload
 * restarts it at frame 0.
 */
#include "drawing/converter_model.hpp"

#include <system_error>
#include <vector>

#include "core/drawing_file.hpp"
#include "core/frame_list_file.hpp"
#include "core/ilda_file.hpp"
#include "core/ilda_settings.hpp"
#include "core/text_lines.hpp"
#include "drawing/converter.hpp"
#include "drawing/file_size_text.hpp"
#include "drawing/preview_drawing.hpp"

namespace ravix {
namespace {

constexpr int kDrawingScale = 1;
// The converter's "base" of a file name drops its last four characters.
constexpr std::size_t kExtensionLength = 4;
constexpr int kFrameNumberPointSize = 5;

bool FileExists(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// Resolves each name in the listing's folder and keeps the name list's order, so a conversion sees
// the files in the order the user arranged them.
std::vector<std::filesystem::path> PathsIn(const FileListModel& list, const NameListModel& names) {
  std::vector<std::filesystem::path> paths;
  paths.reserve(names.entries().size());
  for (const std::string& name : names.entries())
    paths.push_back(list.PathOf(name));
  return paths;
}

// Rebuilds the names that ExplodeFrameList wrote for frames 1 to count, so the convert list names
// exactly the files just made.
std::vector<std::string> ExplodedNames(const std::string& base, std::size_t count) {
  std::vector<std::string> names;
  names.reserve(count);
  for (std::size_t i = 1; i <= count; ++i)
    names.push_back(ExplodedDrawingFileName(base, i));
  return names;
}

std::string BaseName(const std::string& fileName) {
  // "Show.ild" gives "Show". A name of four characters or fewer gives an empty base, which
  // IldaToFrameList treats as nothing to do.
  return fileName.size() > kExtensionLength ? fileName.substr(0, fileName.size() - kExtensionLength)
                                            : std::string();
}

std::string DrawingFilesText(std::size_t count) {
  return std::to_string(count) + " drawing files";
}

}  // namespace

std::string WithExtension(std::string_view name, std::string_view extension) {
  std::string result(name);
  // Compares the name's tail without regard to case: "show.ILD" with ".ild" stays as it is, "show"
  // becomes "show.ild", and a name shorter than the extension always gets it appended.
  if (name.size() < extension.size() ||
      !EqualsIgnoringCase(name.substr(name.size() - extension.size()), extension)) {
    result += extension;
  }
  return result;
}

ConverterModel::ConverterModel(const Workspace& workspace)
    : drawingFiles(workspace.Folder(kDrawingFolder), ".ddr"),
      ildaFiles(workspace.Folder(kIldaFolder), ".ild"),
      frameLists(workspace.Folder(kFramesFolder), ".ilf") {
  if (const auto name = drawingFiles.currentName())
    PreviewDrawingFile(drawingFiles.PathOf(*name));
}

Status ConverterModel::Report(Status status) {
  // Only a failure changes message. The status is returned unchanged so that callers can write
  // return Report(x).
  if (!status)
    message = status.error();
  return status;
}

Status ConverterModel::Saved(const std::string& what, const std::string& readReport) {
  // Reader warnings come first: readReport "W" and what "a.ilf" give the message "W Saved a.ilf".
  message = (readReport.empty() ? "" : readReport + " ") + "Saved " + what;
  return {};
}

Status ConverterModel::ConvertListToIlda(const YesNoQuestion& ask) {
  const std::string_view typed = TrimBlanks(newIldaFileName);
  // An empty list or a blank name ends the command quietly with success. The name is trimmed
  // before the extension is added.
  if (convertList.empty() || typed.empty())
    return {};
  const std::string name = WithExtension(typed, ".ild");
  // The question is asked only when the target file exists. Answering No ends the command with
  // success and writes nothing.
  if (FileExists(ildaFiles.PathOf(name)) && !ask(kImageExistsQuestion))
    return {};
  const TILDAimage image = DrawingListToIldaImage(PathsIn(drawingFiles, convertList), progress);
  if (Status status = IldaFileWrite(ildaFiles.PathOf(name), image, ildaFormat); !status)
    return Report(status);
  ShowNewIldaFile(name);
  return Saved(name);
}

Status ConverterModel::ConvertListToFrameList() {
  // A blank name is replaced in frameListName itself, so the box shows the name that was used.
  // Unlike the ILDA conversions, this one asks no overwrite question.
  if (TrimBlanks(frameListName).empty())
    frameListName = kEmptyFrameListName;
  const std::string name = WithExtension(TrimBlanks(frameListName), ".ilf");
  const FrameList frames = DrawingListToFrameList(PathsIn(drawingFiles, convertList), progress);
  const Status status = FrameListWrite(frameLists.PathOf(name), frames);
  // The listing is refreshed whether or not the write succeeded, so any file the write left behind
  // appears in it.
  frameLists.Refresh();
  return status ? Saved(name) : Report(status);
}

Status ConverterModel::IldaToFrameList(const YesNoQuestion& ask, FrameReductionModel& window,
                                       const ShowReductionWindow& showModal) {
  const auto ildaName = ildaFiles.currentName();
  if (!ildaName)
    return {};
  // When the selected file has vanished, the command only refreshes the listing.
  if (!FileExists(ildaFiles.PathOf(*ildaName))) {
    ildaFiles.Refresh();
    return {};
  }
  const std::string base = BaseName(*ildaName);
  if (base.empty())
    return {};
  const std::string listName = WithExtension(base, ".ilf");
  if (FileExists(frameLists.PathOf(listName)) && !ask(kFrameListExistsQuestion))
    return {};
  TILDAimage image;
  // Only a file-level failure aborts. The reader's other messages are kept in readReport and shown
  // in front of the result.
  const IldaReadResult read =
      IldaFileRead(ildaFiles.PathOf(*ildaName), image, ildaColours_, progress);
  if (!read.fileStatus)
    return Report(read.fileStatus);
  const std::string readReport = read.Report();
  if (image.frames.empty()) {
    message = (readReport.empty() ? "" : readReport + " ") + *ildaName + kNoFramesSavedText;
    return {};
  }
  window.Prepare(IldaImageToFrameList(image), listName);
  if (!showModal(window))
    return {};
  // The window writes its own result into the frame list folder. The listing is refreshed before
  // the status is checked, for the same reason as in ConvertListToFrameList.
  const Status written = window.WriteResult(frameLists.folder());
  frameLists.Refresh();
  if (!written)
    return Report(written);
  if (!window.createDrawingFiles)
    return Saved(listName, readReport);
  // The convert list is cleared before exploding and refilled only when the explosion fully
  // succeeds. A failed explosion therefore leaves it empty, while drawingFiles still lists the
  // files that were written.
  convertList.Clear();
  const Status exploded =
      ExplodeFrameList(window.resultFrames(), drawingFiles.folder() / base, progress);
  if (exploded)
    convertList.Append(ExplodedNames(base, window.resultFrames().size()));
  drawingFiles.Refresh();
  if (!exploded)
    return Report(exploded);
  return Saved(listName + ", " + DrawingFilesText(window.resultFrames().size()), readReport);
}

Status ConverterModel::ExplodeSelectedFrameList() {
  const auto listName = frameLists.currentName();
  if (!listName)
    return {};
  FrameList frames;
  // The frames come from the file on disk, not from the reduction window. Their names are appended
  // to the convert list rather than replacing it.
  FrameListRead(frameLists.PathOf(*listName), frames);
  const std::string base = BaseName(*listName);
  const Status exploded = ExplodeFrameList(frames, drawingFiles.folder() / base, progress);
  if (exploded)
    convertList.Append(ExplodedNames(base, frames.size()));
  drawingFiles.Refresh();
  return exploded ? Saved(DrawingFilesText(frames.size())) : Report(exploded);
}

Status ConverterModel::MergeIldaList(const YesNoQuestion& ask) {
  if (mergeList.empty() || mergedIldaFileName.empty())
    return {};
  const std::string name = WithExtension(mergedIldaFileName, ".ild");
  if (FileExists(ildaFiles.PathOf(name)) && !ask(kMergedIldaExistsQuestion))
    return {};
  // Frames follow the merge list's order and are coloured by the converter's current Colours
  // setting.
  const TILDAimage merged = MergeIldaFiles(PathsIn(ildaFiles, mergeList), ildaColours_, progress);
  if (Status status = IldaFileWrite(ildaFiles.PathOf(name), merged, ildaFormat); !status)
    return Report(status);
  ShowNewIldaFile(name);
  return Saved(name);
}

void ConverterModel::RefreshAll() {
  drawingFiles.Refresh();
  ildaFiles.Refresh();
  // The drawing preview is emptied before the re-read, so a selection whose file is gone shows
  // nothing.
  drawingPreview_.clear();
  if (const auto name = drawingFiles.currentName())
    PreviewDrawingFile(drawingFiles.PathOf(*name));
  ReloadIldaPreview();
}

void ConverterModel::SetIldaColours(IldaColours colours) {
  // Colours are applied when a file is read, so the preview image has to be read again.
  ildaColours_ = colours;
  ReloadIldaPreview();
}

void ConverterModel::LoadIldaSettings(const SettingsFile& settings) {
  ildaFormat = ReadIldaFormatSetting(settings);
  // Going through SetIldaColours makes a loaded setting reload the preview as well.
  SetIldaColours(ReadIldaColoursSetting(settings, kSettingConverterIldaColours));
}

void ConverterModel::SaveIldaSettings(SettingsFile& settings) const {
  settings.SetSettingsValue(kSettingConverterIldaColours, static_cast<std::int32_t>(ildaColours_));
  settings.SetSettingsValue(kSettingConverterIldaFormat, static_cast<std::int32_t>(ildaFormat));
}

void ConverterModel::SelectDrawingFile(std::size_t index) {
  drawingFiles.Select(index);
  if (const auto name = drawingFiles.currentName())
    PreviewDrawingFile(drawingFiles.PathOf(*name));
}

void ConverterModel::AddSelectedDrawings() {
  convertList.Append(drawingFiles.SelectedNames());
  PreviewConvertEntry();
}

void ConverterModel::InsertSelectedDrawings() {
  convertList.InsertEachAtCurrent(drawingFiles.SelectedNames());
  PreviewConvertEntry();
}

void ConverterModel::RemoveConvertEntry() {
  convertList.RemoveCurrent();
  PreviewConvertEntry();
}

void ConverterModel::SelectConvertEntry(std::size_t index) {
  convertList.Select(index);
  PreviewConvertEntry();
}

void ConverterModel::SelectIldaFile(std::size_t index) {
  ildaFiles.Select(index);
  ReloadIldaPreview();
}

void ConverterModel::SetIldaFolder(const std::filesystem::path& folder) {
  ildaFiles.SetFolder(folder);
  ReloadIldaPreview();
}

void ConverterModel::AddSelectedIldaFiles() {
  mergeList.Append(ildaFiles.SelectedNames());
}

void ConverterModel::InsertSelectedIldaFiles() {
  mergeList.InsertEachAtCurrent(ildaFiles.SelectedNames());
}

Status ConverterModel::DeleteCurrentDrawingFile() {
  const Status status = drawingFiles.DeleteCurrent();
  drawingPreview_.clear();
  if (const auto name = drawingFiles.currentName())
    PreviewDrawingFile(drawingFiles.PathOf(*name));
  return Report(status);
}

Status ConverterModel::DeleteCurrentIldaFile() {
  const Status status = ildaFiles.DeleteCurrent();
  ReloadIldaPreview();
  return Report(status);
}

void ConverterModel::FindDrawing(std::string_view answer) {
  // The answer is trimmed and gets ".ddr" unless it already ends in it, so typing "drawing1" finds
  // "drawing1.ddr".
  const std::string name = WithExtension(TrimBlanks(answer), ".ddr");
  if (!drawingFiles.SelectName(name)) {
    message = kDrawingNotFound;
    return;
  }
  PreviewDrawingFile(drawingFiles.PathOf(name));
}

void ConverterModel::FindIlda(std::string_view answer) {
  if (!ildaFiles.SelectName(WithExtension(answer, ".ild"))) {
    message = kIldaNotFound;
    return;
  }
  ReloadIldaPreview();
}

void ConverterModel::SetIldaPreview(bool on) {
  ildaPreviewOn_ = on;
  ReloadIldaPreview();
}

void ConverterModel::AdvanceIldaPreview() {
  if (!ildaPreviewOn_ || ildaPreviewImage_.frames.empty())
    return;
  // Wraps to the first frame: with 3 frames, frame 2 advances to 0.
  ildaPreviewFrame_ = (ildaPreviewFrame_ + 1) % ildaPreviewImage_.frames.size();
}

DrawingObject ConverterModel::ildaPreviewObject() const {
  DrawingObject object;
  if (!ildaPreviewOn_ || ildaPreviewFrame_ >= ildaPreviewImage_.frames.size())
    return object;
  for (const LaserPoint& point : ildaPreviewImage_.frames[ildaPreviewFrame_].points)
    object.push_back(IldaToDrawingPoint(point));
  return object;
}

void ConverterModel::DrawIldaPreview(Canvas& canvas) const {
  const DrawingObject object = ildaPreviewObject();
  DrawHalfScalePreview(canvas, {object});
  if (object.empty())
    return;
  canvas.SetPenColour(PaletteColour(kColourWhite));
  // The label counts from 1, so frame index 0 is drawn as "1". A frame without points gets no
  // label.
  canvas.Text(0, 0, std::to_string(ildaPreviewFrame_ + 1), kFrameNumberPointSize);
}

std::optional<std::uintmax_t> ConverterModel::SelectedIldaSize() const {
  const auto name = ildaFiles.currentName();
  if (!name)
    return std::nullopt;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(ildaFiles.PathOf(*name), error);
  if (error)
    return std::nullopt;
  return size;
}

std::string ConverterModel::selectedIldaSizeText() const {
  const auto size = SelectedIldaSize();
  return size ? FileSizeText(*size) : std::string();
}

std::string ConverterModel::selectedIldaSizeHint() const {
  const auto size = SelectedIldaSize();
  return size ? FileSizeHint(*size) : std::string();
}

void ConverterModel::PreviewDrawingFile(const std::filesystem::path& path) {
  DrawingFileRead(path, drawingPreview_, kDrawingScale);
}

void ConverterModel::PreviewConvertEntry() {
  // Convert list entries resolve in the drawing folder. The preview is emptied first, so an empty
  // list shows nothing.
  drawingPreview_.clear();
  if (const auto name = convertList.currentName())
    PreviewDrawingFile(drawingFiles.PathOf(*name));
}

void ConverterModel::ReloadIldaPreview() {
  // Resetting the image and the frame first means that a preview which is off, or has no
  // selection, shows nothing and restarts at frame 1.
  ildaPreviewImage_ = {};
  ildaPreviewFrame_ = 0;
  if (!ildaPreviewOn_)
    return;
  // Read aside: a preview tick while a large file is read finds no half-read image.
  if (const auto name = ildaFiles.currentName()) {
    TILDAimage image;
    const std::string report =
        IldaFileRead(ildaFiles.PathOf(*name), image, ildaColours_, progress).Report();
    ildaPreviewImage_ = std::move(image);
    if (!report.empty())
      message = report;
  }
}

void ConverterModel::ShowNewIldaFile(const std::string& name) {
  // The new file is not in the listing until it is refreshed, so the select by name has to come
  // after Refresh.
  ildaFiles.Refresh();
  ildaFiles.SelectName(name);
  ReloadIldaPreview();
}

}  // namespace ravix
