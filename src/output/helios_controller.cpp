#include "output/helios_controller.hpp"

#include <algorithm>
#include <utility>

#include "output/controller_point.hpp"

namespace ravix {
namespace {

using Clock = std::chrono::steady_clock;

Clock::duration PassTime(const HeliosFrame& frame) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
      static_cast<double>(frame.points.size()) / frame.pointsPerSecond));
}

bool Lit(const ControllerPoint& p) {
  return p.red != 0 || p.green != 0 || p.blue != 0;
}

}  // namespace

HeliosController::HeliosController(std::string identity, int number, Opener open,
                                   const PlaySettings& settings, Report report, HeliosTiming timing)
    : identity_(std::move(identity)),
      number_(number),
      open_(std::move(open)),
      settings_(settings),
      report_(std::move(report)),
      timing_(timing),
      pointRate_(ScanRatePointsPerSecond(settings.scanRateCode.load(std::memory_order_relaxed))),
      worker_([this](std::stop_token stop) { Run(stop); }) {}

HeliosController::~HeliosController() = default;

std::string HeliosController::DisplayName() const {
  return "Helios-" + std::to_string(number_);
}

void HeliosController::Say(const std::string& message) const {
  if (report_)
    report_(message);
}

bool HeliosController::Write(std::span<const std::uint8_t> bytes) {
  if (bytes.size() == 2) {  // control message: blank delay, scan rate code
    pointRate_ = ScanRatePointsPerSecond(bytes[1]);
    return !lost_;
  }
  if (bytes.size() % kDeviceRecordBytes != 0)
    return false;
  auto points = ConvertFrame(bytes, CurrentColourLevels(settings_), kTwelveBitRange);
  if (std::none_of(points.begin(), points.end(), Lit)) {
    GoDark();
    return !lost_;
  }
  HeliosFrame frame = FitHeliosFrame(std::move(points), pointRate_);
  const auto passTime = PassTime(frame);
  lastFrameAt_ = Clock::now();
  {
    const std::lock_guard lock(mutex_);
    next_ = std::move(frame);
    darkRequested_ = false;
  }
  changed_.notify_all();
  if (lost_)
    return false;
  std::this_thread::sleep_for(passTime);
  return true;
}

void HeliosController::GoDark() {
  {
    const std::lock_guard lock(mutex_);
    next_.reset();
    darkRequested_ = true;
  }
  changed_.notify_all();
}

void HeliosController::Pause(std::stop_token stop, Clock::duration time, bool untilFrame) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, stop, time,
                    [&] { return darkRequested_ || (untilFrame && next_.has_value()); });
}

bool HeliosController::Unfed() const {
  return passTime_ != Clock::duration::zero() &&
         Clock::now() - lastFrameAt_.load() > timing_.feedTimeout + passTime_;
}

void HeliosController::Run(std::stop_token stop) {
  while (!stop.stop_requested()) {
    bool dark = false;
    bool frameWaiting = false;
    {
      const std::lock_guard lock(mutex_);
      dark = std::exchange(darkRequested_, false);
      // A frame left waiting by a player that ended while the DAC was away.
      if (next_ && Clock::now() - lastFrameAt_.load() > timing_.feedTimeout + PassTime(*next_))
        next_.reset();
      frameWaiting = next_.has_value();
    }
    if (dark || Unfed()) {
      Stop();
    } else if (!frameWaiting) {
      // Idle, or the DAC repeating its frame: wake for the next frame or to
      // notice that nobody feeds the DAC.
      Pause(stop, timing_.feedTimeout, true);
    } else if (!transport_ && (Clock::now() < lastOpenAt_ + timing_.reopenPause || !Open())) {
      Pause(stop, lastOpenAt_ + timing_.reopenPause - Clock::now(), false);
    } else if (const Wait wait = WaitUntilReady(stop); wait == Wait::kLost) {
      Lose();
    } else if (wait == Wait::kReady && !SendNextFrame()) {
      Lose();
    }
  }
  if (transport_)
    transport_->SendCommand(HeliosStopCommand());
}

bool HeliosController::Open() {
  lastOpenAt_ = Clock::now();
  transport_ = open_();
  if (!transport_) {
    if (!lost_.exchange(true))
      Say(DisplayName() + " does not answer");
    return false;
  }
  if (lost_.exchange(false))
    Say(DisplayName() + " answers again");
  return true;
}

HeliosController::Wait HeliosController::WaitUntilReady(std::stop_token stop) {
  while (!stop.stop_requested()) {
    if (!transport_->SendCommand(HeliosStatusRequest()))
      return Wait::kLost;
    const auto reply = transport_->ReadReply();
    if (!reply)
      return Wait::kLost;
    if (ParseHeliosStatus(*reply) == true)
      return Wait::kReady;
    Pause(stop, timing_.pollPause, false);
    const std::lock_guard lock(mutex_);
    if (darkRequested_)
      return Wait::kInterrupted;
  }
  return Wait::kInterrupted;
}

bool HeliosController::SendNextFrame() {
  std::optional<HeliosFrame> frame;
  {
    const std::lock_guard lock(mutex_);
    frame.swap(next_);
  }
  if (!frame)
    return true;  // gone dark meanwhile
  passTime_ = PassTime(*frame);
  return transport_->SendFrame(HeliosFrameTransfer(*frame, 0));
}

void HeliosController::Stop() {
  if (transport_ && passTime_ != Clock::duration::zero() &&
      !transport_->SendCommand(HeliosStopCommand()))
    Lose();
  passTime_ = Clock::duration::zero();
}

void HeliosController::Lose() {
  transport_->SendCommand(HeliosStopCommand());  // heard when only the transfer failed
  transport_.reset();
  passTime_ = Clock::duration::zero();
  if (!lost_.exchange(true))
    Say(DisplayName() + " does not answer");
}

}  // namespace ravix
