#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

#include "demo/demo_workspace.hpp"
#include "render/render_session.hpp"
#include "render/video_frames.hpp"
#include "render/video_writer.hpp"

namespace {

// Takes the frames and drops them: the benchmark measures the rendering only.
class DiscardingWriter : public ravix::VideoWriter {
 public:
  ravix::Status WriteFrame(std::span<const std::uint8_t> rgb) override {
    benchmark::DoNotOptimize(rgb.data());
    return {};
  }
  ravix::Status Finish() override { return {}; }
};

// 60 seconds of the demo workspace's show at 30 frames per second and 720 x
// 720, its three tracks side by side: the player in virtual time and the
// pictures, written by the writer `open` makes in the workspace folder.
template <typename OpenWriter>
void RenderDemoShow(benchmark::State& state, OpenWriter open) {
  constexpr int kSeconds = 60;
  constexpr int kFps = 30;
  constexpr int kSize = 720;
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / "ravix_render_bench_workspace";
  std::filesystem::remove_all(root);
  if (!ravix::CreateDemoWorkspace(root, nullptr).status) {
    state.SkipWithError("the demo workspace could not be made");
    return;
  }
  const ravix::Workspace workspace(root);
  ravix::RenderPlay play;
  play.file = workspace.File(ravix::kSequenceFolder, "demo.seq");
  play.material = ravix::RenderMaterialOf(play.file);
  play.controllers = 3;
  play.settings.SetSettingsValue(ravix::kSettingShowList1, 0);
  play.settings.SetSettingsValue(ravix::kSettingShowList2, 1);
  play.settings.SetSettingsValue(ravix::kSettingShowList3, 2);
  const ravix::VideoFormat format{kSize, kFps};
  ravix::VideoFrames frames{format, kSeconds * kFps, {}};
  const auto tiles = ravix::TilesInRow(3, kSize);
  for (int t = 0; t < 3; ++t)
    frames.views.push_back(ravix::ViewPlacement{t, tiles[static_cast<std::size_t>(t)]});
  for (auto _ : state) {
    ravix::RenderSession session(workspace, play);
    const std::unique_ptr<ravix::VideoWriter> writer = open(root, format);
    if (!writer) {
      state.SkipWithError("the video could not be opened");
      break;
    }
    if (!session.Start() ||
        !ravix::RenderVideoFrames(session.run(), session.clock(), session.controllers(), frames,
                                  *writer, {}) ||
        !writer->Finish()) {
      state.SkipWithError("the show did not render");
      break;
    }
  }
  state.counters["video s/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kSeconds, benchmark::Counter::kIsRate);
  std::filesystem::remove_all(root);
}

// The rendering only: the frames are dropped.
void BM_RenderDemoShow(benchmark::State& state) {
  RenderDemoShow(state, [](const std::filesystem::path&, const ravix::VideoFormat&) {
    return std::make_unique<DiscardingWriter>();
  });
}
BENCHMARK(BM_RenderDemoShow)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The rendering and the H.264 encoder, into an mp4 file.
void BM_RenderDemoShowToMp4(benchmark::State& state) {
  RenderDemoShow(state, [](const std::filesystem::path& root, const ravix::VideoFormat& format) {
    return ravix::OpenVideoWriter({(root / "demo.mp4").string(), format, std::nullopt}).writer;
  });
}
BENCHMARK(BM_RenderDemoShowToMp4)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
