#pragma once

#include <string_view>

#include "core/canvas.hpp"
#include "core/workspace.hpp"

namespace ravix {

// The side of a track grid's thumbnail cell.
inline constexpr int kShowThumbnailSize = 64;

// The thumbnail of a track item, at quarter scale on black: a frame list's
// first frame, a segment's first row's drawing. Any other name, a missing file
// and a file too short or faulty to give that drawing leave it black.
void DrawShowThumbnail(Canvas& canvas, const Workspace& workspace, std::string_view itemFile);

}  // namespace ravix
