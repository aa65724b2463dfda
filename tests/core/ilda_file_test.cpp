/*
 * Covers the ILDA reader and writer. IldaFileEncode writes a TILDAimage as indexed or true-colour
 * sections, and IldaParse and IldaFileRead rebuild one from bytes, reporting messages and a
 * truncated flag. DrawingToIldaFrame flattens a drawing's objects into one frame. Header builds a
 * 32-byte section header as files from other software carry it. The tests check exact byte layouts
 * and round trips, how a frame ends (last-point bit, record count, closing header), how
 * IldaColours maps colours, and that cut or corrupt data stops while keeping the frames read
 * before it.
 */
#include "core/ilda_file.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "core/palette.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::FixturePath;
using testing::TempFolder;

// The argument order is x, y, colour, blanked, z, while LaserPoint takes x, y, z, colour, then a
// field left 0, then blanked.
LaserPoint Ilda(int x, int y, int colour = 1, int blanked = 0, int z = 0) {
  return LaserPoint{
      x, y, z, static_cast<std::uint8_t>(colour), 0, static_cast<std::uint8_t>(blanked)};
}

TILDAframe FrameOf(std::vector<LaserPoint> points) {
  TILDAframe frame;
  frame.points = std::move(points);
  return frame;
}

// EXPECT rather than ASSERT, so a failed encode is recorded but the bytes are still returned.
Bytes Encode(const TILDAimage& image) {
  Bytes bytes;
  EXPECT_TRUE(IldaFileEncode(image, bytes));
  return bytes;
}

// A header as other software writes it.
Bytes Header(std::uint8_t format, std::uint16_t records, const char* name = "frame",
             std::uint16_t number = 0, std::uint16_t total = 1) {
  // Offsets: magic at 0..3, format at 7, name at 8..15 padded with zeros, company at 16..23. The
  // record count, frame number and total are big-endian at 24, 26 and 28, then the scanner head at
  // 30 and the reserved byte at 31.
  Bytes h(32, 0);
  std::memcpy(h.data(), "ILDA", 4);
  h[7] = format;
  std::memcpy(h.data() + 8, name, std::min<std::size_t>(8, std::strlen(name)));
  std::memcpy(h.data() + 16, "maker", 5);
  h[24] = records >> 8;
  h[25] = records & 0xFF;
  h[26] = number >> 8;
  h[27] = number & 0xFF;
  h[28] = total >> 8;
  h[29] = total & 0xFF;
  h[30] = 3;
  h[31] = 9;
  return h;
}

void Append(Bytes& to, const Bytes& more) {
  to.insert(to.end(), more.begin(), more.end());
}

TEST(IldaFile, WrittenLayoutOfTwoFrames) {
  TILDAimage image;
  image.frames = {
      FrameOf({Ilda(0, 0), Ilda(1, 1), Ilda(2, 2)}),
      FrameOf({Ilda(-129, 128, 5, 1), Ilda(0, 0), Ilda(0, 0), Ilda(0, 0), Ilda(127, -128, 7)})};
  image.frames[0].header.name = "ignored";
  const Bytes bytes = Encode(image);
  // 154 bytes = 32-byte header + 3 points of 8 bytes, + 32-byte header + 5 points of 8 bytes, + a
  // 26-byte closing section.
  ASSERT_EQ(bytes.size(), 154u);

  const Bytes firstHeader(bytes.begin(), bytes.begin() + 32);
  Bytes expected = {'I', 'L', 'D', 'A', 0, 0, 0, 0};
  // Name and company are both written as eight 'I's, whatever name the frame holds.
  Append(expected, Bytes(16, 'I'));
  Append(expected, Bytes{0, 3, 0, 0, 0, 2, 0, 0});
  EXPECT_EQ(firstHeader, expected);

  const std::uint8_t* second = bytes.data() + 32 + 24;
  EXPECT_EQ(second[27], 1);  // frame number
  EXPECT_EQ(second[29], 2);  // total frames
  const std::uint8_t* firstPoint = second + 32;
  // A coordinate goes in its high byte: -129 clamps to -128 and is written as 0x80 0x00, and 128
  // clamps to 127 as 0x7F 0x00. Status 0x40 marks the point blanked, followed by colour 5.
  EXPECT_EQ(Bytes(firstPoint, firstPoint + 8), (Bytes{0x80, 0, 0x7F, 0, 0, 0, 0x40, 5}));
  const std::uint8_t* lastPoint = second + 32 + 4 * 8;
  // Status 0x80 is the last-point bit, set only on the frame's final point.
  EXPECT_EQ(Bytes(lastPoint, lastPoint + 8), (Bytes{0x7F, 0, 0x80, 0, 0, 0, 0x80, 7}));

  Bytes closing = {'I', 'L', 'D', 'A', 0, 0, 0, 0};
  Append(closing, Bytes(16, 'I'));
  Append(closing, Bytes{0, 0});
  // The closing section is a header with record count 0, cut off right after the count field.
  EXPECT_EQ(Bytes(bytes.end() - 26, bytes.end()), closing);
}

