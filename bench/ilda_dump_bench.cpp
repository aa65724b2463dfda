// `ravix-cli dump` of an 80 MB format-0 ILDA file against the minimal reader
// (minimal_ilda_dump.cpp), which prints the same bytes. Both run as programs
// in the same session; each reports its peak memory as peakMiB.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "generated_ilda.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Gives back freed memory and forgets the peak so far. A child started from
// this process inherits both until it calls exec, and would report them as
// its own peak.
void ForgetPeakMemory() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

// The file, written once; the image and its bytes are freed right after.
const fs::path& GeneratedIldaPath() {
  static const fs::path path = [] {
    const fs::path file = fs::temp_directory_path() / "ravix_dump_bench.ild";
    {
      ravix::Bytes bytes;
      ravix::IldaFileEncode(ravix::bench::MakeGeneratedIldaImage(), bytes);
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    }
    ForgetPeakMemory();
    return file;
  }();
  return path;
}

struct ChildRun {
  double seconds = 0;
  double peakMiB = 0;
};

// Runs `argv` with its output going to `outPath`.
ChildRun Run(std::vector<std::string> argv, const char* outPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath, O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::vector<char*> pointers;
  for (std::string& arg : argv)
    pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  ChildRun run;
  if (posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ) == 0) {
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
  }
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

std::vector<std::string> MinimalReader() {
  return {RAVIX_MINIMAL_DUMP_PATH, GeneratedIldaPath().string()};
}

std::vector<std::string> DumpCommand() {
  return {RAVIX_CLI_PATH, "dump", GeneratedIldaPath().string()};
}

// Compared block by block, so that neither output is held whole.
bool SameFiles(const fs::path& a, const fs::path& b) {
  std::ifstream first(a, std::ios::binary);
  std::ifstream second(b, std::ios::binary);
  std::vector<char> blockA(1 << 16), blockB(1 << 16);
  while (first && second) {
    first.read(blockA.data(), static_cast<std::streamsize>(blockA.size()));
    second.read(blockB.data(), static_cast<std::streamsize>(blockB.size()));
    if (first.gcount() != second.gcount() ||
        !std::equal(blockA.begin(), blockA.begin() + first.gcount(), blockB.begin()))
      return false;
  }
  return !first && !second;
}

// Both print the same bytes; checked once before the first timing.
bool SameOutput() {
  static const bool same = [] {
    const fs::path folder = fs::temp_directory_path();
    const fs::path minimal = folder / "ravix_dump_bench_minimal.json";
    const fs::path dumped = folder / "ravix_dump_bench_cli.json";
    Run(MinimalReader(), minimal.c_str());
    Run(DumpCommand(), dumped.c_str());
    const bool equal = fs::file_size(minimal) > 0 && SameFiles(minimal, dumped);
    fs::remove(minimal);
    fs::remove(dumped);
    ForgetPeakMemory();
    return equal;
  }();
  return same;
}

void TimeProgram(benchmark::State& state, const std::vector<std::string>& argv) {
  if (!SameOutput()) {
    state.SkipWithError("the dump and the minimal reader print different bytes");
    return;
  }
  double peak = 0;
  for (auto _ : state) {
    const ChildRun run = Run(argv, "/dev/null");
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakMiB);
  }
  state.counters["peakMiB"] = peak;
}

void BM_IldaDumpMinimalReader(benchmark::State& state) {
  TimeProgram(state, MinimalReader());
}
BENCHMARK(BM_IldaDumpMinimalReader)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_IldaDumpCommand(benchmark::State& state) {
  TimeProgram(state, DumpCommand());
}
BENCHMARK(BM_IldaDumpCommand)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
