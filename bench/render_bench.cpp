#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <span>

#include "demo/demo_workspace.hpp"
#include "render/render_session.hpp"
#include "render/video_frames.hpp"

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
// pictures, without the encoder.
void BM_RenderDemoShow(benchmark::State& state) {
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
  ravix::VideoFrames frames{{kSize, kFps}, kSeconds * kFps, {}};
  const auto tiles = ravix::TilesInRow(3, kSize);
  for (int t = 0; t < 3; ++t)
    frames.views.push_back(ravix::ViewPlacement{t, tiles[static_cast<std::size_t>(t)]});
  for (auto _ : state) {
    ravix::RenderSession session(workspace, play);
    DiscardingWriter writer;
    if (!session.Start() || !ravix::RenderVideoFrames(session.run(), session.clock(),
                                                      session.controllers(), frames, writer, {})) {
      state.SkipWithError("the show did not render");
      break;
    }
  }
  state.counters["video s/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kSeconds, benchmark::Counter::kIsRate);
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_RenderDemoShow)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