TEST(IldaFile, RoundTripKeepsCoordinatesAndDropsZ) {
  TILDAframe frame;
  for (int v = -128; v <= 127; ++v)
    frame.points.push_back(Ilda(v, -v - 1, v & 0xFF, v & 1, 5));
  TILDAimage image;
  image.frames = {frame};

  TILDAimage back;
  const IldaReadResult result = IldaParse(Encode(image), back);
  EXPECT_TRUE(result.messages.empty());
  EXPECT_FALSE(result.truncated);
  ASSERT_EQ(back.frames.size(), 1u);
  EXPECT_EQ(back.frames[0].header.name, "IIIIIIII");
  EXPECT_EQ(back.frames[0].header.recordCount, 256);
  ASSERT_EQ(back.frames[0].points.size(), 256u);
  for (std::size_t i = 0; i < 256; ++i) {
    LaserPoint expected = frame.points[i];
    expected.z = 0;
    EXPECT_EQ(back.frames[0].points[i], expected);
  }
}

TEST(IldaFile, ClosingSectionAloneReadsAsNoFrames) {
  TILDAimage image;
  TILDAimage back;
  EXPECT_EQ(Encode(image).size(), 26u);
  // The image encodes to the closing section alone, and the parse must clear this earlier frame.
  back.frames = {FrameOf({Ilda(1, 1)})};  // replaced by the read
  EXPECT_TRUE(IldaParse(Encode(image), back).messages.empty());
  EXPECT_TRUE(back.frames.empty());
}

TEST(IldaFile, EmptyFramesAreOneBlankedCentrePointInBothFormats) {
  TILDAimage image;
  // The empty frame is written as one blanked point at the centre with colour 0 and count 1, in
  // both formats, and its neighbours keep their points.
  image.frames = {FrameOf({Ilda(1, 1)}), FrameOf({}), FrameOf({Ilda(2, 2)})};
  for (const IldaFormat format : {IldaFormat::kIndexed, IldaFormat::kTrueColour}) {
    Bytes bytes;
    ASSERT_TRUE(IldaFileEncode(image, bytes, format));
    TILDAimage back;
    const IldaReadResult result = IldaParse(bytes, back);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_FALSE(result.truncated);
    ASSERT_EQ(back.frames.size(), 3u);
    EXPECT_EQ(back.frames[1].header.recordCount, 1);
    EXPECT_EQ(back.frames[1].points, std::vector<LaserPoint>{Ilda(0, 0, 0, 1)});
    EXPECT_EQ(back.frames[2].points, std::vector<LaserPoint>{Ilda(2, 2)});
  }
}

