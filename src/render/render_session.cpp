/*
 * Plays a material file on virtual controllers driven by a virtual clock, so a render can step
 * time as fast as it can draw. RenderMaterialOf picks how a file type starts playing;
 * RenderSession builds the live state, controllers and device list, Start begins the play and a
 * run that advances it, and the destructor ends any play made. OwnFrameCount uses a throwaway
 * session to measure how long a material plays before it ends.
 */
#include "render/render_session.hpp"

#include <chrono>
#include <cmath>

#include "core/file_extension.hpp"
#include "output/play_settings.hpp"

namespace ravix {
namespace {

using namespace std::chrono_literals;

// Where virtual time starts; any fixed point gives the same pictures.
constexpr VirtualClock::Clock::time_point kVirtualStart{std::chrono::hours(1)};
// A material that has not ended after this long is taken to loop.
constexpr auto kLongestOwnLength = std::chrono::hours(1);

// Only the .ddr drawing loops; each other type is expected to come to an end.
constexpr RenderMaterial kMaterials[] = {
    {".ddr", PlayDrawing, true},  {".ild", PlayIlda, false}, {".ilf", PlayPages, false},
    {".sec", PlaySegment, false}, {".seq", PlayShow, false},
};

}  // namespace

// The first entry whose extension equals LowerExtension(file) wins; no match gives null.
const RenderMaterial* RenderMaterialOf(const std::filesystem::path& file) {
  for (const RenderMaterial& m : kMaterials) {
    if (LowerExtension(file) == m.extension)
      return &m;
  }
  return nullptr;
}

// clock_ is declared before controllers_, so it exists when controllers_ is built from it.
RenderSession::RenderSession(const Workspace& workspace, const RenderPlay& play)
    : workspace_(workspace),
      play_(play),
      clock_(kVirtualStart),
      controllers_(clock_, play.controllers) {
  LoadPlaySettings(play.settings, live_.settings);
  // With no media player path, nothing plays music during a render.
  live_.settings.SetMediaPlayerPath("");
  // Play timing is read from clock_ instead of real time.
  live_.control.virtualClock = &clock_;
  found_ = controllers_.bus().ScanDevices();
  // The first driver the scan found becomes the master device.
  live_.devices.SetMasterDevice(found_.driverNames.front());
}

RenderSession::~RenderSession() {
  if (active_)
    EndVirtualPlay(*active_, live_.control, clock_);
}

Status RenderSession::Start() {
  // Status lines go to a stream with no buffer, which discards them.
  const PlaySession session{
      live_,   controllers_.bus(),   found_,         play_.settings, workspace_,
      status_, IldaColours::kStored, /*music=*/false};
  if (Status started = play_.material->start(play_.file, session, active_); !started)
    return started;
  // run_ exists only after a successful start, so run() must not be called before then.
  run_.emplace(*active_, clock_);
  return {};
}

std::optional<std::size_t> OwnFrameCount(const Workspace& workspace, const RenderPlay& play,
                                         int fps, const std::function<bool()>& stopped,
                                         Status& failure) {
  RenderSession session(workspace, play);
  // On a failed start, failure holds the reader's error and the result is none; callers check
  // failure before anything else.
  if (failure = session.Start(); !failure)
    return std::nullopt;
  const auto start = session.clock().Now();
  // Time advances one virtual second per step until the run stops reporting that it is still
  // playing.
  while (session.run().RunUntil(session.clock().Now() + 1s)) {
    if (session.clock().Now() - start >= kLongestOwnLength || stopped())
      return std::nullopt;
  }
  const double seconds = std::chrono::duration<double>(*session.run().endedAt() - start).count();
  // Rounded up so the last partial frame is kept: 2.5 s at 25 fps gives 62.5, hence 63 frames.
  return static_cast<std::size_t>(std::ceil(seconds * fps));
}

}  // namespace ravix
