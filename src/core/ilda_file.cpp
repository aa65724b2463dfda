#include "core/ilda_file.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>

#include "core/nearest_colour.hpp"
#include "core/palette.hpp"

namespace ravix {
namespace {

constexpr std::uint8_t kStatusLastPoint = 0x80;
constexpr std::uint8_t kStatusBlanked = 0x40;
constexpr std::uint8_t kFormatRgbPalette = 2;
constexpr std::size_t kRawPaletteEntryBytes = 6;
constexpr std::size_t kRgbPaletteEntryBytes = 3;
constexpr char kMagic[4] = {'I', 'L', 'D', 'A'};
constexpr std::string_view kWrittenName = "IIIIIIII";
constexpr std::size_t kTextBytes = 8;

// Where a frame format keeps the fields of a point record.
struct RecordLayout {
  std::size_t bytes;
  bool hasZ;
  bool trueColour;

  std::size_t status() const { return hasZ ? 6 : 4; }
};

std::optional<RecordLayout> FrameLayout(std::uint8_t format) {
  switch (format) {
    case 0:
      return RecordLayout{8, true, false};
    case 1:
      return RecordLayout{6, false, false};
    case 4:
      return RecordLayout{10, true, true};
    case 5:
      return RecordLayout{8, false, true};
    default:
      return std::nullopt;
  }
}

bool IsMagic(std::span<const std::uint8_t> data, std::size_t p) {
  return data.size() - p >= sizeof kMagic && std::memcmp(data.data() + p, kMagic, 4) == 0;
}

// Reads header fields; bytes past the end of the data read as 0, so a short
// closing header reads as one.
class HeaderView {
 public:
  HeaderView(std::span<const std::uint8_t> data, std::size_t start) : data_(data), start_(start) {}

  std::uint8_t Byte(std::size_t offset) const {
    const std::size_t at = start_ + offset;
    return at < data_.size() ? data_[at] : 0;
  }
  std::uint16_t Word(std::size_t offset) const {
    return static_cast<std::uint16_t>((Byte(offset) << 8) | Byte(offset + 1));
  }
  std::string Text(std::size_t offset) const {
    std::string text;
    for (std::size_t i = 0; i < kTextBytes; ++i) {
      const std::uint8_t c = Byte(offset + i);
      if (c == 0)
        break;
      text.push_back(static_cast<char>(c));
    }
    return text;
  }
  IldaSectionHeader Section() const {
    return IldaSectionHeader{Text(8), Text(16), Word(24), Word(26), Word(28), Byte(30), Byte(31)};
  }

 private:
  std::span<const std::uint8_t> data_;
  std::size_t start_;
};

// High byte of a big-endian coordinate as a signed value.
std::int32_t Coordinate(const std::uint8_t* high) {
  return static_cast<std::int8_t>(*high);
}

// The colours the indexes of format 0 and 1 frames stand for.
class IndexedColours {
 public:
  explicit IndexedColours(IldaColours mode) : mode_(mode) {}

  // A format-2 palette: the frames after it index its colours.
  void UseFilePalette(const TILDAcolorplatte& palette) {
    filePalette_.clear();
    for (const auto& entry : palette.entries)
      filePalette_.push_back((std::uint32_t{entry[0]} << 16) | (entry[1] << 8) | entry[2]);
  }

  // Gives each point the palette index nearest to the colour its index names,
  // unless the frame's indexes are read as stored. Indexes beyond the palette
  // in use name no colour and become black.
  void Map(TILDAframe& frame, NearestColourCache& nearest) const {
    if (!Maps(frame.header))
      return;
    const std::span<const std::uint32_t> palette =
        filePalette_.empty() ? IldaStandardPalette() : std::span(filePalette_);
    std::array<std::uint8_t, 256> index{};
    for (std::size_t i = 0; i < std::min(palette.size(), index.size()); ++i) {
      const std::uint32_t rgb = palette[i];
      index[i] = nearest.Index(static_cast<std::uint8_t>(rgb >> 16),
                               static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb));
    }
    for (LaserPoint& point : frame.points)
      point.colour = index[point.colour];
  }

 private:
  // Auto reads the frames of Ravix's own writer as stored.
  bool Maps(const IldaSectionHeader& header) const {
    if (mode_ == IldaColours::kAuto)
      return header.name != kWrittenName || header.company != kWrittenName;
    return mode_ == IldaColours::kStandard;
  }

