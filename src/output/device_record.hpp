#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ravix {

// What a controller takes in one bulk write: a control message, a wake-up,
// or a frame of device records.
inline constexpr std::size_t kControlMessageBytes = 2;  // blank delay, scan rate code
inline constexpr std::size_t kWakeBytes = 1;

// One point as the controller takes it.
struct DeviceRecord {
  std::uint8_t colourBits;  // 0 dark; else 1 + 2 blue + 4 green + 8 red
  std::uint8_t flags;       // bit 0 blanked, bit 1 point kind z > 1
  std::uint8_t x;
  std::uint8_t y;
  friend bool operator==(const DeviceRecord&, const DeviceRecord&) = default;
};

inline constexpr std::size_t kDeviceRecordBytes = 4;
inline constexpr std::uint8_t kDeviceFlagBlanked = 1;

// Appends the record's four bytes to a frame being built.
inline void AppendRecord(std::vector<std::uint8_t>& frame, const DeviceRecord& record) {
  const std::size_t at = frame.size();
  frame.resize(at + kDeviceRecordBytes);
  std::uint8_t* bytes = frame.data() + at;
  bytes[0] = record.colourBits;
  bytes[1] = record.flags;
  bytes[2] = record.x;
  bytes[3] = record.y;
}

}  // namespace ravix
