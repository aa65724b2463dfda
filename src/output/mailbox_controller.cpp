/*
 * Connects the players' writes to a worker thread through a frame mailbox. Writes leave frames and
 * pace the caller, while the worker uses the protected helpers to set reachability, announce
 * changes in answering once each, and keep the numeric host it reached.
 */
#include "output/mailbox_controller.hpp"

#include <thread>
#include <utility>

#include "output/stop_sleep.hpp"

namespace ravix {
namespace {

// How long a controller that does not answer is left before the next try.
constexpr std::chrono::seconds kRetryPause{1};

}  // namespace

MailboxController::MailboxController(const PlaySettings& settings, ControllerRange range,
                                     Report report, bool reachable)
    : mailbox_(settings, range), report_(std::move(report)), reachable_(reachable) {}

bool MailboxController::Write(std::span<const std::uint8_t> bytes) {
  const auto passTime = mailbox_.Put(bytes);
  if (!passTime)
    return false;
  // Read once, so the sleep and the result agree even if the worker flips it meanwhile.
  const bool reachable = reachable_;
  if (reachable)
    std::this_thread::sleep_for(*passTime);
  return reachable;
}

void MailboxController::GoDark() {
  mailbox_.RequestDark();
}

bool MailboxController::SetReachable(bool reachable) {
  // exchange returns the old value, so only a real change reports true.
  return reachable_.exchange(reachable) != reachable;
}

void MailboxController::Say(const std::string& message) const {
  if (report_)
    report_(message);
}

void MailboxController::ReportNotAnswering(std::stop_token stop, const std::string& where) {
  if (!reportedNotAnswering_)
    Say(DisplayName() + " does not answer at " + where);
  reportedNotAnswering_ = true;
  // The pause runs on every call, whether or not a message was said.
  SleepUnlessStopped(stop, kRetryPause);
}

void MailboxController::ReportAnswering() {
  if (reportedNotAnswering_)
    Say(DisplayName() + " answers again");
  reportedNotAnswering_ = false;
}

void MailboxController::NoteReachedAt(const std::string& numericHost) {
  // An empty address keeps the one already known.
  if (numericHost.empty())
    return;
  const std::lock_guard lock(reachedMutex_);
  reachedHost_ = numericHost;
}

std::string MailboxController::ReachedHost(const std::string& host) const {
  const std::lock_guard lock(reachedMutex_);
  return reachedHost_.empty() ? host : reachedHost_;
}

}  // namespace ravix
