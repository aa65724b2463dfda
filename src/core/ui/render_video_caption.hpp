#pragma once

namespace ravix {

// The "File" menu item of the windows that render material to a video.
inline constexpr const char* kRenderVideoCaption = "Render video...";

}  // namespace ravix
