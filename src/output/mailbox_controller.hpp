#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <span>
#include <stop_token>
#include <string>

#include "output/frame_controller.hpp"
#include "output/frame_mailbox.hpp"
#include "output/play_settings.hpp"

namespace ravix {

// A controller whose worker thread plays the frames that the players' writes
// leave in a mailbox. The worker tells whether the controller is reachable.
class MailboxController : public FrameController {
 public:
  using Report = std::function<void(const std::string& message)>;

  // True while the controller is reachable. Then a frame's write takes as
  // long as one pass of the frame, as a USB controller's does, which paces
  // the players alike.
  bool Write(std::span<const std::uint8_t> bytes) override;
  void GoDark() override;

 protected:
  MailboxController(const PlaySettings& settings, ControllerRange range, Report report,
                    bool reachable);

  // True when that changed it.
  bool SetReachable(bool reachable);
  void Say(const std::string& message) const;

  // On the worker thread, for a controller on the network: it did not answer
  // at `where` ("HOST:PORT"). Says so once until it answers again, then waits
  // the retry pause unless stopped.
  void ReportNotAnswering(std::stop_token stop, const std::string& where);
  // It answered: says so when it was reported as not answering.
  void ReportAnswering();
  bool ReportedNotAnswering() const { return reportedNotAnswering_; }

  // On the worker thread: connected to the controller at `numericHost`.
  void NoteReachedAt(const std::string& numericHost);
  // The numeric address of the last connection, or `host` before the first:
  // a controller given by name is known at the address the name led to.
  std::string ReachedHost(const std::string& host) const;

  FrameMailbox mailbox_;

 private:
  const Report report_;
  std::atomic<bool> reachable_;
  bool reportedNotAnswering_ = false;  // the worker thread's
  mutable std::mutex reachedMutex_;
  std::string reachedHost_;  // guarded by reachedMutex_
};

}  // namespace ravix
