#include "output/idn_controller.hpp"

#include <algorithm>
#include <optional>

#include "output/idn_protocol.hpp"
#include "output/stop_sleep.hpp"
#include "output/udp_socket.hpp"

namespace ravix {
namespace {

using Clock = std::chrono::steady_clock;
using Frame = FrameMailbox::Frame;

// Well within the 200 ms a receiver allows between configurations.
constexpr std::chrono::milliseconds kConfigurationEvery{100};
// How long a receiver that refused before gets to refuse a probe.
constexpr std::chrono::milliseconds kProbeTime{100};

Frame Blanked(Frame frame) {
  for (ControllerPoint& p : frame.points)
    p.red = p.green = p.blue = 0;
  return frame;
}

}  // namespace

// One socket's stream: plays the frames of the mailbox until the receiver
// refuses or stop is requested.
class IdnController::Channel {
 public:
  Channel(FrameMailbox& mailbox, UdpSocket& socket, IdnStamp& stamp, std::atomic<bool>& streaming)
      : mailbox_(mailbox), socket_(socket), stamp_(stamp), streaming_(streaming) {}

  // False when the receiver refused the stream. A stop leaves the channel
  // closed after a blank frame.
  bool Run(std::stop_token stop) {
    while (!stop.stop_requested() && !refused_) {
      if (mailbox_.TakeDarkRequest() || (Playing() && mailbox_.Unfed(current_))) {
        Close();
      } else if (Playing()) {
        Step();
        mailbox_.Wait(stop, NextWake(), false);
      } else if (auto frame = mailbox_.TakeFrame()) {
        current_ = std::move(*frame);
        nextPass_ = Clock::now();
        streaming_ = true;
      } else {
        mailbox_.WaitForFrame(stop);
      }
    }
    Close();
    return !refused_;
  }

 private:
  bool Playing() const { return !current_.points.empty(); }

  bool ConfigurationDue(Clock::time_point now) const {
    return !lastConfiguration_ || now - *lastConfiguration_ >= kConfigurationEvery;
  }

  Clock::time_point NextWake() const {
    return std::min(nextPass_, lastConfiguration_.value_or(Clock::now()) + kConfigurationEvery);
  }

  // At the end of a pass the newest frame takes over, or the current one
  // repeats; between passes the configuration keeps the channel open.
  void Step() {
    const auto now = Clock::now();
    if (now >= nextPass_) {
      if (auto frame = mailbox_.TakeFrame())
        current_ = std::move(*frame);
      const auto pass = std::chrono::duration_cast<Clock::duration>(current_.PassTime());
      // Late by more than a pass (a busy machine): start afresh rather than catch up.
      const auto start = now - nextPass_ > pass ? now : nextPass_;
      SendPass(current_, start);
      nextPass_ = start + pass;
    } else if (ConfigurationDue(now)) {
      Send(IdnKeepaliveDatagram(stamp_));
      lastConfiguration_ = now;
    }
  }

  void SendPass(const Frame& frame, Clock::time_point start) {
    const auto now = Clock::now();
    const bool withConfiguration = ConfigurationDue(now);
    stamp_.timestamp = static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(start - epoch_).count());
    const auto duration = std::chrono::duration_cast<std::chrono::microseconds>(frame.PassTime());
    for (const IdnDatagram& datagram : IdnFrameDatagrams(
             frame.points, static_cast<std::uint32_t>(duration.count()), withConfiguration, stamp_))
      Send(datagram);
    if (withConfiguration)
      lastConfiguration_ = now;
  }

  // A blank frame, then the close.
  void Close() {
    streaming_ = false;  // before the close reaches the unit
    if (Playing()) {
      SendPass(Blanked(current_), Clock::now());
      Send(IdnCloseDatagram(stamp_));
    }
    current_.points.clear();
    lastConfiguration_.reset();
  }

  void Send(const IdnDatagram& datagram) {
    if (!refused_ && !socket_.Send(datagram))
      refused_ = true;
  }

  FrameMailbox& mailbox_;
  UdpSocket& socket_;
  IdnStamp& stamp_;
  std::atomic<bool>& streaming_;
  const Clock::time_point epoch_ = Clock::now();
  Frame current_;
  Clock::time_point nextPass_;
  std::optional<Clock::time_point> lastConfiguration_;
  bool refused_ = false;
};

IdnController::IdnController(std::string host, std::uint16_t port, const PlaySettings& settings,
                             Report report)
    : IdnController(Naming{"idn:" + host + ":" + std::to_string(port), "IDN-" + host}, host, port,
                    settings, std::move(report)) {}

IdnController::IdnController(Naming naming, std::string host, std::uint16_t port,
                             const PlaySettings& settings, Report report)
    : MailboxController(settings, kSigned16Range, std::move(report), false),
      naming_(std::move(naming)),
      host_(std::move(host)),
      port_(port),
      worker_([this](std::stop_token stop) { Run(stop); }) {}

IdnController::~IdnController() = default;

std::string IdnController::Identity() const {
  return naming_.identity;
}

std::string IdnController::DisplayName() const {
  return naming_.displayName;
}

std::string IdnController::NetworkAddress() const {
  return "idn:" + ReachedHost(host_);
}

void IdnController::TakeUnitStatus(std::uint8_t status) {
  if (streaming_)
    status &= static_cast<std::uint8_t>(~kIdnStatusOccupied);
  const std::string problems = IdnStatusProblems(status);
  const std::lock_guard lock(statusMutex_);
  if (problems == unitProblems_)
    return;
  Say(DisplayName() + (problems.empty() ? " is ready again" : " reports: " + problems));
  unitProblems_ = problems;
}

void IdnController::Run(std::stop_token stop) {
  IdnStamp stamp;
  // A name may lead to several addresses (::1 and 127.0.0.1 for "localhost"):
  // each time the receiver does not answer, the next one is tried.
  std::size_t addressChoice = 0;
  while (!stop.stop_requested()) {
    auto socket = UdpSocket::Connect(host_, port_, addressChoice);
    if (socket)
      NoteReachedAt(socket->PeerAddress());
    // A receiver that refused before is probed with a close, which is harmless.
    if (socket && ReportedNotAnswering() && socket->Send(IdnCloseDatagram(stamp))) {
      SleepUnlessStopped(stop, kProbeTime);
      if (!socket->Refused())
        ReportAnswering();
    }
    if (socket && !ReportedNotAnswering()) {
      SetReachable(true);
      const bool refused = !Channel(mailbox_, *socket, stamp, streaming_).Run(stop);
      SetReachable(false);
      if (!refused)
        break;
    }
    if (stop.stop_requested())
      break;
    ReportNotAnswering(stop, host_ + ":" + std::to_string(port_));
    ++addressChoice;
  }
}

}  // namespace ravix
