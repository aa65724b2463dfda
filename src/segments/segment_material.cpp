/*
 * Reads a segment file once and parses the same lines both as grid rows and as the file's own
 * effect list, keeping the two outcomes in separate statuses.
 */
#include "segments/segment_material.hpp"

#include <string>

#include "core/byte_file.hpp"
#include "core/text_lines.hpp"
#include "segments/segment_file.hpp"

namespace ravix {

SegmentMaterial ReadSegmentWithEffects(const std::filesystem::path& path) {
  SegmentMaterial material;
  std::string error;
  const auto bytes = ReadWholeFile(path, &error);
  if (!bytes) {
    material.fileStatus = Status::Failure(error);
    return material;
  }
  const std::vector<std::string> lines = SplitLines(*bytes);
  // A malformed row does not stop the effect list from being read on the next line.
  material.rowsStatus = SegmentFileFromLines(lines, material.rows);
  material.effects = EffectListRead(lines);
  return material;
}

}  // namespace ravix
