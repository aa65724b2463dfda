#pragma once

#include <cstdint>
#include <iosfwd>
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
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view key);
  JsonWriter& Int(std::int64_t value);
  JsonWriter& Text(std::string_view bytes);
  JsonWriter& Null();
  JsonWriter& IntField(std::string_view key, std::int64_t value) { return Key(key).Int(value); }
  JsonWriter& TextField(std::string_view key, std::string_view bytes) {
    return Key(key).Text(bytes);
  }

  // [x, y, z, colour, blanked]
  JsonWriter& Point(const LaserPoint& point);
  JsonWriter& Object(const DrawingObject& object);
  JsonWriter& Drawing(const ravix::Drawing& drawing);

  // Ends the document with one newline and writes out what is buffered.
  void Finish();

 private:
  void Separate();
  void AppendInt(std::int64_t value);
  // Hands the buffer to the stream once it holds a block.
  void FlushIfFull();

  std::ostream& stream_;
  std::string buffer_;
  bool needComma_ = false;
};

}  // namespace ravix::cli