  IldaColours mode_;
  std::vector<std::uint32_t> filePalette_;
};

// A frame also ends after its stated count of records when a header or the
// end of the data follows there, even without a last-point bit.
bool EndsAtCount(std::span<const std::uint8_t> data, std::size_t p) {
  return p == data.size() || IsMagic(data, p);
}

// Reads point records from `p` until the last-point bit, or the count's end
// before a header; returns the position after.
std::size_t ReadFramePoints(std::span<const std::uint8_t> data, std::size_t p,
                            const RecordLayout& layout, std::size_t statedCount, TILDAframe& frame,
                            NearestColourCache& nearest, bool& truncated) {
  const std::size_t s = layout.status();
  frame.points.reserve(std::min(statedCount, (data.size() - p) / layout.bytes));
  for (std::size_t read = 0;; ++read) {
    if (read == statedCount && EndsAtCount(data, p))
      return p;
    if (data.size() - p < layout.bytes) {
      truncated = true;
      return data.size();
    }
    const std::uint8_t* record = data.data() + p;
    const std::uint8_t status = record[s];
    LaserPoint point;
    point.x = Coordinate(record);
    point.y = Coordinate(record + 2);
    point.z = layout.hasZ ? Coordinate(record + 4) : 0;
    point.colour = layout.trueColour ? nearest.Index(record[s + 3], record[s + 2], record[s + 1])
                                     : record[s + 1];
    point.state = kStateNormal;
    point.blanked = (status & kStatusBlanked) ? 1 : 0;
    frame.points.push_back(point);
    p += layout.bytes;
    if (status & kStatusLastPoint)
      return p;
  }
}

// Format 2 holds red, green, blue per entry, kept in the first three bytes of
// an entry; every other palette format is kept raw, 6 bytes per entry.
std::size_t ReadPaletteEntries(std::span<const std::uint8_t> data, std::size_t p,
                               std::uint8_t format, TILDAcolorplatte& palette, bool& truncated) {
  const std::size_t entryBytes =
      format == kFormatRgbPalette ? kRgbPaletteEntryBytes : kRawPaletteEntryBytes;
  const std::size_t wanted = static_cast<std::size_t>(palette.header.recordCount);
  const std::size_t available = (data.size() - p) / entryBytes;
  const std::size_t count = std::min(wanted, available);
  palette.entries.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::memcpy(palette.entries[i].data(), data.data() + p, entryBytes);
    p += entryBytes;
  }
  if (count < wanted) {
    truncated = true;
    return data.size();
  }
  return p;
}

void PutWord(std::uint8_t* at, std::size_t value) {
  at[0] = static_cast<std::uint8_t>(value >> 8);
  at[1] = static_cast<std::uint8_t>(value);
}

// Up to 8 characters, the rest zero.
void PutText(std::uint8_t* at, std::string_view text) {
  std::copy_n(text.begin(), std::min(text.size(), kTextBytes), at);
}

std::uint8_t ClampedHighByte(std::int32_t value) {
  return static_cast<std::uint8_t>(static_cast<std::int8_t>(std::clamp(value, -128, 127)));
}

// What a writer puts in its headers and records.
struct WriterLayout {
  std::uint8_t format;
  std::size_t recordBytes;
  std::size_t closingBytes;
  std::string_view company;
  // The frames' own names; otherwise every header is named "IIIIIIII".
  bool namesFrames;
};

WriterLayout LayoutOf(IldaFormat format) {
  if (format == IldaFormat::kTrueColour)
    return {5, 8, kIldaHeaderBytes, kIldaTrueColourCompany, true};
  return {0, 8, kIldaClosingSectionBytes, kWrittenName, false};
}

// The header fields up to the record count, where format 0's closing header ends.
void PutHeaderStart(std::uint8_t* at, const WriterLayout& layout, std::string_view frameName,
                    std::size_t records) {
  std::memcpy(at, kMagic, 4);
  at[7] = layout.format;
  PutText(at + 8, layout.namesFrames ? frameName : kWrittenName);
  PutText(at + 16, layout.company);
  PutWord(at + 24, records);
}

// The points written for a frame: a frame without points gets one blanked
// point at the centre, so that its header does not read as the end of the file.
std::span<const LaserPoint> WrittenPoints(const TILDAframe& frame) {
  static constexpr LaserPoint kCentreBlank{0, 0, 0, kColourBlack, kStateNormal, 1};
  if (frame.points.empty())
    return std::span(&kCentreBlank, 1);
  return frame.points;
}

void PutRecord(std::uint8_t* at, const LaserPoint& point, bool last, IldaFormat format) {
  const auto status = static_cast<std::uint8_t>((point.blanked ? kStatusBlanked : 0) |
                                                (last ? kStatusLastPoint : 0));
  at[0] = ClampedHighByte(point.x);
  at[2] = ClampedHighByte(point.y);
  if (format == IldaFormat::kTrueColour) {
    const PackedColour colour = PaletteColour(point.colour);
    at[4] = status;
    at[5] = BlueOf(colour);
    at[6] = GreenOf(colour);
    at[7] = RedOf(colour);
  } else {
    at[6] = status;
    at[7] = point.colour;
  }
}

// Keeps every section in an image.
class ImageSink final : public IldaSectionSink {
 public:
  explicit ImageSink(TILDAimage& image) : image_(image) {
    image_.frames.clear();
    image_.palettes.clear();
  }
  void Frame(TILDAframe&& frame) override { image_.frames.push_back(std::move(frame)); }
  void Palette(TILDAcolorplatte&& palette) override {
    image_.palettes.push_back(std::move(palette));
  }

