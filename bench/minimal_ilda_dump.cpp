// The baseline of the dump benchmark: the least a program must do to print
// what `ravix-cli dump` prints for a format-0 ILDA file with plain names, the
// last-point bit set and a closing section. Reads the whole file, walks its
// records and prints them through a block buffer.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Gathers output in a 64 KiB block and writes it to stdout with one fwrite each time the block
// would overflow, plus a final write when the printer is destroyed at the end of main.
class BlockPrinter {
 public:
  ~BlockPrinter() { Flush(); }
  void Text(std::string_view text) {
    Reserve(text.size());
    std::memcpy(block_ + used_, text.data(), text.size());
    used_ += text.size();
  }
  void Char(char c) {
    Reserve(1);
    block_[used_++] = c;
  }
  void Int(long value) {
    // 24 bytes is more than the longest decimal long (20 characters with its sign), so to_chars
    // always has room after Reserve.
    Reserve(24);
    used_ = static_cast<std::size_t>(
        std::to_chars(block_ + used_, block_ + sizeof block_, value).ptr - block_);
  }

 private:
  void Reserve(std::size_t bytes) {
    if (used_ + bytes > sizeof block_)
      Flush();
  }
  void Flush() {
    std::fwrite(block_, 1, used_, stdout);
    used_ = 0;
  }
  char block_[1 << 16];
  std::size_t used_ = 0;
};

// Reads a big-endian 16-bit field, as ILDA headers store it: bytes 0x01 0x2C give 300.
int Word(const std::uint8_t* at) {
  return (at[0] << 8) | at[1];
}

// Name fields are 8 bytes padded with zeros; strnlen stops at the first zero or at 8, so a full
// 8-character name with no terminator still reads as 8 characters.
std::string_view Name(const std::uint8_t* at) {
  const auto* text = reinterpret_cast<const char*>(at);
  return {text, strnlen(text, 8)};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2)
    return 2;
  std::FILE* file = std::fopen(argv[1], "rb");
  if (!file)
    return 1;
  std::fseek(file, 0, SEEK_END);
  // The whole file is held in memory; its size comes from seeking to the end.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::ftell(file)));
  std::fseek(file, 0, SEEK_SET);
  if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
    return 1;
  std::fclose(file);

  const std::uint8_t* data = bytes.data();
  BlockPrinter print;
  print.Text("{\"type\":\"ilda\",\"frames\":[");
  std::size_t p = 0;
  // Frames are read until a header whose point count (bytes 24 and 25) is zero, which is the
  // closing section, or until fewer than 32 bytes remain for a header.
  for (bool firstFrame = true; p + 32 <= bytes.size() && Word(data + p + 24) != 0;
       firstFrame = false) {
    const std::uint8_t* header = data + p;
    print.Text(firstFrame ? "{\"name\":\"" : ",{\"name\":\"");
    print.Text(Name(header + 8));
    print.Text("\",\"company\":\"");
    print.Text(Name(header + 16));
    print.Text("\",\"pointCount\":");
    print.Int(Word(header + 24));
    print.Text(",\"frameNumber\":");
    print.Int(Word(header + 26));
    print.Text(",\"totalFrames\":");
    print.Int(Word(header + 28));
    print.Text(",\"scannerHead\":");
    print.Int(header[30]);
    print.Text(",\"reserved\":");
    print.Int(header[31]);
    print.Text(",\"points\":[");
    p += 32;
    // Each record is 8 bytes. The first byte of X, Y and Z is printed as a signed value, then the
    // colour index. The loop stops after the record whose status byte has the last-point bit 0x80
    // set.
    for (bool first = true;; first = false) {
      const std::uint8_t* record = data + p;
      p += 8;
      print.Text(first ? "[" : ",[");
      print.Int(static_cast<std::int8_t>(record[0]));
      print.Char(',');
      print.Int(static_cast<std::int8_t>(record[2]));
      print.Char(',');
      print.Int(static_cast<std::int8_t>(record[4]));
      print.Char(',');
      print.Int(record[7]);
      print.Char(',');
      // Bit 0x40 of the status byte is the blanking flag, printed as 1 or 0.
      print.Int((record[6] & 0x40) ? 1 : 0);
      print.Char(']');
      if (record[6] & 0x80)
        break;
    }
    print.Text("]}");
  }
  print.Text("],\"palettes\":[],\"messages\":[]}\n");
  return 0;
}
