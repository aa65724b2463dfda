#pragma once

#include <filesystem>
#include <vector>

#include "core/section_record.hpp"
#include "core/status.hpp"
#include "segments/effect_list.hpp"

namespace ravix {

// A segment file as its players take it: the rows and the file's own effect list.
struct SegmentMaterial {
  std::vector<TSectionRecord> rows;
  EffectList effects;
  // The file itself could not be read; rows and effects are then empty.
  Status fileStatus;
  // A malformed item stopped the rows before it (see SegmentFileFromLines);
  // the effect list is read all the same.
  Status rowsStatus;

  // The file's failure, else the rows' one.
  const Status& status() const { return fileStatus ? rowsStatus : fileStatus; }
};

// Reads the file once for both its rows and its effect list.
SegmentMaterial ReadSegmentWithEffects(const std::filesystem::path& path);

}  // namespace ravix
