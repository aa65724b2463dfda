/*
 * Fakes a Helios DAC for tests: each transport it opens records every frame, command and reply
 * back into the RecordingHelios under one mutex. A command equal to the status request marks a
 * reply as due. The next ReadReply answers it from the script and clears the mark. Each recorded
 * transfer wakes WaitUntil, which tests its predicate against the whole log.
 */
#include "support/recording_helios_transport.hpp"

#include <algorithm>

#include "output/helios_protocol.hpp"

namespace ravix::testing {

class RecordingHelios::Transport : public HeliosTransport {
 public:
  // Keeps a reference, so the RecordingHelios must outlive the transports it opens.
  explicit Transport(RecordingHelios& dac) : dac_(dac) {}

  bool SendFrame(std::span<const std::uint8_t> transfer) override {
    return dac_.Record({Transfer::Kind::kFrame, {transfer.begin(), transfer.end()}});
  }
  bool SendCommand(std::span<const std::uint8_t> command) override {
    return dac_.Record({Transfer::Kind::kCommand, {command.begin(), command.end()}});
  }
  std::optional<std::vector<std::uint8_t>> ReadReply() override {
    std::vector<std::uint8_t> reply;
    {
      const std::lock_guard lock(dac_.mutex_);
      // Each status request is answered by one read only. A read with nothing due records and
      // returns an empty reply.
      if (std::exchange(dac_.statusAsked_, false)) {
        // An empty script answers ready, so tests without a script never see busy.
        const bool ready = dac_.script_.empty() || dac_.script_.front();
        if (!dac_.script_.empty())
          dac_.script_.pop_front();
        reply = {0x83, static_cast<std::uint8_t>(ready ? 1 : 0)};
      }
    }
    // The lock is released first because Record takes the same non-recursive mutex.
    if (!dac_.Record({Transfer::Kind::kReply, reply}))
      return std::nullopt;
    return reply;
  }

 private:
  RecordingHelios& dac_;
};

void RecordingHelios::ScriptStatus(std::vector<bool> answers) {
  const std::lock_guard lock(mutex_);
  script_.assign(answers.begin(), answers.end());
}

void RecordingHelios::SetPlugged(bool plugged) {
  const std::lock_guard lock(mutex_);
  plugged_ = plugged;
}

std::unique_ptr<HeliosTransport> RecordingHelios::Open() {
  const std::lock_guard lock(mutex_);
  if (!plugged_)
    return nullptr;
  return std::make_unique<Transport>(*this);
}

bool RecordingHelios::Record(Transfer transfer) {
  {
    const std::lock_guard lock(mutex_);
    if (!plugged_)
      return false;
    // Compares the whole command with the status request, so only an exact match makes a reply
    // due.
    if (transfer.kind == Transfer::Kind::kCommand && transfer.bytes == HeliosStatusRequest())
      statusAsked_ = true;
    transfers_.push_back(std::move(transfer));
  }
  // Notifies after unlocking, so waiters wake without blocking on the mutex.
  changed_.notify_all();
  return true;
}

RecordingHelios::Transfers RecordingHelios::Recorded() const {
  const std::lock_guard lock(mutex_);
  return transfers_;
}

bool RecordingHelios::WaitUntil(const std::function<bool(const Transfers&)>& done,
                                std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // The predicate is checked before waiting and on each wake; on timeout, its last result is
  // returned.
  return changed_.wait_for(lock, timeout, [&] { return done(transfers_); });
}

RecordingHelios::Transfers OfKind(const RecordingHelios::Transfers& transfers,
                                  RecordingHelios::Transfer::Kind kind) {
  RecordingHelios::Transfers found;
  std::copy_if(transfers.begin(), transfers.end(), std::back_inserter(found),
               [&](const auto& t) { return t.kind == kind; });
  return found;
}

}  // namespace ravix::testing
