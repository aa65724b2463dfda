#include "core/wav_file.hpp"

#include <string_view>

namespace ravix {
namespace {

// Byte by byte: a range insert into the reserved vector draws a false
// overflow error from GCC 12 at -O3.
void PutText(Bytes& out, std::string_view text) {
  for (const char c : text)
    out.push_back(static_cast<std::uint8_t>(c));
}

void PutLittleEndian(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

Bytes MonoWavBytes(std::span<const std::int16_t> samples, std::uint32_t rate) {
  constexpr std::uint32_t kSampleBytes = 2;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * kSampleBytes);
  Bytes wav;
  wav.reserve(44 + dataBytes);
  PutText(wav, "RIFF");
  PutLittleEndian(wav, 36 + dataBytes, 4);
  PutText(wav, "WAVEfmt ");
  PutLittleEndian(wav, 16, 4);  // format chunk size
  PutLittleEndian(wav, 1, 2);   // PCM
  PutLittleEndian(wav, 1, 2);   // channels
  PutLittleEndian(wav, rate, 4);
  PutLittleEndian(wav, rate * kSampleBytes, 4);  // bytes a second
  PutLittleEndian(wav, kSampleBytes, 2);         // bytes a sample frame
  PutLittleEndian(wav, 16, 2);                   // bits a sample
  PutText(wav, "data");
  PutLittleEndian(wav, dataBytes, 4);
  for (const std::int16_t sample : samples)
    PutLittleEndian(wav, static_cast<std::uint16_t>(sample), 2);
  return wav;
}

}  // namespace ravix