 private:
  TILDAimage& image_;
};

}  // namespace

IldaReadResult IldaParse(std::span<const std::uint8_t> data, IldaSectionSink& sink,
                         IldaColours colours, const ProgressReport& progress) {
  IldaReadResult result;
  NearestColourCache nearest;
  IndexedColours indexed(colours);
  std::size_t p = 0;
  // One frame, its points' room kept from frame to frame unless the sink
  // takes them.
  TILDAframe frame;
  while (p < data.size()) {
    ReportProgress(progress, p, data.size());
    if (!IsMagic(data, p)) {
      result.messages.emplace_back(kIldaReadError);
      break;
    }
    const HeaderView header(data, p);
    const std::uint8_t format = header.Byte(7);
    const std::uint16_t records = header.Word(24);
    const std::optional<RecordLayout> layout = FrameLayout(format);
    if (layout && records == 0)
      break;  // closing header, of any length
    if (data.size() - p < kIldaHeaderBytes) {
      result.truncated = true;
      break;
    }
    if (layout) {
      frame.points.clear();
      frame.header = header.Section();
      p = ReadFramePoints(data, p + kIldaHeaderBytes, *layout, records, frame, nearest,
                          result.truncated);
      if (!layout->trueColour)
        indexed.Map(frame, nearest);
      sink.Frame(std::move(frame));
    } else {
      TILDAcolorplatte palette;
      palette.header = header.Section();
      p = ReadPaletteEntries(data, p + kIldaHeaderBytes, format, palette, result.truncated);
      if (format == kFormatRgbPalette)
        indexed.UseFilePalette(palette);
      sink.Palette(std::move(palette));
    }
  }
  ReportProgress(progress, data.size(), data.size());
  return result;
}

IldaReadResult IldaParse(std::span<const std::uint8_t> data, TILDAimage& image, IldaColours colours,
                         const ProgressReport& progress) {
  ImageSink sink(image);
  return IldaParse(data, sink, colours, progress);
}

IldaReadResult IldaFileRead(const std::filesystem::path& path, IldaSectionSink& sink,
                            IldaColours colours, const ProgressReport& progress) {
  std::string error;
  const auto bytes = ReadWholeFile(path, &error);
  if (!bytes) {
    IldaReadResult result;
    result.fileStatus = Status::Failure(error);
    return result;
  }
  return IldaParse(*bytes, sink, colours, progress);
}

IldaReadResult IldaFileRead(const std::filesystem::path& path, TILDAimage& image,
                            IldaColours colours, const ProgressReport& progress) {
  ImageSink sink(image);
  return IldaFileRead(path, sink, colours, progress);
}

Status IldaFileEncode(const TILDAimage& image, Bytes& out, IldaFormat format) {
  const WriterLayout layout = LayoutOf(format);
  const std::size_t frameCount = image.frames.size();
  if (frameCount > kIldaMaxRecords) {
    return Status::Failure("an ILDA file holds at most 65535 frames");
  }
  std::size_t size = layout.closingBytes;
  for (std::size_t i = 0; i < frameCount; ++i) {
    const std::size_t points = WrittenPoints(image.frames[i]).size();
    if (points > kIldaMaxRecords) {
      return Status::Failure("frame " + std::to_string(i + 1) +
                             " has more than 65535 points, more than an ILDA frame holds");
    }
    size += kIldaHeaderBytes + layout.recordBytes * points;
  }
  out.assign(size, 0);
  std::uint8_t* at = out.data();
  for (std::size_t i = 0; i < frameCount; ++i) {
    const std::span<const LaserPoint> points = WrittenPoints(image.frames[i]);
    PutHeaderStart(at, layout, image.frames[i].header.name, points.size());
    PutWord(at + 26, i);
    PutWord(at + 28, frameCount);
    at += kIldaHeaderBytes;
    for (std::size_t k = 0; k < points.size(); ++k) {
      PutRecord(at, points[k], k + 1 == points.size(), format);
      at += layout.recordBytes;
    }
  }
  PutHeaderStart(at, layout, {}, 0);
  if (layout.closingBytes == kIldaHeaderBytes)
    PutWord(at + 28, frameCount);
  return {};
}

Status IldaFileWrite(const std::filesystem::path& path, const TILDAimage& image,
                     IldaFormat format) {
  Bytes bytes;
  if (Status status = IldaFileEncode(image, bytes, format); !status)
    return status;
  return WriteFileAtomically(path, bytes);
}

void DrawingToIldaFrame(const Drawing& drawing, TILDAframe& frame) {
  frame.points.clear();
  frame.points.reserve(PointCount(drawing));
  for (const auto& object : drawing) {
    for (const auto& point : object)
      frame.points.push_back(DrawingToIldaPoint(point));
  }
}

}  // namespace ravix