TEST(IldaFile, ReadsFormatOneHeadersAndPalettes) {
  Bytes data = Header(3, 2, "colours", 0, 1);
  Append(data, Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  Append(data, Header(1, 2, "eightchr", 4, 10));
  Append(data, Bytes{0x12, 0x34, 0xFF, 0x00, 0x40, 6});  // x = 0x12, y = -1, blanked
  Append(data, Bytes{0x80, 0x00, 0x7F, 0xFF, 0x80, 7});  // last point
  Append(data, Header(3, 0));  // a palette of no entries does not end the file
  Append(data, Header(0, 1));
  Append(data, Bytes{0x00, 0xFF, 0x01, 0, 0xFF, 0, 0xC0, 3});

  TILDAimage image;
  const IldaReadResult result = IldaParse(data, image);
  EXPECT_TRUE(result.messages.empty());
  ASSERT_EQ(image.palettes.size(), 2u);
  EXPECT_EQ(image.palettes[0].header.name, "colours");
  EXPECT_EQ(image.palettes[0].header.company, "maker");
  EXPECT_EQ(image.palettes[0].header.recordCount, 2);
  // Format 3 entries take 6 bytes each, so the 12 bytes hold two entries and entry 1 is 7 to 12.
  EXPECT_EQ(image.palettes[0].entries[1], (TILDAcolorplatte::Entry{7, 8, 9, 10, 11, 12}));
  EXPECT_TRUE(image.palettes[1].entries.empty());

  ASSERT_EQ(image.frames.size(), 2u);
  const TILDAframe& f = image.frames[0];
  EXPECT_EQ(f.header.name, "eightchr");
  EXPECT_EQ(f.header.number, 4);
  EXPECT_EQ(f.header.total, 10);
  EXPECT_EQ(f.header.scannerHead, 3);
  EXPECT_EQ(f.header.reserved, 9);
  EXPECT_EQ(f.points, (std::vector<LaserPoint>{Ilda(0x12, -1, 6, 1), Ilda(-128, 127, 7)}));
  // The header's count does not bound a frame: only the last-point bit does.
  EXPECT_EQ(image.frames[1].points, (std::vector<LaserPoint>{Ilda(0, 1, 3, 1, -1)}));
}

TEST(IldaFile, ReadsTrueColourFramesWithNearestColours) {
  Bytes data = Header(4, 2, "three d");
  Append(data, Bytes{0x12, 0x34, 0xFF, 0x00, 0x05, 0x00, 0x40, 0x00, 0x00, 0xFF});  // red, blanked
  Append(data, Bytes{0x80, 0x00, 0x7F, 0xFF, 0xFB, 0x00, 0x80, 0xFF, 0xFF, 0xFF});  // white, last
  Append(data, Header(5, 3, "two d"));
  Append(data, Bytes{0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x60});  // 0x600000: tie, 140
  Append(data, Bytes{0x03, 0x00, 0x04, 0x00, 0x3F, 0xFF, 0x00, 0x00});  // blue, bits 0..5 set
  Append(data, Bytes{0x05, 0x00, 0x06, 0x00, 0xC0, 0x00, 0x00, 0x00});  // black, blanked, last

  // True-colour points carry no index, so both colour modes pick the nearest colour and must
  // agree.
  for (const IldaColours colours : {IldaColours::kStored, IldaColours::kStandard}) {
    TILDAimage image;
    const IldaReadResult result = IldaParse(data, image, colours);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_FALSE(result.truncated);  // a file without a closing header
    EXPECT_TRUE(image.palettes.empty());
    ASSERT_EQ(image.frames.size(), 2u);
    EXPECT_EQ(image.frames[0].header.name, "three d");
    EXPECT_EQ(image.frames[0].points,
              (std::vector<LaserPoint>{Ilda(0x12, -1, kColourRed, 1, 5),
                                       Ilda(-128, 127, kColourWhite, 0, -5)}));
    EXPECT_EQ(image.frames[1].points,
              (std::vector<LaserPoint>{Ilda(1, 2, 140), Ilda(3, 4, kColourBlue),
                                       Ilda(5, 6, kColourBlack, 1)}));
  }
}

TEST(IldaFile, AFrameEndsAtItsRecordCountBeforeAHeader) {
  Bytes data = Header(1, 2, "no bit");
  Append(data, Bytes{1, 0, 1, 0, 0, 3});
  // The frame stops at its count of 2 because a header follows, even without the last-point bit.
  Append(data, Bytes{2, 0, 2, 0, 0, 3});  // no last-point bit
  Append(data, Header(1, 1, "next"));
  Append(data, Bytes{3, 0, 3, 0, 0, 4});  // no bit either, and no closing header
  TILDAimage image;
  const IldaReadResult result = IldaParse(data, image);
  EXPECT_TRUE(result.messages.empty());
  EXPECT_FALSE(result.truncated);
  ASSERT_EQ(image.frames.size(), 2u);
  EXPECT_EQ(image.frames[0].points, (std::vector<LaserPoint>{Ilda(1, 1, 3), Ilda(2, 2, 3)}));
  EXPECT_EQ(image.frames[1].points, std::vector<LaserPoint>{Ilda(3, 3, 4)});

  // Past the count without a header there, only the last-point bit ends it.
  data = Header(1, 1);
  Append(data, Bytes{1, 0, 1, 0, 0, 3});
  Append(data, Bytes{2, 0, 2, 0, 0x80, 3});
  Append(data, Header(1, 0));
  // The result is ignored. Only the replaced frames of the reused image are checked.
  IldaParse(data, image);
  ASSERT_EQ(image.frames.size(), 1u);
  EXPECT_EQ(image.frames[0].points.size(), 2u);
}

TEST(IldaFile, AClosingHeaderOfAnyLengthEndsQuietly) {
  Bytes frame = Header(5, 1);
  Append(frame, Bytes{1, 0, 1, 0, 0x80, 0, 0, 0});
  for (const std::size_t length : {4u, 8u, 26u, 32u}) {
    Bytes data = frame;
    Bytes closing = Header(5, 0);
    // A closing header of only 4, 8, 26 or 32 bytes must still end the file without a message or
    // the truncated flag.
    closing.resize(length);
    Append(data, closing);
    TILDAimage image;
    const IldaReadResult result = IldaParse(data, image);
    EXPECT_TRUE(result.messages.empty()) << length;
    EXPECT_FALSE(result.truncated) << length;
    EXPECT_EQ(image.frames.size(), 1u) << length;
  }
}

// A format-2 palette of three colours, then a format-0 frame using indexes
// 0..3 of other software.
Bytes FileWithPalette(const char* name = "frame") {
  // The palette holds 3 RGB entries: 0x00FF00, 0xFFFFFF and 0x600000.
  Bytes data = Header(2, 3, "palette");
  Append(data, Bytes{0x00, 0xFF, 0x00, 0xFF, 0xFF, 0xFF, 0x60, 0x00, 0x00});
  Append(data, Header(0, 4, name));
  for (std::uint8_t index = 0; index < 4; ++index)
    Append(data,
           Bytes{index, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(index == 3 ? 0x80 : 0), index});
  return data;
}

std::vector<int> Colours(const TILDAframe& frame) {
  std::vector<int> colours;
  for (const LaserPoint& point : frame.points)
    colours.push_back(point.colour);
  return colours;
}

TEST(IldaFile, StandardColoursMapIndexesThroughTheFilePalette) {
  TILDAimage image;
  IldaParse(FileWithPalette(), image, IldaColours::kStandard);
  ASSERT_EQ(image.palettes.size(), 1u);
  EXPECT_EQ(image.palettes[0].entries[2], (TILDAcolorplatte::Entry{0x60, 0, 0, 0, 0, 0}));
  ASSERT_EQ(image.frames.size(), 1u);
  // green, white, the 0x600000 tie and an index beyond the palette.
  EXPECT_EQ(Colours(image.frames[0]), (std::vector<int>{kColourGreen, kColourWhite, 140, 0}));

  // kStored keeps the raw indexes. The reused image's frames are replaced.
  IldaParse(FileWithPalette(), image, IldaColours::kStored);
  EXPECT_EQ(Colours(image.frames[0]), (std::vector<int>{0, 1, 2, 3}));
}

TEST(IldaFile, StandardColoursUseIldasPaletteWithoutOneInTheFile) {
  Bytes data = Header(1, 5);
  for (const std::uint8_t index : {0, 16, 24, 40, 64})
    Append(data, Bytes{0, 0, 0, 0, static_cast<std::uint8_t>(index == 64 ? 0x80 : 0), index});
  TILDAimage image;
  IldaParse(data, image, IldaColours::kStandard);
  ASSERT_EQ(image.frames.size(), 1u);
  // red, yellow, green, blue; 64 is beyond the standard palette.
  EXPECT_EQ(Colours(image.frames[0]),
            (std::vector<int>{kColourRed, kColourYellow, kColourGreen, kColourBlue, 0}));
}

TEST(IldaFile, AutoColoursReadRavixFilesAsStored) {
  TILDAimage written;
  written.frames = {FrameOf({Ilda(0, 0, 0), Ilda(1, 1, 40)})};
  TILDAimage image;
  IldaParse(Encode(written), image, IldaColours::kAuto);
  EXPECT_EQ(Colours(image.frames[0]), (std::vector<int>{0, 40}));

  // kAuto keeps the indexes of a file this encoder wrote, but maps a file from other software
  // through its palette. That holds even when the frame name is the encoder's eight 'I's but the
  // company field differs.
  IldaParse(FileWithPalette(), image, IldaColours::kAuto);
  EXPECT_EQ(Colours(image.frames[0]), (std::vector<int>{kColourGreen, kColourWhite, 140, 0}));
  IldaParse(FileWithPalette("IIIIIIII"), image, IldaColours::kAuto);  // another company
  EXPECT_EQ(Colours(image.frames[0]), (std::vector<int>{kColourGreen, kColourWhite, 140, 0}));
}

TEST(IldaFile, TrueColourLayoutOfTwoFrames) {
  TILDAimage image;
  image.frames = {FrameOf({Ilda(-129, 128, 74, 1), Ilda(5, -6, 140)}), FrameOf({Ilda(0, 0, 6)})};
  image.frames[0].header.name = "drawing1";
  image.frames[1].header.name = "x";
  Bytes bytes;
  ASSERT_TRUE(IldaFileEncode(image, bytes, IldaFormat::kTrueColour));
  // 120 bytes = two 32-byte frame headers, 16 + 8 bytes of points, and a closing header that here
  // keeps its full 32 bytes.
  ASSERT_EQ(bytes.size(), 32u + 16 + 32 + 8 + 32);

  // Unlike the indexed layout, the frame name is written as given and the company is Ravix.
  Bytes expected = {'I', 'L', 'D', 'A', 0,   0, 0, 5, 'd', 'r', 'a', 'w', 'i', 'n', 'g', '1',
                    'R', 'a', 'v', 'i', 'x', 0, 0, 0, 0,   2,   0,   0,   0,   2,   0,   0};
  Append(expected, Bytes{0x80, 0, 0x7F, 0, 0x40, 0x00, 0x00, 0xFF});  // FF0000 as B, G, R
  Append(expected, Bytes{0x05, 0, 0xFA, 0, 0x80, 0x00, 0x00, 0x80});
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 48), expected);
  EXPECT_EQ(bytes[48 + 8], 'x');
  EXPECT_EQ(bytes[48 + 27], 1);  // frame number
  // The single point of the second frame has only the last-point bit set and its colour byte order
  // is B, G, R, so 0xFF comes first.
  EXPECT_EQ(Bytes(bytes.begin() + 80, bytes.begin() + 88),
            (Bytes{0, 0, 0, 0, 0x80, 0xFF, 0x00, 0x00}));

  Bytes closing = {'I', 'L', 'D', 'A', 0,   0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0,
                   'R', 'a', 'v', 'i', 'x', 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0};
  EXPECT_EQ(Bytes(bytes.end() - 32, bytes.end()), closing);

  TILDAimage back;
  EXPECT_TRUE(IldaParse(bytes, back).messages.empty());
  ASSERT_EQ(back.frames.size(), 2u);
  EXPECT_EQ(back.frames[0].points,
            (std::vector<LaserPoint>{Ilda(-128, 127, kColourRed, 1), Ilda(5, -6, 140)}));
}

