#include "cli/json_writer.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

namespace ravix::cli {
namespace {

// Counts the bytes that reach it and keeps none.
class CountingBuffer final : public std::streambuf {
 public:
  std::size_t bytes = 0;

 protected:
  int_type overflow(int_type c) override {
    ++bytes;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char*, std::streamsize count) override {
    bytes += static_cast<std::size_t>(count);
    return count;
  }
};

TEST(JsonWriter, WritesTheDocumentWhileItGrowsNotAtTheEnd) {
  // [x,y,z,c,b] of these points is 11 bytes, and a comma between points.
  const DrawingObject object(500'000, LaserPoint{1, 2, 3, 4, 0, 1});
  const std::size_t documentBytes = 2 + 12 * object.size() - 1 + 1;

  CountingBuffer counter;
  std::ostream out(&counter);
  JsonWriter json(out);
  json.Object(object);
  // What is held back is one block at most, however long the document.
  EXPECT_GE(counter.bytes, documentBytes - 128 * 1024);
  json.Finish();
  EXPECT_EQ(counter.bytes, documentBytes);
}

TEST(JsonWriter, WritesTheSameTextInBlocksAsWhole) {
  std::ostringstream out;
  JsonWriter json(out);
  json.BeginObject().TextField("name", "a\"\\\n\x01\xe9").IntField("n", -2147483648LL).Key("none");
  json.Null().BoolField("on", true).Key("off").Bool(false).Key("points").BeginArray();
  for (int i = 0; i < 20'000; ++i)
    json.Point(LaserPoint{i, -i, 2, 255, 0, 1});
  json.EndArray().EndObject().Finish();

  std::string expected =
      "{\"name\":\"a\\\"\\\\\\n\\u0001\xc3\xa9\",\"n\":-2147483648,\"none\":null,"
      "\"on\":true,\"off\":false,\"points\":[";
  for (int i = 0; i < 20'000; ++i) {
    expected += (i ? ",[" : "[") + std::to_string(i) + "," + std::to_string(-i) + ",2,255,1]";
  }
  expected += "]}\n";
  EXPECT_EQ(out.str(), expected);
}

}  // namespace
}  // namespace ravix::cli
