#pragma once

#include <cstddef>
#include <functional>

namespace ravix {

// Long work tells how far it has got: `done` of `total` steps, called with
// done == total when it ends.
using ProgressReport = std::function<void(std::size_t done, std::size_t total)>;

// Calls `progress` when there is one.
inline void ReportProgress(const ProgressReport& progress, std::size_t done, std::size_t total) {
  if (progress)
    progress(done, total);
}

}  // namespace ravix
