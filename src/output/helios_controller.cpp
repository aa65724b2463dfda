/*
 * Drives one Helios DAC from a worker thread that the constructor starts. Run takes frames from
 * the mailbox into waiting_. It opens the DAC through open_ only when a frame waits, polls status
 * in WaitUntilReady, and hands the frame over in SendFrame, which moves it to playing_.
 * transport_, lastOpenAt_, waiting_ and playing_ are touched only by that thread. Stop and Lose
 * clear playing_. Lose also drops transport_, so a later waiting frame opens the DAC again. Say is
 * called only when SetReachable returns true.
 */
#include "output/helios_controller.hpp"

#include <utility>

namespace ravix {
namespace {

using Clock = std::chrono::steady_clock;

// How often an idle or playing worker looks whether the player ended.
constexpr std::chrono::milliseconds kFeedCheck{250};

}  // namespace

HeliosController::HeliosController(std::string identity, int number, Opener open,
                                   const PlaySettings& settings, Report report, HeliosTiming timing)
    : MailboxController(settings, kTwelveBitRange, std::move(report), true),
      identity_(std::move(identity)),
      number_(number),
      open_(std::move(open)),
      timing_(timing),
      worker_([this](std::stop_token stop) { Run(stop); }) {}

HeliosController::~HeliosController() = default;

std::string HeliosController::DisplayName() const {
  return "Helios-" + std::to_string(number_);
}

void HeliosController::Run(std::stop_token stop) {
  while (!stop.stop_requested()) {
    // A dark request drops the frame not yet sent as well as stopping the playing one; continue
    // re-checks the stop token first.
    if (mailbox_.TakeDarkRequest()) {
      waiting_.reset();
      Stop();
      continue;
    }
    if (auto frame = mailbox_.TakeFrame())
      waiting_ = std::move(frame);
    // A frame left waiting by a player that ended while the DAC was away.
    if (waiting_ && mailbox_.Unfed(*waiting_))
      waiting_.reset();
    // Stops only when nothing newer waits, since a waiting frame replaces the playing one anyway.
    if (playing_ && !waiting_ && mailbox_.Unfed(*playing_)) {
      Stop();
    } else if (!waiting_) {
      mailbox_.Wait(stop, Clock::now() + kFeedCheck, true);
    } else if (!transport_ && (Clock::now() < lastOpenAt_ + timing_.reopenPause || !Open())) {
      mailbox_.Wait(stop, lastOpenAt_ + timing_.reopenPause, false);
    } else if (const Wait wait = WaitUntilReady(stop); wait == Wait::kLost) {
      Lose();
    } else if (wait == Wait::kReady && !SendFrame()) {
      Lose();
    }
  }
  // Reached after a stop request, including on destruction, so an open DAC is told to stop.
  if (transport_)
    transport_->SendCommand(HeliosStopCommand());
}

bool HeliosController::Open() {
  // Set before opening, so failed tries also count towards the reopen pause.
  lastOpenAt_ = Clock::now();
  transport_ = open_();
  if (!transport_) {
    if (SetReachable(false))
      Say(DisplayName() + " does not answer");
    return false;
  }
  if (SetReachable(true))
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
    // True only for a parsed reply saying ready; a busy or unparsable reply keeps polling.
    if (ParseHeliosStatus(*reply) == true)
      return Wait::kReady;
    if (mailbox_.Wait(stop, Clock::now() + timing_.pollPause, false))
      return Wait::kInterrupted;  // asked to go dark
  }
  return Wait::kInterrupted;
}

bool HeliosController::SendFrame() {
  // A frame that arrived while polling replaces the one that waited, so the DAC gets the newest.
  if (auto newer = mailbox_.TakeFrame())
    waiting_ = std::move(newer);
  playing_ = std::exchange(waiting_, std::nullopt);
  // Flags 0: neither start immediately nor play once.
  return transport_->SendFrame(
      HeliosFrameTransfer(FitHeliosFrame(playing_->points, playing_->pointRate), 0));
}

void HeliosController::Stop() {
  // A stop command that fails counts as losing the DAC.
  if (transport_ && playing_ && !transport_->SendCommand(HeliosStopCommand()))
    Lose();
  playing_.reset();
}

void HeliosController::Lose() {
  transport_->SendCommand(HeliosStopCommand());  // heard when only the transfer failed
  // With no transport, Run opens the DAC again for the next waiting frame, after the reopen pause.
  transport_.reset();
  playing_.reset();
  if (SetReachable(false))
    Say(DisplayName() + " does not answer");
}

}  // namespace ravix
