#include "cli/json_writer.hpp"

#include <charconv>
#include <cstdio>
#include <ostream>

namespace ravix::cli {
namespace {

constexpr std::size_t kBlockBytes = 1 << 16;

}  // namespace

void JsonWriter::FlushIfFull() {
  if (buffer_.size() >= kBlockBytes) {
    stream_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }
}

void JsonWriter::Finish() {
  buffer_.push_back('\n');
  stream_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
  stream_.flush();
}

void JsonWriter::AppendInt(std::int64_t value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  buffer_.append(digits, end);
}

void JsonWriter::Separate() {
  if (needComma_)
    buffer_.push_back(',');
  needComma_ = false;
}

JsonWriter& JsonWriter::BeginObject() {
  Separate();
  buffer_.push_back('{');
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  buffer_.push_back('}');
  needComma_ = true;
  FlushIfFull();
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  Separate();
  buffer_.push_back('[');
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  buffer_.push_back(']');
  needComma_ = true;
  FlushIfFull();
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  Text(key);
  buffer_.push_back(':');
  needComma_ = false;
  return *this;
}

JsonWriter& JsonWriter::Int(std::int64_t value) {
  Separate();
  AppendInt(value);
  needComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::Null() {
  Separate();
  buffer_ += "null";
  needComma_ = true;
  return *this;
}

JsonWriter& JsonWriter::Text(std::string_view bytes) {
  Separate();
  buffer_.push_back('"');
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        buffer_ += "\\\"";
        break;
      case '\\':
        buffer_ += "\\\\";
        break;
      case '\b':
        buffer_ += "\\b";
        break;
      case '\f':
        buffer_ += "\\f";
        break;
      case '\n':
        buffer_ += "\\n";
        break;
      case '\r':
        buffer_ += "\\r";
        break;
      case '\t':
        buffer_ += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          buffer_ += escaped;
        } else if (c < 0x80) {
          buffer_.push_back(static_cast<char>(c));
        } else {  // U+0080..U+00FF in UTF-8
          buffer_.push_back(static_cast<char>(0xC0 | (c >> 6)));
          buffer_.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
  }
  buffer_.push_back('"');
  needComma_ = true;
  FlushIfFull();
  return *this;
}

JsonWriter& JsonWriter::Point(const LaserPoint& point) {
  Separate();
  buffer_.push_back('[');
  for (const std::int64_t value : {std::int64_t{point.x}, std::int64_t{point.y},
                                   std::int64_t{point.z}, std::int64_t{point.colour}}) {
    AppendInt(value);
    buffer_.push_back(',');
  }
  AppendInt(point.blanked);
  return EndArray();
}

JsonWriter& JsonWriter::Object(const DrawingObject& object) {
  BeginArray();
  for (const LaserPoint& point : object)
    Point(point);
  return EndArray();
}

JsonWriter& JsonWriter::Drawing(const ravix::Drawing& drawing) {
  BeginArray();
  for (const DrawingObject& object : drawing)
    Object(object);
  return EndArray();
}

}  // namespace ravix::cli