TEST(IldaFile, BadMagicStopsWithReadErrorKeepingEarlierFrames) {
  TILDAimage image;
  image.frames = {FrameOf({Ilda(1, 1)})};
  Bytes data = Encode(image);
  // Removes the 26-byte closing section, so the junk magic starts where the next section would.
  data.resize(data.size() - 26);
  Append(data, Bytes{'J', 'U', 'N', 'K', 0, 0, 0, 0});
  TILDAimage back;
  const IldaReadResult result = IldaParse(data, back);
  EXPECT_EQ(result.messages, std::vector<std::string>{"Read Error!"});
  // The frame read before the bad magic is kept.
  EXPECT_EQ(back.frames.size(), 1u);

  // Two bytes are too short even for the magic.
  EXPECT_EQ(IldaParse(Bytes{'I', 'L'}, back).messages, std::vector<std::string>{"Read Error!"});
}

TEST(IldaFile, EveryCutOfAFileStopsAtTheEndOfTheData) {
  Bytes data = Header(3, 2);
  Append(data, Bytes(12, 0xAB));
  TILDAimage image;
  image.frames = {FrameOf({Ilda(1, 1), Ilda(2, 2), Ilda(3, 3)}), FrameOf({Ilda(4, 4)})};
  Append(data, Encode(image));
  for (std::size_t cut = 0; cut < data.size(); ++cut) {
    const Bytes part(data.begin(), data.begin() + cut);
    TILDAimage back;
    const IldaReadResult result = IldaParse(part, back);
    std::size_t points = 0;
    for (const auto& frame : back.frames)
      points += frame.points.size();
    // The palette section ends at 44 and the frame header at 76, then points run 8 bytes each. So
    // a cut at 92 must keep at least (92 - 76) / 8 = 2 points, and never more than the first
    // frame's 3 are required.
    const std::size_t wholeRecords = cut < 76 ? 0 : std::min<std::size_t>(3, (cut - 76) / 8);
    EXPECT_GE(points, wholeRecords) << "cut at " << cut;
    EXPECT_LE(back.frames.size(), 2u);
    // A cut inside a section is noticed; a cut between sections is a file
    // without its closing header, and a cut before a frame header's record
    // count reads as a short closing header (as does one before the format).
    const bool betweenSections = cut == 44 || cut == 100 || cut == 140;
    // The record count sits at offsets 24 and 25 of a header, so a cut before byte 70 (44 + 26) or
    // before 126 (100 + 26) reads as a short closing header.
    const bool beforeCount = cut < 8 || (cut >= 44 && cut < 70) || (cut >= 100 && cut < 126);
    // Cuts before 4 bytes, and from the closing section at data.size() - 26 onwards, are also
    // exempt.
    if (cut >= 4 && cut < data.size() - 26 && !betweenSections && !beforeCount) {
      EXPECT_TRUE(result.truncated || !result.messages.empty()) << "cut at " << cut;
    }
  }
}

