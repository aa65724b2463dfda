#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/laser_point.hpp"
#include "core/section_record.hpp"
#include "core/status.hpp"
#include "output/play_host.hpp"
#include "output/play_loop.hpp"
#include "segments/media_player.hpp"
#include "segments/segment_play_channel.hpp"

namespace ravix {

inline constexpr const char* kSegmentPlayingText = "segment Playing...";
inline constexpr const char* kSegmentPlayOverText = "Setment play over.....";
inline constexpr const char* kEffectPreviewPlayingText = "Drawing Playing";
inline constexpr const char* kEffectPreviewOverText = "Drawing play over.....";

// The material of a segment play: the player's own copy of the rows (play
// types 3 and 9) or of the previewed drawing (play type 7), and the window's
// channel.
struct SegmentPlayJob {
  std::vector<TSectionRecord> rows;
  Drawing previewDrawing;
  std::shared_ptr<SegmentPlayChannel> channel;
};

// The "Segment edit" play (play type 3) and the "Quick play" segment mode
// (play type 9): every row for its time, counted in ticks of the channel's
// tick flag, with its effect and colour; again while loopPlay. Each cycle
// builds a frame only after the preview lowered settingsChanged; otherwise it
// sends a write of length 0. The "Quick play" loop takes the "Point" box.
PlayLoop SegmentEditPlayLoop(std::shared_ptr<const SegmentPlayJob> job);
PlayLoop QuickPlaySegmentLoop(std::shared_ptr<const SegmentPlayJob> job);

// The effect preview (play type 7): the previewed drawing with the selected
// effect, no time, until stopped.
PlayLoop EffectPreviewLoop(std::shared_ptr<const SegmentPlayJob> job);

// The "Segment edit" play command over rows built from its grid: stops what
// plays and waits, shows "segment Playing...", lowers the tick, starts play
// type 3 and then the music when a player and a music file are given and none
// runs.
Status StartSegmentPlay(PlayHost& host, LiveState& live, std::vector<TSectionRecord> rows,
                        std::shared_ptr<SegmentPlayChannel> channel,
                        const std::optional<MediaPlayer>& player,
                        const std::filesystem::path& musicFile, const StatusCallback& showStatus);

// The "Play" command on a thumbnail: stops what plays and waits; unless the
// drawing has no objects, shows "Drawing Playing" and starts play type 7 on a
// copy with x and y limited to 0..255.
Status StartEffectPreview(PlayHost& host, const Drawing& drawing,
                          std::shared_ptr<SegmentPlayChannel> channel,
                          const StatusCallback& showStatus);

}  // namespace ravix
