/*
 * Implements frames, which plays a file through one of the players the program's windows use and
 * prints the lines CapturePlayLoop returns, up to --count frames. RunFrames gathers the options
 * into a FramesRun, made of live state (mirroring, loop, pause and settings) and PlayerOptions
 * (colour, point mode, sliders and time fade). It picks a player from kPlayers by name, checks
 * that the file's extension matches, loads play settings if given, and runs the player. Each
 * player reads its file, builds a job and channel from the options, and hands the loop to the
 * capture, passing its tick flag only with --tick-each-write.
 */
#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>

#include "cli/commands.hpp"
#include "cli/ilda_options.hpp"
#include "core/drawing_file.hpp"
#include "core/file_extension.hpp"
#include "core/frame_list_file.hpp"
#include "core/ilda_file.hpp"
#include "core/settings_file.hpp"
#include "core/text_lines.hpp"
#include "drawing/drawing_playback.hpp"
#include "live/quick_pages_player.hpp"
#include "live/quick_player.hpp"
#include "output/frame_capture.hpp"
#include "segments/segment_material.hpp"
#include "segments/segment_player.hpp"

namespace ravix::cli {
namespace {

constexpr const char* kUsage =
    "frames FILE --player P [--count N] [--settings INI] [--invert-x] [--invert-y] [--loop] "
    "[--paused] [--colour CODE] [--point] [--sliders NAME=V,...] [--time-fade V] "
    "[--tick-each-write] [--ilda-colours auto|stored|standard]";

constexpr std::array kSliderNames = {"rotation", "hturn",    "vturn",    "slowdraw", "hmove",
                                     "vmove",    "hstretch", "vstretch", "zoom",     "chspeed"};

// The options that set live values of the players.
struct PlayerOptions {
  // The default is one of the 257..260 codes that ValidColourMode accepts beside 0..255.
  int colourMode = 257;
  bool point = false;
  // There is one value per kSliderNames entry, in the same order. All start at 0 except the last,
  // chspeed, at 30.
  std::array<std::int32_t, kSliderNames.size()> sliders{0, 0, 0, 0, 0, 0, 0, 0, 0, 30};
  std::int32_t timeFade = 2;
  bool tickEachWrite = false;
};

struct FramesRun {
  std::filesystem::path file;
  // This is replaced by --count, which RunFrames refuses when negative. Zero is accepted.
  std::size_t count = 1;
  IldaColours ildaColours = IldaColours::kStored;
  LiveState live;
  PlayerOptions player;
};

int PlayPicture(CliContext& context, FramesRun& run) {
  Drawing editorDrawing;
  // The drawing is read with 2 as the scale argument, where PlayQuick passes 1.
  if (Status status = DrawingFileRead(run.file, editorDrawing, 2); !status) {
    return Fail(context, status.error());
  }
  // The window starts nothing for a drawing without objects.
  if (editorDrawing.empty())
    return kExitOk;
  // The loop plays a play copy of the drawing, with {} as the second argument.
  const PlayLoop loop = DrawingPlaybackLoop(MakeDrawingPlayCopy(editorDrawing), {});
  for (const std::string& line : CapturePlayLoop(loop, run.live, FrameCaptureOptions{run.count})) {
    context.out << line << '\n';
  }
  return kExitOk;
}

// Prints what `loop` sends; `tick` is its tick flag.
int CaptureAndPrint(CliContext& context, const FramesRun& run, const PlayLoop& loop,
                    std::atomic<bool>& tick, LiveState& live) {
  // Without --tick-each-write the capture gets no tick flag, so `tick` is left to the loop alone.
  const FrameCaptureOptions options{run.count, run.player.tickEachWrite ? &tick : nullptr};
  for (const std::string& line : CapturePlayLoop(loop, live, options))
    context.out << line << '\n';
  return kExitOk;
}

// The "Quick play" window's segment mode: rows and effects from the file, the
// window's colour and "Point" box, its frame tick as the row clock.
int PlaySegment(CliContext& context, FramesRun& run) {
  SegmentMaterial material = ReadSegmentWithEffects(run.file);
  // Unlike dump, which fails only on fileStatus, this fails on whatever material.status() reports.
  if (!material.status())
    return Fail(context, material.status().error());
  auto job = std::make_shared<SegmentPlayJob>();
  job->rows = std::move(material.rows);
  job->channel = std::make_shared<SegmentPlayChannel>();
  // This reference stays valid after the job is moved into the loop, because the job keeps the
  // channel alive through its shared_ptr.
  SegmentPlayChannel& channel = *job->channel;
  channel.effects.Set(material.effects);
  channel.selectedColour = run.player.colourMode;
  channel.pointOverride = run.player.point;
  return CaptureAndPrint(context, run, QuickPlaySegmentLoop(std::move(job)), channel.tick,
                         run.live);
}

// The "Quick play" window's channel as the options set it.
std::shared_ptr<QuickPlayChannel> QuickChannel(FramesRun& run) {
  auto channel = std::make_shared<QuickPlayChannel>();
  // The first kQuickSliderCount slider values are copied. Relaxed stores are enough because no
  // loop has the channel yet.
  for (std::size_t i = 0; i < kQuickSliderCount; ++i)
    channel->sliders[i].store(run.player.sliders[i], std::memory_order_relaxed);
  channel->point.store(run.player.point, std::memory_order_relaxed);
  channel->colourMode.store(run.player.colourMode, std::memory_order_relaxed);
  return channel;
}

// Prints what the "Quick play" loop of `mode` sends on `job`.
int PlayQuickJob(CliContext& context, FramesRun& run, QuickPlayMode mode,
                 std::shared_ptr<QuickPlayJob> job) {
  job->channel = QuickChannel(run);
  // The tick reference is taken before the job is moved, and the channel it lives in is kept alive
  // by the job's shared_ptr.
  std::atomic<bool>& tick = job->channel->frameTick;
  return CaptureAndPrint(context, run, QuickPlayLoop(mode, std::move(job)), tick, run.live);
}

int PlayQuick(CliContext& context, FramesRun& run) {
  Drawing drawing;
  if (Status status = DrawingFileRead(run.file, drawing, 1); !status)
    return Fail(context, status.error());
  auto job = std::make_shared<QuickPlayJob>();
  job->drawing = MakeQuickDrawingCopy(drawing);
  return PlayQuickJob(context, run, QuickPlayMode::kDrawing, std::move(job));
}

int PlayIlda(CliContext& context, FramesRun& run) {
  TILDAimage image;
  if (const IldaReadResult read = IldaFileRead(run.file, image, run.ildaColours); !read.fileStatus)
    return Fail(context, read.fileStatus.error());
  auto job = std::make_shared<QuickPlayJob>();
  job->frames = MakeQuickIldaCopy(image);
  return PlayQuickJob(context, run, QuickPlayMode::kIlda, std::move(job));
}

// The "Quick play II" page player on the frames of the file; a list the
// reader stopped in is played as far as it was read, as the window does.
int PlayPages(CliContext& context, FramesRun& run) {
  auto frames = std::make_shared<FrameList>();
  // This fails only when the read failed and nothing was read. A list read partway still plays.
  if (Status status = FrameListRead(run.file, *frames); !status && frames->empty())
    return Fail(context, status.error());
  auto channel = std::make_shared<PagesPlayChannel>();
  channel->timeFade.store(run.player.timeFade, std::memory_order_relaxed);
  channel->colourMode.store(run.player.colourMode, std::memory_order_relaxed);
  return CaptureAndPrint(context, run, QuickPagesLoop(PagesPlayJob{frames, channel}),
                         channel->segmentTick, run.live);
}

struct Player {
  const char* name;
  const char* extension;
  int (*play)(CliContext&, FramesRun&);  // null until the player exists
};

// Two players read .ddr files, so the name alone picks one, and each row's extension is what
// RunFrames demands of FILE.
constexpr Player kPlayers[] = {
    {"picture", ".ddr", PlayPicture}, {"quick", ".ddr", PlayQuick}, {"ilda", ".ild", PlayIlda},
    {"segment", ".sec", PlaySegment}, {"pages", ".ilf", PlayPages},
};

// "NAME=V,..." into the slider values; false on a malformed list.
bool ParseSliders(const std::string& text, PlayerOptions& options) {
  // Each comma-separated item must be NAME=V with a known name. An empty text yields no items and
  // succeeds. For example, "zoom=5,hmove=-2" sets sliders[8] to 5 and sliders[4] to -2, and a
  // repeated name keeps its last value.
  std::stringstream items(text);
  std::string item;
  while (std::getline(items, item, ',')) {
    const auto equals = item.find('=');
    // An empty item, as in "zoom=5,,hmove=1", has no '=' and fails the whole list.
    if (equals == std::string::npos)
      return false;
    const auto value = ParseDecimalInt(item.substr(equals + 1));
    const std::string name = item.substr(0, equals);
    std::size_t index = 0;
    while (index < kSliderNames.size() && name != kSliderNames[index])
      ++index;
    if (!value || index == kSliderNames.size())
      return false;
    options.sliders[index] = *value;
  }
  return true;
}

bool ValidColourMode(long code) {
  // 256 is refused, as is anything above 260.
  return (code >= 0 && code <= 255) || (code >= 257 && code <= 260);
}

}  // namespace

int RunFrames(CliContext& context, Arguments& args) {
  FramesRun run;
  const auto playerName = args.TakeOption("--player");
  const auto count = args.TakeInteger("--count");
  const auto settingsPath = args.TakeOption("--settings");
  run.live.settings.invertX = args.TakeFlag("--invert-x");
  run.live.settings.invertY = args.TakeFlag("--invert-y");
  run.live.control.loopPlay = args.TakeFlag("--loop");
  run.live.control.paused = args.TakeFlag("--paused");
  const auto colour = args.TakeInteger("--colour");
  run.player.point = args.TakeFlag("--point");
  const auto sliders = args.TakeOption("--sliders");
  const auto timeFade = args.TakeInteger("--time-fade");
  run.player.tickEachWrite = args.TakeFlag("--tick-each-write");
  // Options are all taken before Positionals, which treats any "--" argument still left as
  // unknown.
  const IldaOption<IldaColours> ildaColours = TakeIldaColours(args);
  const auto positionals = args.Positionals();
  if (!positionals)
    return UsageError(context, args.problem(), kUsage);
  if (positionals->size() != 1)
    return UsageError(context, "expected one FILE", kUsage);
  if (!playerName)
    return UsageError(context, "--player is required", kUsage);
  if (count && *count < 0)
    return UsageError(context, "--count must not be negative", kUsage);
  if (colour && !ValidColourMode(*colour)) {
    return UsageError(context, "--colour takes 0..255 or 257..260", kUsage);
  }
  if (ildaColours.problem)
    return UsageError(context, *ildaColours.problem, kUsage);
  if (sliders && !ParseSliders(*sliders, run.player)) {
    return UsageError(context, "--sliders takes NAME=V,... with the Quick play slider names",
                      kUsage);
  }
  run.file = positionals->front();
  // Negative counts were refused above, so the cast keeps the value, and an absent --count plays
  // one frame.
  run.count = count ? static_cast<std::size_t>(*count) : 1;
  run.ildaColours = ildaColours.value;
  if (colour)
    run.player.colourMode = static_cast<int>(*colour);
  if (timeFade)
    run.player.timeFade = static_cast<std::int32_t>(*timeFade);

  const Player* player = nullptr;
  for (const Player& p : kPlayers) {
    // Player names are unique, so at most one row matches.
    if (*playerName == p.name)
      player = &p;
  }
  if (!player)
    return UsageError(context, "unknown player " + *playerName, kUsage);
  // The ilda player is recognised by its function, since the name was only used to find the row.
  if (ildaColours.given && player->play != PlayIlda)
    return UsageError(context, "--ilda-colours applies to the ilda player", kUsage);
  // The check compares the lowercase extension with the player's, so "SHOW.ILD" passes for the
  // ilda player.
  if (LowerExtension(run.file) != player->extension) {
    return UsageError(
        context,
        std::string("the ") + player->name + " player plays " + player->extension + " files",
        kUsage);
  }
  if (!player->play)
    return Fail(context, std::string("the ") + player->name + " player is not available yet");

  // A settings file is loaded only after every argument check, so a usage error never reads it.
  if (settingsPath) {
    SettingsFile settings;
    if (Status status = settings.LoadSettings(*settingsPath); !status) {
      return Fail(context, status.error());
    }
    LoadPlaySettings(settings, run.live.settings);  // the mirror flags stay as given
  }
  return player->play(context, run);
}

}  // namespace ravix::cli
