#pragma once

#include <charconv>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "core/ilda_image.hpp"
#include "core/laser_point.hpp"

namespace ravix::cli {

// Writes one compact JSON document to a stream as it is built, through a
// buffer, so that a document far larger than memory can be written. Text
// taken from files is shown byte for byte: each byte becomes the character
// with the same code (Latin-1).
class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out) : stream_(out) {}
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray() {
    Put(']');
    needComma_ = true;
    return *this;
  }
  JsonWriter& Key(std::string_view key);
  JsonWriter& Int(std::int64_t value);
  JsonWriter& Text(std::string_view bytes);
  JsonWriter& Null();
  JsonWriter& Bool(bool value);
  JsonWriter& IntField(std::string_view key, std::int64_t value) { return Key(key).Int(value); }
  JsonWriter& TextField(std::string_view key, std::string_view bytes) {
    return Key(key).Text(bytes);
  }
  JsonWriter& BoolField(std::string_view key, bool value) { return Key(key).Bool(value); }

  // [x, y, z, colour, blanked]; written in place, as the bulk of large documents.
  JsonWriter& Point(const LaserPoint& point) {
    constexpr std::size_t kLongest = 64;  // a comma, brackets, five numbers, four commas
    Reserve(kLongest);
    char* at = block_.get() + used_;
    char* const end = block_.get() + kBlockBytes;
    if (needComma_)
      *at++ = ',';
    *at++ = '[';
    at = std::to_chars(at, end, point.x).ptr;
    *at++ = ',';
    at = std::to_chars(at, end, point.y).ptr;
    *at++ = ',';
    at = std::to_chars(at, end, point.z).ptr;
    *at++ = ',';
    at = std::to_chars(at, end, point.colour).ptr;
    *at++ = ',';
    at = std::to_chars(at, end, point.blanked).ptr;
    *at++ = ']';
    used_ = static_cast<std::size_t>(at - block_.get());
    needComma_ = true;
    return *this;
  }
  JsonWriter& Object(const DrawingObject& object);
  JsonWriter& Drawing(const ravix::Drawing& drawing);

  // Ends the document with one newline and writes out what is buffered.
  void Finish();

 private:
  static constexpr std::size_t kBlockBytes = 1 << 16;

  void Separate() {
    if (needComma_)
      Put(',');
    needComma_ = false;
  }
  void Put(char c) {
    Reserve(1);
    block_[used_++] = c;
  }
  void Put(std::string_view text);
  template <typename Integer>
  void PutInt(Integer value) {
    constexpr std::size_t kLongest = 20;  // -9223372036854775808
    Reserve(kLongest);
    char* const block = block_.get();
    used_ = static_cast<std::size_t>(std::to_chars(block + used_, block + kBlockBytes, value).ptr -
                                     block);
  }
  // Room for `bytes` more: writes the block out first when it would overflow.
  void Reserve(std::size_t bytes) {
    if (used_ + bytes > kBlockBytes)
      Flush();
  }
  void Flush();

  std::ostream& stream_;
  std::unique_ptr<char[]> block_ = std::make_unique<char[]>(kBlockBytes);
  std::size_t used_ = 0;
  bool needComma_ = false;
};

}  // namespace ravix::cli
