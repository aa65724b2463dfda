#include "output/ether_dream_controller.hpp"

#include <algorithm>
#include <span>

#include "core/hex_text.hpp"

namespace ravix {
namespace {

constexpr std::chrono::milliseconds kConnectTimeout{1000};
// How often an idle or refusing controller is asked for its status.
constexpr std::chrono::milliseconds kStatusPause{250};
constexpr std::uint32_t kBufferCapacity = 1799;
// Points written at once: no fewer.
constexpr std::uint32_t kMinimumWrite = 40;

// Points to keep buffered: about 100 ms of scanning, within the buffer.
std::uint32_t BufferTarget(std::uint32_t pointRate) {
  return std::clamp<std::uint32_t>(pointRate / 10, 4 * kMinimumWrite, kBufferCapacity - 99);
}

// The buffer is topped up to the target once an eighth of it is free: few
// round trips, and a late wake-up (a busy machine) catches up in one write.
std::uint32_t WriteThreshold(std::uint32_t target) {
  return std::max(kMinimumWrite, target / 8);
}

// The MAC address's bytes from `first` on, in upper-case hex.
std::string MacText(const std::array<std::uint8_t, 6>& mac, std::size_t first,
                    const char* separator) {
  return HexText(std::span(mac).subspan(first), separator, HexLetters::kUpper);
}

bool SameCondition(const EtherDreamStatus& a, const EtherDreamStatus& b) {
  return a.lightEngineState == b.lightEngineState && a.playbackFlags == b.playbackFlags;
}

bool EmergencyStopped(const EtherDreamStatus& status) {
  return status.lightEngineState ==
             static_cast<std::uint8_t>(EtherDreamLightEngine::kEmergencyStop) ||
         (status.playbackFlags & kEtherDreamEmergencyStopFlag) != 0;
}

}  // namespace

// One connection's play: keeps the buffer filled from the current frame.
class EtherDreamController::Session {
 public:
  Session(EtherDreamController& owner, EtherDreamLink& link) : owner_(owner), link_(link) {}

  // Plays until the connection fails or stop is requested; a stop leaves the
  // controller stopped with nothing queued.
  void Run(std::stop_token stop) {
    while (!stop.stop_requested() && link_.open()) {
      if (owner_.mailbox_.TakeDarkRequest()) {
        StopOutput();
      } else if (StillRefused()) {
        Pause(stop, kStatusPause, false);
        link_.Command(EtherDreamCommand('?'));
      } else if (current_.points.empty() && !TakeNextFrame()) {
        if (!Pause(stop, kStatusPause, true))
          link_.Command(EtherDreamCommand('?'));  // idle: the status stays fresh
      } else {
        Feed(stop);
      }
    }
    if (link_.open())
      StopOutput();
  }

 private:
  using Playback = EtherDreamPlayback;

  Playback playback() const { return static_cast<Playback>(link_.status().playbackState); }

  // A refused command waits until the controller's condition changes.
  bool StillRefused() {
    if (refusedAt_ && !SameCondition(*refusedAt_, link_.status()))
      refusedAt_.reset();
    return refusedAt_.has_value();
  }

  bool TakeNextFrame() {
    auto next = owner_.mailbox_.TakeFrame();
    if (!next)
      return false;
    current_ = std::move(*next);
    cursor_ = 0;
    return true;
  }

  // Waits for the time, a dark request, stop or, when asked, a new frame;
  // false when the time ran out.
  bool Pause(std::stop_token stop, std::chrono::steady_clock::duration time, bool untilFrame) {
    return owner_.mailbox_.Wait(stop, std::chrono::steady_clock::now() + time, untilFrame);
  }

  void StopOutput() {
    current_.points.clear();
    if (playback() != Playback::kIdle)
      link_.Command(EtherDreamCommand('s'));
  }

  // True when the controller took the command. A refusal is reported, and the
  // command waits until the controller's condition changes.
  bool Send(std::span<const std::uint8_t> command) {
    const auto response = link_.Command(command);
    if (!response || response->result == 'F')
      return false;  // lost, or fuller than estimated: the status now tells
    if (response->result == 'a')
      return true;
    // Run empty or stopped under the command: prepared again, nothing refused.
    if (response->result == 'I' && command[0] != 'p' && playback() == Playback::kIdle &&
        !EmergencyStopped(response->status))
      return false;
    refusedAt_ = response->status;
    current_.points.clear();
    owner_.Say(owner_.DisplayName() + " refused '" + static_cast<char>(command[0]) +
               "': " + (EmergencyStopped(response->status) ? "emergency stop" : "command refused"));
    return false;
  }

