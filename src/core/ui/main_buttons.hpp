#pragma once

#include <array>

namespace ravix {

// The buttons of the main window that open another window; other windows'
// menus ask for them by these ids.
enum class MainButton {
  kPictureEdit,
  kSegmentEdit,
  kShowEdit,
  kConverter,
  kQuickPlay,
  kTextPlay,
  kQuickPlay2,
  kSelectDevice,
};
inline constexpr int kMainButtonCount = 8;

// Every button caption, in the order the main window shows them.
inline constexpr std::array<const char*, kMainButtonCount> kMainButtonCaptions = {
    "Picture Edit", "Segment Edit", "Show Edit",   "Converter",
    "Quick Play",   "Text play",    "Quick Play2", "Select Device"};

}  // namespace ravix
