#include "output/mailbox_controller.hpp"

#include <thread>
#include <utility>

namespace ravix {

MailboxController::MailboxController(const PlaySettings& settings, ControllerRange range,
                                     Report report, bool reachable)
    : mailbox_(settings, range), report_(std::move(report)), reachable_(reachable) {}

bool MailboxController::Write(std::span<const std::uint8_t> bytes) {
  const auto passTime = mailbox_.Put(bytes);
  if (!passTime)
    return false;
  const bool reachable = reachable_;
  if (reachable)
    std::this_thread::sleep_for(*passTime);
  return reachable;
}

void MailboxController::GoDark() {
  mailbox_.RequestDark();
}

bool MailboxController::SetReachable(bool reachable) {
  return reachable_.exchange(reachable) != reachable;
}

void MailboxController::Say(const std::string& message) const {
  if (report_)
    report_(message);
}

}  // namespace ravix