  // Prepares a stopped controller, tops up its buffer and begins once full;
  // waits while it is full enough.
  void Feed(std::stop_token stop) {
    if (owner_.mailbox_.Unfed(current_)) {
      StopOutput();
      return;
    }
    if (playback() == Playback::kIdle && !Send(EtherDreamCommand('p')))
      return;
    const std::uint32_t fullness = link_.EstimatedFullness();
    const std::uint32_t target = BufferTarget(current_.pointRate);
    const std::uint32_t threshold = WriteThreshold(target);
    if (fullness + threshold <= target) {
      SendPoints(target - fullness);
    } else if (playback() == Playback::kPrepared) {
      Send(EtherDreamBegin(current_.pointRate));
    } else {
      const double points = fullness + threshold - target;
      const double rate = std::max<std::uint32_t>(link_.status().pointRate, 1);
      Pause(stop,
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(points / rate)),
            false);
    }
  }

  // The next `count` points of the current frame, repeated; at the end of a
  // pass a frame that came meanwhile takes over, its rate queued for its
  // first point. One rate change per write.
  void SendPoints(std::uint32_t count) {
    std::vector<EtherDreamPoint> points;
    std::optional<std::uint32_t> queuedRate;
    bool switched = false;
    while (points.size() < count) {
      std::uint16_t control = 0;
      if (cursor_ == current_.points.size()) {
        if (switched)
          break;
        cursor_ = 0;
        const std::uint32_t rate = current_.pointRate;
        if (TakeNextFrame()) {
          switched = true;
          if (current_.pointRate != rate) {
            queuedRate = current_.pointRate;
            control = kEtherDreamTakeRate;
          }
        }
      }
      points.push_back({current_.points[cursor_++], control});
    }
    if (queuedRate && !Send(EtherDreamQueueRate(*queuedRate)))
      return;
    Send(EtherDreamData(points));
  }

  EtherDreamController& owner_;
  EtherDreamLink& link_;
  FrameMailbox::Frame current_;
  std::size_t cursor_ = 0;
  std::optional<EtherDreamStatus> refusedAt_;
};

EtherDreamController::EtherDreamController(std::string host, std::uint16_t port,
                                           const PlaySettings& settings, Report report)
    : EtherDreamController(std::nullopt, std::move(host), port, settings, std::move(report)) {}

EtherDreamController::EtherDreamController(const Mac& mac, std::string host, std::uint16_t port,
                                           const PlaySettings& settings, Report report)
    : EtherDreamController(std::optional<Mac>(mac), std::move(host), port, settings,
                           std::move(report)) {}

EtherDreamController::EtherDreamController(std::optional<Mac> mac, std::string host,
                                           std::uint16_t port, const PlaySettings& settings,
                                           Report report)
    : MailboxController(settings, kSigned16Range, std::move(report), false),
      mac_(mac),
      host_(std::move(host)),
      port_(port),
      worker_([this](std::stop_token stop) { Run(stop); }) {}

EtherDreamController::~EtherDreamController() = default;

std::string EtherDreamController::Identity() const {
  if (mac_)
    return "etherdream-" + MacText(*mac_, 0, ":");
  return "etherdream:" + host_ + ":" + std::to_string(port_);
}

std::string EtherDreamController::DisplayName() const {
  return "EtherDream-" + (mac_ ? MacText(*mac_, 3, "") : host_);
}

std::string EtherDreamController::NetworkAddress() const {
  return "etherdream:" + ReachedHost(host_);
}

void EtherDreamController::Run(std::stop_token stop) {
  if (mac_)
    mailbox_.WaitForFrame(stop);
  while (!stop.stop_requested()) {
    auto stream = TcpStream::Connect(host_, port_, kConnectTimeout);
    if (stream) {
      NoteReachedAt(stream->PeerAddress());
      EtherDreamLink link(std::move(*stream));
      if (link.ReadGreeting()) {
        ReportAnswering();
        SetReachable(true);
        Session(*this, link).Run(stop);
        SetReachable(false);
      }
    }
    if (stop.stop_requested())
      break;
    ReportNotAnswering(stop, host_ + ":" + std::to_string(port_));
  }
}

}  // namespace ravix
