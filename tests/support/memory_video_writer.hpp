/*
 * Stands in for a video writer: WriteFrame copies each frame's RGB bytes into frames in order, and
 * Finish only sets finished; both return a default Status.
 */
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "render/video_writer.hpp"

namespace ravix::testing {

// Keeps every frame written, in order.
class MemoryVideoWriter : public VideoWriter {
 public:
  Status WriteFrame(std::span<const std::uint8_t> rgb) override {
    frames.emplace_back(rgb.begin(), rgb.end());
    return {};
  }
  Status Finish() override {
    finished = true;
    return {};
  }

  std::vector<std::vector<std::uint8_t>> frames;
  bool finished = false;
};

}  // namespace ravix::testing
