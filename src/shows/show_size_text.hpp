#pragma once

#include <cstdint>
#include <string>

namespace ravix {

// The "Show Edit" frame-list size label: from 1024 bytes the size in KB, above
// 1024 KB in MB, cut two digits after the decimal point ("1.00 MB", "1.5 KB";
// a whole value has no point: "2 KB"); below 1024 bytes "N Byte".
std::string ShowSizeText(std::uintmax_t bytes);

// The list's hint: the size text, then "(N Byte)" unless it is in bytes.
std::string ShowSizeHint(std::uintmax_t bytes);

}  // namespace ravix
