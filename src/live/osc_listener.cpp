/*
 * Receives OSC over UDP and turns each datagram into a control action for the queue. Start binds a
 * socket on loopback or on all interfaces, then starts a thread that polls it. Each packet goes
 * through Dispatch, which deserialises it with liblo, converts its arguments to OscArgument,
 * translates path and arguments with TranslateOsc and delivers the result with a description. The
 * destructor stops and joins the thread before it closes the socket.
 */
#include "live/osc_listener.hpp"

#include <arpa/inet.h>
#include <lo/lo.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "live/osc_addresses.hpp"

namespace ravix {
namespace {

// The longest UDP payload.
constexpr std::size_t kPacketLimit = 65536;
// How often the thread looks whether it must stop.
constexpr int kStopPollMs = 50;

// liblo's arguments lie in the packet at 4-byte steps, so an 8-byte value may
// be misaligned for lo_arg: read its bytes instead.
template <typename T>
double Value(const lo_arg* argument) {
  T value;
  std::memcpy(&value, argument, sizeof value);
  return static_cast<double>(value);
}

std::vector<OscArgument> Arguments(lo_message message) {
  std::vector<OscArgument> arguments;
  const char* types = lo_message_get_types(message);
  lo_arg** argv = lo_message_get_argv(message);
  const int count = lo_message_get_argc(message);
  for (int i = 0; i < count; ++i) {
    // Non-number arguments keep their tag with number 0, so the translation can reject them by
    // type.
    OscArgument& argument = arguments.emplace_back(OscArgument{types[i]});
    switch (types[i]) {
      case LO_INT32:
        argument.number = Value<std::int32_t>(argv[i]);
        break;
      case LO_INT64:
        argument.number = Value<std::int64_t>(argv[i]);
        break;
      case LO_FLOAT:
        argument.number = Value<float>(argv[i]);
        break;
      case LO_DOUBLE:
        argument.number = Value<double>(argv[i]);
        break;
      default:
        break;
    }
  }
  return arguments;
}

}  // namespace

OscListener::~OscListener() {
  // Stopping the thread first means it is no longer polling when the socket closes.
  thread_ = {};  // joins
  if (socket_ >= 0)
    close(socket_);
}

Status OscListener::Start(std::uint16_t port, bool allInterfaces) {
  socket_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (socket_ < 0)
    return Status::Failure(std::string("OSC socket: ") + std::strerror(errno));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(allInterfaces ? INADDR_ANY : INADDR_LOOPBACK);
  if (bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    return Status::Failure("OSC port " + std::to_string(port) + ": " + std::strerror(errno));
  }
  socklen_t length = sizeof address;
  // With port 0 the system picks a free port; reading the bound address back keeps the real one in
  // port_.
  getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  thread_ = std::jthread([this](std::stop_token stop) { Receive(stop); });
  return {};
}

void OscListener::Receive(std::stop_token stop) {
  std::vector<std::uint8_t> packet(kPacketLimit);
  pollfd wait{socket_, POLLIN, 0};
  while (!stop.stop_requested()) {
    // A timeout or poll error goes round again, so a stop request is seen within kStopPollMs.
    if (poll(&wait, 1, kStopPollMs) <= 0)
      continue;
    // The buffer holds the largest UDP payload, so any datagram arrives whole.
    const ssize_t size = recv(socket_, packet.data(), packet.size(), MSG_DONTWAIT);
    if (size >= 0)
      Dispatch(packet.data(), static_cast<std::size_t>(size), queue_);
  }
}

void OscListener::Dispatch(const std::uint8_t* data, std::size_t size, ControlQueue& queue) {
  int result = 0;
  // liblo reads the buffer only.
  void* bytes = const_cast<std::uint8_t*>(data);
  lo_message message = lo_message_deserialise(bytes, size, &result);
  if (!message) {
    // A packet liblo cannot read is reported by its size only.
    queue.Ignore(IgnoredReason::kMalformed, std::to_string(size) + " bytes");
    return;
  }
  const char* path = lo_get_path(bytes, static_cast<ssize_t>(size));
  const std::vector<OscArgument> arguments = Arguments(message);
  Deliver(TranslateOsc(path, arguments), queue, DescribeOsc(path, arguments));
  lo_message_free(message);
}

}  // namespace ravix
