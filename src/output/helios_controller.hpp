#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "output/frame_mailbox.hpp"
#include "output/helios_protocol.hpp"
#include "output/helios_transport.hpp"
#include "output/mailbox_controller.hpp"
#include "output/play_settings.hpp"

namespace ravix {

struct HeliosTiming {
  // Between two status requests while the DAC is busy.
  std::chrono::milliseconds pollPause{2};
  // Between two tries to open a DAC that cannot be reached.
  std::chrono::milliseconds reopenPause{1000};
};

// A Helios USB DAC. A worker thread hands each new frame to the DAC once its
// status says it takes one; the DAC repeats that frame until the next. The
// scan rate of the last control message is the rate in points per second. A
// frame with no lit point, GoDark, a second without frames beyond the current
// frame's pass (a player that ended) and destruction send the stop command.
// The DAC is opened with the first frame. A failed transfer (the DAC
// unplugged) is reported, the DAC told to stop if it still hears, and opened
// again with a later frame, at most once per reopen pause. It counts as
// reachable until opening it or a transfer fails, and again once it opens.
class HeliosController : public MailboxController {
 public:
  // Opens the DAC; empty when it cannot be reached.
  using Opener = std::function<std::unique_ptr<HeliosTransport>()>;

  HeliosController(std::string identity, int number, Opener open, const PlaySettings& settings,
                   Report report, HeliosTiming timing = {});
  ~HeliosController() override;

  std::string Identity() const override { return identity_; }
  // "Helios-" and the number.
  std::string DisplayName() const override;

 private:
  enum class Wait { kReady, kInterrupted, kLost };

  void Run(std::stop_token stop);
  bool Open();
  // Polls the DAC's status until it takes a frame.
  Wait WaitUntilReady(std::stop_token stop);
  // The newest frame to the DAC.
  bool SendFrame();
  void Stop();
  void Lose();

  const std::string identity_;
  const int number_;
  const Opener open_;
  const HeliosTiming timing_;

  // The worker's own.
  std::unique_ptr<HeliosTransport> transport_;
  std::chrono::steady_clock::time_point lastOpenAt_;
  std::optional<FrameMailbox::Frame> waiting_;  // for the DAC to take it
  std::optional<FrameMailbox::Frame> playing_;

  std::jthread worker_;  // last: joined before the members it uses go
};

}  // namespace ravix
