#pragma once

#include "core/laser_point.hpp"
#include "core/ui/preview_picture.hpp"

namespace ravix {

// A black half-scale drawing preview with its point count after
// `countCaption`, under object names of its own.
PreviewPicture AddHalfScalePreview(QVBoxLayout& layout, QWidget* parent, const char* countCaption,
                                   const char* pictureName, const char* countName);

// The preview shows `drawing` and its point count.
void ShowHalfScalePreview(const PreviewPicture& preview, const Drawing& drawing);

}  // namespace ravix
