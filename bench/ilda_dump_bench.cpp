// `ravix-cli dump` of an 80 MB format-0 ILDA file against the least a program
// must do to print the same bytes. Both run in the same session; the dump's
// peak memory is reported as peakMiB.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/byte_file.hpp"
#include "generated_ilda.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path& GeneratedIldaPath() {
  static const fs::path path = [] {
    const fs::path file = fs::temp_directory_path() / "ravix_dump_bench.ild";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const ravix::Bytes& bytes = ravix::bench::GeneratedIldaFile();
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return file;
  }();
  return path;
}

// Prints into a block buffer that goes to `out` whenever it fills.
class BlockPrinter {
 public:
  explicit BlockPrinter(std::FILE* out) : out_(out) {}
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
    Reserve(24);
    used_ = static_cast<std::size_t>(
        std::to_chars(block_ + used_, block_ + sizeof block_, value).ptr - block_);
  }
  void Flush() {
    std::fwrite(block_, 1, used_, out_);
    used_ = 0;
  }

 private:
  void Reserve(std::size_t bytes) {
    if (used_ + bytes > sizeof block_)
      Flush();
  }
  std::FILE* out_;
  char block_[1 << 16];
  std::size_t used_ = 0;
};

int Word(const std::uint8_t* at) {
  return (at[0] << 8) | at[1];
}

// The minimal reader: reads the whole file, then walks its format-0 frames
// (plain names, last-point bit set, closing section at the end) and prints
// them as the dump prints them.
void MinimalDump(const fs::path& file, std::FILE* out) {
  const ravix::Bytes bytes = ravix::ReadWholeFile(file).value_or(ravix::Bytes{});
  const std::uint8_t* data = bytes.data();
  BlockPrinter print(out);
  print.Text("{\"type\":\"ilda\",\"frames\":[");
  std::size_t p = 0;
  bool firstFrame = true;
  while (p + 32 <= bytes.size() && Word(data + p + 24) != 0) {
    const std::uint8_t* header = data + p;
    print.Text(firstFrame ? "{\"name\":\"" : ",{\"name\":\"");
    firstFrame = false;
    print.Text(std::string_view(reinterpret_cast<const char*>(header + 8),
                                strnlen(reinterpret_cast<const char*>(header + 8), 8)));
    print.Text("\",\"company\":\"");
    print.Text(std::string_view(reinterpret_cast<const char*>(header + 16),
                                strnlen(reinterpret_cast<const char*>(header + 16), 8)));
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
      print.Int((record[6] & 0x40) ? 1 : 0);
      print.Char(']');
      if (record[6] & 0x80)
        break;
    }
    print.Text("]}");
  }
  print.Text("],\"palettes\":[],\"messages\":[]}\n");
}

struct ChildRun {
  double seconds = 0;
  double peakMiB = 0;
};

// Runs `ravix-cli dump FILE` with its output going to `outPath`.
ChildRun RunCliDump(const fs::path& file, const char* outPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath, O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::string cli = RAVIX_CLI_PATH, command = "dump", name = file.string();
  char* argv[] = {cli.data(), command.data(), name.data(), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  ChildRun run;
  if (posix_spawn(&pid, cli.c_str(), &actions, nullptr, argv, environ) == 0) {
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// Both print the same bytes; checked once before the first timing.
bool SameOutput() {
  static const bool same = [] {
    const fs::path folder = fs::temp_directory_path();
    const fs::path minimal = folder / "ravix_dump_bench_minimal.json";
    const fs::path dumped = folder / "ravix_dump_bench_cli.json";
    if (std::FILE* out = std::fopen(minimal.c_str(), "wb")) {
      MinimalDump(GeneratedIldaPath(), out);
      std::fclose(out);
    }
    RunCliDump(GeneratedIldaPath(), dumped.c_str());
    const bool equal = ravix::ReadWholeFile(minimal) == ravix::ReadWholeFile(dumped);
    fs::remove(minimal);
    fs::remove(dumped);
    return equal;
  }();
  return same;
}

void BM_IldaDumpMinimalReader(benchmark::State& state) {
  if (!SameOutput()) {
    state.SkipWithError("the dump and the minimal reader print different bytes");
    return;
  }
  std::FILE* devNull = std::fopen("/dev/null", "wb");
  for (auto _ : state)
    MinimalDump(GeneratedIldaPath(), devNull);
  std::fclose(devNull);
}
BENCHMARK(BM_IldaDumpMinimalReader)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IldaDumpCommand(benchmark::State& state) {
  if (!SameOutput()) {
    state.SkipWithError("the dump and the minimal reader print different bytes");
    return;
  }
  double peak = 0;
  for (auto _ : state) {
    const ChildRun run = RunCliDump(GeneratedIldaPath(), "/dev/null");
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakMiB);
  }
  state.counters["peakMiB"] = peak;
}
BENCHMARK(BM_IldaDumpCommand)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