TEST(IldaFile, RefusesFramesLargerThanTheFormatCounts) {
  TILDAimage image;
  // 65536 points cannot fit the 16-bit record count, so the encode must fail.
  image.frames = {FrameOf(std::vector<LaserPoint>(65536))};
  Bytes bytes;
  EXPECT_FALSE(IldaFileEncode(image, bytes));
}

TEST(IldaFile, DrawingToIldaFrameFlattensObjects) {
  TILDAframe frame;
  frame.points = {Ilda(9, 9)};
  const Drawing drawing = {{LaserPoint{0, 0, 2, 3, 1, 1}}, {}, {LaserPoint{255, 255, 0, 4, 0, 0}}};
  DrawingToIldaFrame(drawing, frame);
  // x becomes x - 128 and y becomes 128 - y, so (255,255) gives (127,-127). Objects are joined in
  // order, empty ones add nothing, and the frame's old point is replaced.
  EXPECT_EQ(frame.points, (std::vector<LaserPoint>{Ilda(-128, 128, 3, 1, 2), Ilda(127, -127, 4)}));
}

TEST(IldaFile, ReadsTheSharedFixtures) {
  const auto boeing = FixturePath("ilda/boeing.ild");
  const auto title = FixturePath("ilda/lase_title.ild");
  const auto pattern = FixturePath("ilda/ildatest12k.ild");
  // The fixtures are optional, and FixturePath returns an empty path when a file is absent.
  if (boeing.empty() || title.empty() || pattern.empty())
    GTEST_SKIP() << "no shared fixtures";

  TILDAimage image;
  IldaReadResult result = IldaFileRead(boeing, image);
  EXPECT_TRUE(result.messages.empty());
  EXPECT_FALSE(result.truncated);
  // 61 frames and the closing section.
  ASSERT_EQ(image.frames.size(), 61u);
  EXPECT_EQ(image.frames[0].header.name, "Jet0001 ");
  for (std::size_t i = 0; i < image.frames.size(); ++i) {
    // Every frame ends exactly at its header's record count, and frame numbers run from 0 in file
    // order.
    EXPECT_EQ(image.frames[i].points.size(),
              static_cast<std::size_t>(image.frames[i].header.recordCount));
    EXPECT_EQ(image.frames[i].header.number, static_cast<int>(i));
  }

  result = IldaFileRead(title, image);
  EXPECT_TRUE(result.messages.empty());
  ASSERT_EQ(image.frames.size(), 1u);
  EXPECT_EQ(image.frames[0].points.size(), 1049u);
  for (const auto& point : image.frames[0].points)
    EXPECT_EQ(point.z, 0);

  result = IldaFileRead(pattern, image);
  EXPECT_TRUE(result.messages.empty());
  ASSERT_EQ(image.frames.size(), 1u);
  EXPECT_EQ(image.frames[0].points.size(), 1191u);
}

}  // namespace
}  // namespace ravix
