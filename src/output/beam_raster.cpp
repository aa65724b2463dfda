/*
 * Rasterises beam segments into a square float RGB light buffer and then turns it into 8-bit RGB
 * with a blurred glow added. The calls go Clear, Draw for each segment, then Finish. Draw records
 * the bounding box of every lit pixel, so Clear, the blur passes and the final write touch only
 * that box, widened by the glow. All buffers are sized once in the constructor from the raster's
 * side; pass_ and glow_ are ping-pong buffers for the blur, and columnSums_ holds the running
 * column sums.
 */
#include "output/beam_raster.hpp"

#include <algorithm>
#include <cmath>

namespace ravix {
namespace {

constexpr int kChannels = 3;
// Segment coordinates span 256 units across a tile; with a 512-pixel tile the scale is 2, so x =
// 10 maps to tile.x + (10 + 0.5) * 2 = tile.x + 21.
constexpr float kViewSpan = 256.0f;
// How strong the halo is against the line itself.
constexpr float kGlowStrength = 2.5f;

struct Rgb {
  float r, g, b;
};

// Red sits in the low byte, then green, then blue: 0x0000FF is full red and 0xFF0000 is full blue.
Rgb Channels(PackedColour colour) {
  return Rgb{static_cast<float>(colour & 0xFF) / 255.0f,
             static_cast<float>((colour >> 8) & 0xFF) / 255.0f,
             static_cast<float>((colour >> 16) & 0xFF) / 255.0f};
}

}  // namespace

// Line half-width grows with the raster, size / 720 but at least 0.5 (720 gives 1.0, 256 gives
// 0.5); the glow radius is size / 180 but at least 1 (720 gives 4, 100 gives 1).
BeamRaster::BeamRaster(int size)
    : size_(size),
      halfWidth_(std::max(0.5f, static_cast<float>(size) / 720.0f)),
      glowRadius_(std::max(1, size / 180)),
      light_(static_cast<std::size_t>(size) * size * kChannels),
      glow_(light_.size()),
      pass_(light_.size()),
      columnSums_(static_cast<std::size_t>(size) * kChannels) {}

// Only the lit box is zeroed. pass_ and glow_ need no clearing, because Finish writes each cell of
// its region before reading it.
void BeamRaster::Clear() {
  if (lit_) {
    const Region& r = litRegion_;
    for (int row = r.top; row <= r.bottom; ++row) {
      float* first = &light_[(static_cast<std::size_t>(row) * size_ + r.left) * kChannels];
      std::fill(first, first + static_cast<std::size_t>(r.right - r.left + 1) * kChannels, 0.0f);
    }
  }
  lit_ = false;
}

void BeamRaster::Draw(const BeamSegment& segment, const PictureTile& tile) {
  // Zero intensity or colour 0 would add no light, so the segment is skipped without touching the
  // lit region.
  if (segment.intensity <= 0 || segment.colour == 0)
    return;
  const float scale = static_cast<float>(tile.size) / kViewSpan;
  const float x0 = static_cast<float>(tile.x) + (static_cast<float>(segment.x0) + 0.5f) * scale;
  const float y0 = static_cast<float>(tile.y) + (static_cast<float>(segment.y0) + 0.5f) * scale;
  const float x1 = static_cast<float>(tile.x) + (static_cast<float>(segment.x1) + 0.5f) * scale;
  const float y1 = static_cast<float>(tile.y) + (static_cast<float>(segment.y1) + 0.5f) * scale;
  const float dx = x1 - x0;
  const float dy = y1 - y0;
  const float lengthSquared = dx * dx + dy * dy;
  const float reach = halfWidth_ + 1.0f;  // the core and its anti-aliased edge
  const Rgb colour = Channels(segment.colour);
  // Rows are limited to the segment's vertical extent plus reach, clipped to the raster.
  const int rowFrom = std::max(0, static_cast<int>(std::floor(std::min(y0, y1) - reach)));
  const int rowTo = std::min(size_ - 1, static_cast<int>(std::ceil(std::max(y0, y1) + reach)));
  for (int row = rowFrom; row <= rowTo; ++row) {
    const float py = static_cast<float>(row) + 0.5f;
    // The stretch of the line within reach of this row, as a range of t.
    float tFrom = 0.0f;
    float tTo = 1.0f;
    // For a near-horizontal segment every row in range can reach the whole line, so t keeps 0..1.
    if (std::abs(dy) > 1e-6f) {
      const float ta = (py - reach - y0) / dy;
      const float tb = (py + reach - y0) / dy;
      // The t range whose points lie within reach of this row vertically; for y0 = 0, y1 = 10, row
      // centre 5.5 and reach 2, ta = 0.35 and tb = 0.75, which limits the columns scanned to that
      // part of the line.
      tFrom = std::max(0.0f, std::min(ta, tb));
      tTo = std::min(1.0f, std::max(ta, tb));
    }
    const float xa = x0 + dx * tFrom;
    const float xb = x0 + dx * tTo;
    const int columnFrom = std::max(0, static_cast<int>(std::floor(std::min(xa, xb) - reach)));
    const int columnTo = std::min(size_ - 1, static_cast<int>(std::ceil(std::max(xa, xb) + reach)));
    float* pixel = &light_[(static_cast<std::size_t>(row) * size_ + columnFrom) * kChannels];
    for (int column = columnFrom; column <= columnTo; ++column, pixel += kChannels) {
      const float px = static_cast<float>(column) + 0.5f;
      float t = 0.0f;
      // A zero-length segment keeps t = 0 and draws a round dot of the half-width.
      if (lengthSquared > 0)
        t = std::clamp(((px - x0) * dx + (py - y0) * dy) / lengthSquared, 0.0f, 1.0f);
      const float ex = px - (x0 + dx * t);
      const float ey = py - (y0 + dy * t);
      // Distance to the nearest point on the segment gives a one-pixel ramp: with half-width 1,
      // distance 0.5 gives full coverage, 1.0 gives 0.5 and 1.5 gives nothing.
      const float coverage =
          std::clamp(halfWidth_ + 0.5f - std::sqrt(ex * ex + ey * ey), 0.0f, 1.0f);
      if (coverage <= 0)
        continue;
      const float light = coverage * segment.intensity;
      // Taking the maximum rather than the sum keeps crossing or overlapping segments from
      // brightening where they meet.
      pixel[0] = std::max(pixel[0], light * colour.r);
      pixel[1] = std::max(pixel[1], light * colour.g);
      pixel[2] = std::max(pixel[2], light * colour.b);
      // The first lit pixel seeds the box, and each later one widens it.
      if (!lit_)
        litRegion_ = Region{column, row, column, row};
      lit_ = true;
      litRegion_.left = std::min(litRegion_.left, column);
      litRegion_.right = std::max(litRegion_.right, column);
      litRegion_.top = std::min(litRegion_.top, row);
      litRegion_.bottom = std::max(litRegion_.bottom, row);
    }
  }
}

// Horizontal box blur of width 2r + 1 inside the region. Pixels outside the region count as zero,
// yet the divisor stays 2r + 1, so the edges fade. The running sum starts over left..left+r, the
// window centred on the first column, then adds the column entering on the right and drops the one
// leaving on the left.
void BeamRaster::BlurRows(const std::vector<float>& in, std::vector<float>& out,
                          const Region& region) const {
  const int r = glowRadius_;
  const float norm = 1.0f / static_cast<float>(2 * r + 1);
  const std::size_t rowFloats = static_cast<std::size_t>(size_) * kChannels;
  for (int row = region.top; row <= region.bottom; ++row) {
    const float* src = &in[row * rowFloats];
    float* dst = &out[row * rowFloats];
    float sum[kChannels] = {0, 0, 0};
    for (int x = region.left; x <= std::min(region.left + r, region.right); ++x) {
      for (int c = 0; c < kChannels; ++c)
        sum[c] += src[x * kChannels + c];
    }
    for (int x = region.left; x <= region.right; ++x) {
      for (int c = 0; c < kChannels; ++c) {
        dst[x * kChannels + c] = sum[c] * norm;
        if (x + r + 1 <= region.right)
          sum[c] += src[(x + r + 1) * kChannels + c];
        if (x - r >= region.left)
          sum[c] -= src[(x - r) * kChannels + c];
      }
    }
  }
}

// The same box blur down the columns, walking whole rows and keeping one running sum per column
// and channel in columnSums_; only the region's span of that array is zeroed and used.
void BeamRaster::BlurColumns(const std::vector<float>& in, std::vector<float>& out,
                             const Region& region) {
  const int r = glowRadius_;
  const float norm = 1.0f / static_cast<float>(2 * r + 1);
  const std::size_t rowFloats = static_cast<std::size_t>(size_) * kChannels;
  const std::size_t from = static_cast<std::size_t>(region.left) * kChannels;
  const std::size_t to = static_cast<std::size_t>(region.right + 1) * kChannels;
  std::fill(columnSums_.begin() + static_cast<std::ptrdiff_t>(from),
            columnSums_.begin() + static_cast<std::ptrdiff_t>(to), 0.0f);
  for (int y = region.top; y <= std::min(region.top + r, region.bottom); ++y) {
    const float* src = &in[y * rowFloats];
    for (std::size_t i = from; i < to; ++i)
      columnSums_[i] += src[i];
  }
  for (int y = region.top; y <= region.bottom; ++y) {
    float* dst = &out[y * rowFloats];
    for (std::size_t i = from; i < to; ++i)
      dst[i] = columnSums_[i] * norm;
    if (y + r + 1 <= region.bottom) {
      const float* add = &in[(y + r + 1) * rowFloats];
      for (std::size_t i = from; i < to; ++i)
        columnSums_[i] += add[i];
    }
    if (y - r >= region.top) {
      const float* drop = &in[(y - r) * rowFloats];
      for (std::size_t i = from; i < to; ++i)
        columnSums_[i] -= drop[i];
    }
  }
}

void BeamRaster::Finish(std::span<std::uint8_t> rgb) {
  // Every byte is zeroed first, so an empty raster returns black, and everything outside the
  // widened region stays black.
  std::fill(rgb.begin(), rgb.end(), std::uint8_t{0});
  if (!lit_)
    return;
  // Two box passes each way: a soft, nearly Gaussian halo, which reaches
  // twice the radius beyond what is lit.
  const int reach = 2 * glowRadius_;
  // The lit box widened by twice the glow radius, clipped to the raster; outside it the light is
  // zero and two passes of radius r cannot carry the glow any further.
  const Region region{std::max(0, litRegion_.left - reach), std::max(0, litRegion_.top - reach),
                      std::min(size_ - 1, litRegion_.right + reach),
                      std::min(size_ - 1, litRegion_.bottom + reach)};
  // Light goes to pass_, then glow_, pass_ and glow_ again; light_ itself is left unchanged for
  // the sum below.
  BlurRows(light_, pass_, region);
  BlurColumns(pass_, glow_, region);
  BlurRows(glow_, pass_, region);
  BlurColumns(pass_, glow_, region);
  const std::size_t rowFloats = static_cast<std::size_t>(size_) * kChannels;
  for (int row = region.top; row <= region.bottom; ++row) {
    const std::size_t first = row * rowFloats + static_cast<std::size_t>(region.left) * kChannels;
    const std::size_t last =
        row * rowFloats + static_cast<std::size_t>(region.right + 1) * kChannels;
    // The bytes are laid out like light_: row-major, three per pixel; the size check stops at the
    // end of a shorter span.
    for (std::size_t i = first; i < last && i < rgb.size(); ++i) {
      // Glow is added 2.5 times over the line and the total clamped to 1: light 0.4 with glow 0.1
      // gives 0.65, and 0.65 * 255 + 0.5 = 166.25 is written as 166.
      const float value = std::clamp(light_[i] + kGlowStrength * glow_[i], 0.0f, 1.0f);
      rgb[i] = static_cast<std::uint8_t>(value * 255.0f + 0.5f);
    }
  }
}

}  // namespace ravix
