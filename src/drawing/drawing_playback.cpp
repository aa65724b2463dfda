/*
 * Plays an editor drawing on the output device. A halved and clamped copy is captured by a play
 * loop, which is handed to the play host once any running play has stopped. The loop sends control
 * messages, encodes the drawing with the current settings and sends it frame after frame until a
 * stop is requested.
 */
#include "drawing/drawing_playback.hpp"

#include <algorithm>
#include <vector>

#include "output/control_message.hpp"
#include "output/device_output.hpp"
#include "output/frame_encoder.hpp"

namespace ravix {

Drawing MakeDrawingPlayCopy(const Drawing& editorDrawing) {
  Drawing copy;
  copy.reserve(editorDrawing.size());
  for (const DrawingObject& object : editorDrawing) {
    DrawingObject& out = copy.emplace_back();
    out.reserve(object.size());
    for (const LaserPoint& p : object) {
      LaserPoint q;
      // Integer halving comes before the clamp: x 511 gives 255, and x -3 gives -1 and then 0.
      // Blanking is normalised to 0 or 1, and the other fields keep LaserPoint's defaults.
      q.x = std::clamp(p.x / 2, 0, 255);
      q.y = std::clamp(p.y / 2, 0, 255);
      q.z = p.z;
      q.colour = p.colour;
      q.blanked = p.blanked != 0 ? 1 : 0;
      out.push_back(q);
    }
  }
  return copy;
}

namespace {

void RunDrawingPlayback(const PlayContext& context, const Drawing& drawing,
                        const StatusCallback& showStatus) {
  LiveState& live = context.live;
  const std::atomic<bool>& stop = live.control.stopRequested;
  ControlMessageSender controlMessages(context.bus, live);
  controlMessages.SendFirst();
  live.control.playing.store(true, std::memory_order_relaxed);

  std::vector<std::uint8_t> block;
  while (!stop.load(std::memory_order_relaxed)) {
    controlMessages.SendIfChanged();
    // The encoder is rebuilt on each pass, so a settings change such as an inversion flag reaches
    // the next frame.
    const PointEncoder encoder(live.settings.Values(), BasePosition::kMirrored);
    if (!EncodeFrame(drawing, encoder, block, &stop))
      break;
    // The stop flag is checked again after encoding, so a stop that arrives during a long frame
    // sends nothing.
    if (stop.load(std::memory_order_relaxed))
      break;
    if (SendFrame(context.bus, live, block) == FrameSent::kNoController)
      WaitUnlessStopped(live.control, kIdlePassWait);
  }

  live.control.playing.store(false, std::memory_order_relaxed);
  if (showStatus)
    showStatus(kDrawingPlayOverText);
}

}  // namespace

PlayLoop DrawingPlaybackLoop(Drawing playCopy, StatusCallback showStatus) {
  return [drawing = std::move(playCopy), status = std::move(showStatus)](
             const PlayContext& context) { RunDrawingPlayback(context, drawing, status); };
}

Status StartDrawingPlayback(PlayHost& host, LiveState& live, const Drawing& editorDrawing,
                            bool invertX, bool invertY, StatusCallback showStatus) {
  if (!host.StopAndWait())
    return Status::Failure("the running play did not stop");
  // The inversion flags are stored even when the drawing is empty and no play starts.
  live.settings.invertX.store(invertX, std::memory_order_relaxed);
  live.settings.invertY.store(invertY, std::memory_order_relaxed);
  if (editorDrawing.empty())
    return {};
  if (showStatus)
    showStatus(kDrawingPlayStartText);
  return host.StartPlay(
      DrawingPlaybackLoop(MakeDrawingPlayCopy(editorDrawing), std::move(showStatus)));
}

}  // namespace ravix
