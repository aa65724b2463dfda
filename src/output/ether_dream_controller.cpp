#include "output/ether_dream_controller.hpp"

#include <algorithm>

namespace ravix {
namespace {

constexpr std::chrono::milliseconds kConnectTimeout{1000};
constexpr std::chrono::seconds kRetryPause{1};
// How often an idle or refusing controller is asked for its status.
constexpr std::chrono::milliseconds kStatusPause{250};
constexpr std::uint32_t kBufferCapacity = 1799;
// Points written at once: no fewer.
constexpr std::uint32_t kMinimumWrite = 40;
// Without a new frame for this long after a pass, nobody feeds the controller.
constexpr std::chrono::seconds kFeedTimeout{1};

// Points to keep buffered: about 100 ms of scanning, within the buffer.
std::uint32_t BufferTarget(std::uint32_t pointRate) {
  return std::clamp<std::uint32_t>(pointRate / 10, 4 * kMinimumWrite, kBufferCapacity - 99);
}

// The buffer is topped up to the target once an eighth of it is free: few
// round trips, and a late wake-up (a busy machine) catches up in one write.
std::uint32_t WriteThreshold(std::uint32_t target) {
  return std::max(kMinimumWrite, target / 8);
}

std::chrono::duration<double> PassTime(std::size_t points, std::uint32_t pointRate) {
  return std::chrono::duration<double>(static_cast<double>(points) / pointRate);
}

bool Lit(const ControllerPoint& p) {
  return p.red != 0 || p.green != 0 || p.blue != 0;
}

// The MAC address's bytes from `first` on, in upper-case hex.
std::string MacText(const std::array<std::uint8_t, 6>& mac, std::size_t first,
                    const char* separator) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = first; i < mac.size(); ++i) {
    if (i > first)
      text += separator;
    text += kDigits[mac[i] >> 4];
    text += kDigits[mac[i] & 0x0F];
  }
  return text;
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
      if (TakeDarkRequest()) {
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

  bool Unfed() const {
    return std::chrono::steady_clock::now() - owner_.lastFrameAt_.load() >
           kFeedTimeout + PassTime(current_.points.size(), current_.pointRate);
  }

  // A refused command waits until the controller's condition changes.
  bool StillRefused() {
    if (refusedAt_ && !SameCondition(*refusedAt_, link_.status()))
      refusedAt_.reset();
    return refusedAt_.has_value();
  }

  bool TakeDarkRequest() {
    const std::lock_guard lock(owner_.mutex_);
    return std::exchange(owner_.darkRequested_, false);
  }

  bool TakeNextFrame() {
    const std::lock_guard lock(owner_.mutex_);
    if (!owner_.next_)
      return false;
    current_ = std::move(*owner_.next_);
    owner_.next_.reset();
    cursor_ = 0;
    return true;
  }

  // Waits for the time, a dark request, stop or, when asked, a new frame;
  // false when the time ran out.
  bool Pause(std::stop_token stop, std::chrono::steady_clock::duration time, bool untilFrame) {
    std::unique_lock lock(owner_.mutex_);
    return owner_.changed_.wait_for(lock, stop, time, [&] {
      return owner_.darkRequested_ || (untilFrame && owner_.next_.has_value());
    });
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
    if (Unfed()) {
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
  Frame current_;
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
    : mac_(mac),
      host_(std::move(host)),
      port_(port),
      settings_(settings),
      report_(std::move(report)),
      pointRate_(ScanRatePointsPerSecond(settings.scanRateCode.load(std::memory_order_relaxed))),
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

void EtherDreamController::Say(const std::string& message) const {
  if (report_)
    report_(message);
}

bool EtherDreamController::Write(std::span<const std::uint8_t> bytes) {
  if (bytes.size() == 2) {  // control message: blank delay, scan rate code
    pointRate_ = std::min(ScanRatePointsPerSecond(bytes[1]), kEtherDreamMaxPointRate);
    return connected_;
  }
  if (bytes.size() % kDeviceRecordBytes != 0)
    return false;
  auto points = ConvertFrame(bytes, CurrentColourLevels(settings_), kSigned16Range);
  if (std::none_of(points.begin(), points.end(), Lit)) {
    GoDark();
    return connected_;
  }
  const std::uint32_t pointRate = pointRate_;
  const auto passTime = PassTime(points.size(), pointRate);
  lastFrameAt_ = std::chrono::steady_clock::now();
  {
    const std::lock_guard lock(mutex_);
    next_ = Frame{std::move(points), pointRate};
    darkRequested_ = false;
  }
  changed_.notify_all();
  if (!connected_)
    return false;
  std::this_thread::sleep_for(passTime);
  return true;
}

void EtherDreamController::GoDark() {
  {
    const std::lock_guard lock(mutex_);
    next_.reset();
    darkRequested_ = true;
  }
  changed_.notify_all();
}

void EtherDreamController::Run(std::stop_token stop) {
  if (mac_) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, stop, [this] { return next_.has_value(); });
  }
  bool reported = false;
  while (!stop.stop_requested()) {
    auto stream = TcpStream::Connect(host_, port_, kConnectTimeout);
    if (stream) {
      EtherDreamLink link(std::move(*stream));
      if (link.ReadGreeting()) {
        if (reported)
          Say(DisplayName() + " answers again");
        reported = false;
        connected_ = true;
        Session(*this, link).Run(stop);
        connected_ = false;
      }
    }
    if (stop.stop_requested())
      break;
    if (!reported)
      Say(DisplayName() + " does not answer at " + host_ + ":" + std::to_string(port_));
    reported = true;
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, stop, kRetryPause, [] { return false; });
  }
}

}  // namespace ravix
