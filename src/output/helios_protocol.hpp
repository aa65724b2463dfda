#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "output/controller_point.hpp"

namespace ravix {

// The Helios USB DAC's identity in its device descriptor.
inline constexpr std::uint16_t kHeliosVendorId = 0x1209;
inline constexpr std::uint16_t kHeliosProductId = 0xE500;

inline constexpr std::size_t kHeliosMaxPoints = 4095;
inline constexpr std::uint32_t kHeliosMinRate = 7;
inline constexpr std::uint32_t kHeliosMaxRate = 65535;
inline constexpr std::size_t kHeliosPointBytes = 7;

// Frame flags: start without waiting for the playing frame to end; play the
// frame once instead of repeating it.
inline constexpr std::uint8_t kHeliosStartImmediately = 0x01;
inline constexpr std::uint8_t kHeliosPlayOnce = 0x02;

// A frame as the DAC takes it: at most kHeliosMaxPoints points in its 12-bit
// coordinates, scanned at a rate it supports.
struct HeliosFrame {
  std::vector<ControllerPoint> points;
  std::uint32_t pointsPerSecond = 0;
};

// The frame the DAC plays in the same time as `points` at `pointsPerSecond`:
// a longer frame is resampled to kHeliosMaxPoints points, and a count the
// firmware drops (count - 45 a multiple of 64) loses its last point, the rate
// lowered to match. The rate is kept within what the DAC supports.
HeliosFrame FitHeliosFrame(std::vector<ControllerPoint> points, std::uint32_t pointsPerSecond);

// The bulk transfer of a fitted frame: 7 bytes per point (12-bit x and y,
// 8-bit red, green, blue and intensity, the brightest of the three), then
// rate, point count and flags.
std::vector<std::uint8_t> HeliosFrameTransfer(const HeliosFrame& frame, std::uint8_t flags);

// Control commands as they go on the wire.
std::vector<std::uint8_t> HeliosStopCommand();
std::vector<std::uint8_t> HeliosStatusRequest();

// True when a reply to the status request says the DAC takes a new frame,
// false when it is busy; empty for any other reply.
std::optional<bool> ParseHeliosStatus(std::span<const std::uint8_t> reply);

}  // namespace ravix
