/*
 * Builds the bytes the Helios DAC takes and reads its status reply, with no state of its own.
 * FitHeliosFrame brings a frame within the point limit and off the counts the firmware drops,
 * scaling the rate so a pass lasts as long. HeliosFrameTransfer packs a frame into seven bytes per
 * point with a five-byte trailer. The stop and status commands are two bytes each.
 */
#include "output/helios_protocol.hpp"

#include <algorithm>
#include <cmath>

namespace ravix {
namespace {

constexpr std::uint8_t kStopCode = 0x01;
constexpr std::uint8_t kStatusCode = 0x03;
constexpr std::uint8_t kStatusReplyCode = 0x83;

// The firmware drops frames of these point counts.
bool Dropped(std::size_t count) {
  // Example: 45, 109 and 173 are dropped; 44, 46 and anything under 45 are not.
  return count >= 45 && (count - 45) % 64 == 0;
}

// `count` points spread evenly over `points`, each taken as it is so that
// blanking stays exact.
std::vector<ControllerPoint> Resample(const std::vector<ControllerPoint>& points,
                                      std::size_t count) {
  std::vector<ControllerPoint> resampled;
  resampled.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    resampled.push_back(points[i * points.size() / count]);
  return resampled;
}

std::uint8_t Colour(std::uint16_t level) {
  // Keeps the high byte of a 16-bit level: 0xFFFF gives 0xFF, 0x00FF gives 0.
  return static_cast<std::uint8_t>(level >> 8);
}

std::uint16_t TwelveBits(std::int32_t value) {
  // Example: -5 becomes 0 and 5000 becomes 4095.
  return static_cast<std::uint16_t>(std::clamp(value, 0, 4095));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  // Low byte first: 30000 (0x7530) goes out as 0x30, 0x75.
  out.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}

}  // namespace

HeliosFrame FitHeliosFrame(std::vector<ControllerPoint> points, std::uint32_t pointsPerSecond) {
  double rate = pointsPerSecond;
  const std::size_t original = points.size();
  // Example: 8190 points at 30000 pps become 4095 points, and the rate becomes 15000 pps.
  if (points.size() > kHeliosMaxPoints)
    points = Resample(points, kHeliosMaxPoints);
  // Example: 109 points at 10000 pps become 108 points at round(10000 * 108 / 109) = 9908 pps.
  if (Dropped(points.size()))
    points.pop_back();
  // An empty frame keeps its rate, which also avoids dividing by an original count of zero.
  if (!points.empty())
    rate = rate * static_cast<double>(points.size()) / static_cast<double>(original);
  const auto fitted = static_cast<std::uint32_t>(std::lround(rate));
  // Clamped after rounding, so a rate that fell below 7 goes out as 7.
  return {std::move(points), std::clamp(fitted, kHeliosMinRate, kHeliosMaxRate)};
}

std::vector<std::uint8_t> HeliosFrameTransfer(const HeliosFrame& frame, std::uint8_t flags) {
  std::vector<std::uint8_t> out;
  out.reserve(frame.points.size() * kHeliosPointBytes + 5);
  for (const ControllerPoint& p : frame.points) {
    const std::uint16_t x = TwelveBits(p.x);
    const std::uint16_t y = TwelveBits(p.y);
    const std::uint8_t red = Colour(p.red);
    const std::uint8_t green = Colour(p.green);
    const std::uint8_t blue = Colour(p.blue);
    // Byte 1 holds the top 8 bits of x, byte 2 the low 4 bits of x and the top 4 of y, byte 3 the
    // low 8 of y. Example: x=0xABC, y=0x123 gives 0xAB, 0xC1, 0x23.
    out.push_back(static_cast<std::uint8_t>(x >> 4));
    out.push_back(static_cast<std::uint8_t>((x & 0x0F) << 4 | y >> 8));
    out.push_back(static_cast<std::uint8_t>(y & 0xFF));
    out.insert(out.end(), {red, green, blue, std::max({red, green, blue})});
  }
  // Clamped again because the frame passed in need not have come from FitHeliosFrame.
  PutU16(out, std::clamp(frame.pointsPerSecond, kHeliosMinRate, kHeliosMaxRate));
  PutU16(out, static_cast<std::uint32_t>(frame.points.size()));
  out.push_back(flags);
  return out;
}

std::vector<std::uint8_t> HeliosStopCommand() {
  return {kStopCode, 0};
}

std::vector<std::uint8_t> HeliosStatusRequest() {
  return {kStatusCode, 0};
}

std::optional<bool> ParseHeliosStatus(std::span<const std::uint8_t> reply) {
  // A reply too short or with another code gives nullopt; otherwise only a second byte of 1 means
  // ready.
  if (reply.size() < 2 || reply[0] != kStatusReplyCode)
    return std::nullopt;
  return reply[1] == 1;
}

}  // namespace ravix
