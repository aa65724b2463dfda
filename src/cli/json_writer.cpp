/*
 * Buffers JSON text in a fixed block and hands it to the stream only when the block would overflow
 * or on Finish, so a writer must end with Finish for its last bytes to arrive. Each value first
 * calls Separate, which adds a comma when needComma_ is set. Key clears needComma_ after the colon
 * so that its value follows with no comma.
 */
#include "cli/json_writer.hpp"

#include <cstdio>
#include <cstring>
#include <ostream>

namespace ravix::cli {

void JsonWriter::Flush() {
  stream_.write(block_.get(), static_cast<std::streamsize>(used_));
  used_ = 0;
}

void JsonWriter::Finish() {
  Put('\n');
  Flush();
  stream_.flush();
}

void JsonWriter::Put(std::string_view text) {
  // Text longer than the whole block can never fit. The pending bytes are written first to keep
  // the order, and then the text goes straight to the stream.
  if (text.size() > kBlockBytes) {
    Flush();
    stream_.write(text.data(), static_cast<std::streamsize>(text.size()));
    return;
  }
  Reserve(text.size());
  std::memcpy(block_.get() + used_, text.data(), text.size());
  used_ += text.size();
}

JsonWriter& JsonWriter::BeginObject() {
  Separate();
  Put('{');
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  Put('}');
  needComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  Separate();
  Put('[');
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  Text(key);
  Put(':');
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::Int(std::int64_t value) {
  Separate();
  PutInt(value);
  needComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::Null() {
  Separate();
  Put("null");
  needComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  Separate();
  Put(value ? "true" : "false");
  needComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::Text(std::string_view bytes) {
  Separate();
  Put('"');
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        Put("\\\"");
        break;
      case '\\':
        Put("\\\\");
        break;
      case '\b':
        Put("\\b");
        break;
      case '\f':
        Put("\\f");
        break;
      case '\n':
        Put("\\n");
        break;
      case '\r':
        Put("\\r");
        break;
      case '\t':
        Put("\\t");
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          Put(escaped);
        } else if (c < 0x80) {
          Put(static_cast<char>(c));
        } else {  // U+0080..U+00FF in UTF-8
          // Each byte becomes two UTF-8 bytes. For 0xE9: 0xC0|(0xE9>>6) = 0xC3, and
          // 0x80|(0xE9&0x3F) = 0xA9.
          Put(static_cast<char>(0xC0 | (c >> 6)));
          Put(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
  }
  Put('"');
  needComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::Object(const DrawingObject& object) {
  BeginArray();
  for (const LaserPoint& point : object)
    Point(point);
  return EndArray();
}

// The result nests three deep: an array of objects, each an array of points, each point a
// five-number array.
JsonWriter& JsonWriter::Drawing(const ravix::Drawing& drawing) {
  BeginArray();
  for (const DrawingObject& object : drawing)
    Object(object);
  return EndArray();
}

}  // namespace ravix::cli
