/*
 * Times reading and writing the generated ILDA image of 200 frames of 50,000 points, and reports
 * points and bytes per second. The read benchmark parses the shared encoded file into a fresh
 * image on each iteration. The write benchmark encodes the shared image into one buffer that is
 * reused across iterations.
 */
#include <benchmark/benchmark.h>

#include "core/ilda_file.hpp"
#include "generated_ilda.hpp"

namespace {

using ravix::bench::GeneratedIldaFile;
using ravix::bench::GeneratedIldaImage;
using ravix::bench::kIldaFrames;
using ravix::bench::kIldaPointsPerFrame;

// Items are points.
void SetRates(benchmark::State& state, std::size_t bytes) {
  const auto iterations = static_cast<std::int64_t>(state.iterations());
  // Each iteration counts every point of every frame: 200 × 50,000 = 10,000,000 items.
  state.SetItemsProcessed(iterations *
                          static_cast<std::int64_t>(kIldaFrames * kIldaPointsPerFrame));
  state.SetBytesProcessed(iterations * static_cast<std::int64_t>(bytes));
}

void BM_IldaFileRead(benchmark::State& state) {
  const ravix::Bytes& file = GeneratedIldaFile();
  for (auto _ : state) {
    ravix::TILDAimage image;
    benchmark::DoNotOptimize(ravix::IldaParse(file, image));
    benchmark::DoNotOptimize(image.frames.data());
  }
  SetRates(state, file.size());
}
BENCHMARK(BM_IldaFileRead)->Unit(benchmark::kMillisecond);

void BM_IldaFileWrite(benchmark::State& state) {
  const ravix::TILDAimage& image = GeneratedIldaImage();
  ravix::Bytes out;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ravix::IldaFileEncode(image, out));
    benchmark::DoNotOptimize(out.data());
  }
  // The write's byte rate uses the size of the file that GeneratedIldaFile encoded once with the
  // same call.
  SetRates(state, GeneratedIldaFile().size());
}
BENCHMARK(BM_IldaFileWrite)->Unit(benchmark::kMillisecond);

}  // namespace
