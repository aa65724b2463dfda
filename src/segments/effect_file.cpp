/*
 * Reads and writes effect files as text lines. The first line is the name marker, the effect name
 * and the extension; each further line is one step. Writing joins the lines with CR LF and
 * replaces the file atomically. Reading splits the file into lines and drops the first one, so the
 * stored name is never read back.
 */
#include "segments/effect_file.hpp"

#include "core/byte_file.hpp"
#include "core/text_lines.hpp"
#include "segments/effect_list.hpp"

namespace ravix {

std::vector<std::string> EffectFileToLines(std::string_view name,
                                           std::span<const EffectStep> steps) {
  std::vector<std::string> lines;
  lines.reserve(1 + steps.size());
  std::string& first = lines.emplace_back(kEffectNameMarker);
  first += name;
  first += kEffectFileExtension;
  lines.insert(lines.end(), steps.begin(), steps.end());
  return lines;
}

Status EffectFileWrite(const Workspace& workspace, std::string_view name,
                       std::span<const EffectStep> steps) {
  // The path is the effect folder plus the name and the extension. The name also goes into the
  // file's first line.
  return EffectFileWriteAt(workspace.File(kEffectFolder, std::string(name) + kEffectFileExtension),
                           name, steps);
}

Status EffectFileWriteAt(const std::filesystem::path& path, std::string_view name,
                         std::span<const EffectStep> steps) {
  return WriteFileAtomically(path, JoinLinesCrLf(EffectFileToLines(name, steps)));
}

std::vector<EffectStep> EffectFileFromLines(std::span<const std::string> lines) {
  // An empty file gives no steps. Otherwise the first line, the name line, is skipped without
  // being checked.
  if (lines.empty())
    return {};
  return {lines.begin() + 1, lines.end()};
}

Status EffectFileRead(const std::filesystem::path& path, std::vector<EffectStep>& steps) {
  // Cleared first, so a failed read leaves `steps` empty rather than holding its earlier contents.
  steps.clear();
  std::string error;
  const auto bytes = ReadWholeFile(path, &error);
  if (!bytes)
    return Status::Failure(error);
  steps = EffectFileFromLines(SplitLines(*bytes));
  return {};
}

}  // namespace ravix
