#pragma once

#include <cstdint>
#include <filesystem>

#include "core/status.hpp"

namespace ravix {

// The time an item gets when it is put on a track, in show clock ticks.
// A segment plays for the sum of its rows' times.
Status SegmentItemTime(const std::filesystem::path& file, std::int32_t& time);
// A frame list plays for its line count divided by 2 (its frame count).
Status FrameListItemTime(const std::filesystem::path& file, std::int32_t& time);

}  // namespace ravix
