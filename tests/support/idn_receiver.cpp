/*
 * Checks, in tests, the datagrams a client streams to an IDN receiver, and gives back what a
 * receiver would make of them. IdnReceiver's thread polls a loopback UDP socket and answers 4-byte
 * scan requests itself; it feeds every other datagram, under its mutex, to one IdnStreamReader.
 * The reader walks each datagram from its header through the channel message, the optional
 * configuration and the frame chunk. It records frames, keepalives and closes, and notes each
 * broken rule as a problem string instead of stopping. Tests read a copy of the reader through
 * Reader.
 */
#include "support/idn_receiver.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace ravix::testing {
namespace {

constexpr std::size_t kLongestDatagram = 1454;
constexpr std::size_t kSampleBytes = 7;
constexpr std::array<std::uint16_t, 8> kExpectedTags = {0x4200, 0x4010, 0x4210, 0x4010,
                                                        0x527E, 0x5214, 0x51CC, 0x0000};
constexpr int kPollMilliseconds = 20;

// Big-endian: the bytes 0x12, 0x34 read as 0x1234.
std::uint16_t U16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(U16(p)) << 16 | U16(p + 2);
}

}  // namespace

void IdnStreamReader::Read(std::span<const std::uint8_t> datagram, Clock::time_point at) {
  // An oversized datagram is still read after the problem is noted.
  if (datagram.size() > kLongestDatagram)
    Problem("datagram of " + std::to_string(datagram.size()) + " bytes");
  if (datagram.size() < 4) {
    Problem("no hello header");
    return;
  }
  const std::uint16_t sequence = U16(datagram.data() + 2);
  // The counter wraps, so 0 after 65535 is in order. A wrong number is still adopted, so only the
  // gap itself is reported, not every datagram after it.
  if (sequence_ && sequence != static_cast<std::uint16_t>(*sequence_ + 1))
    Problem("sequence " + std::to_string(sequence) + " after " + std::to_string(*sequence_));
  sequence_ = sequence;
  const std::uint8_t command = datagram[0];
  // Any other command is rejected before its message is looked at. A 0x44 datagram is read like
  // the others and then closes the channel.
  if (command != 0x40 && command != 0x41 && command != 0x44) {
    Problem("command " + std::to_string(command));
    return;
  }
  ReadMessage(command, datagram.subspan(4), at);
  if (command == 0x44)
    Close();
}

void IdnStreamReader::Close() {
  if (open_)
    ++closes_;
  open_ = false;
}

void IdnStreamReader::ReadMessage(std::uint8_t command, std::span<const std::uint8_t> message,
                                  Clock::time_point at) {
  // The first 16-bit field must give the whole message length, so a datagram carries exactly one
  // message after its 4-byte header.
  if (message.size() < 8 || U16(message.data()) != message.size()) {
    Problem("channel message size");
    return;
  }
  const std::uint16_t content = U16(message.data() + 2);
  // The low byte names the chunk type, and bit 0x4000 is a flag whose meaning depends on that
  // type. Bit 0x8000 must be set and bits 0x3F00 clear. For example, 0xC002 has the flag set with
  // chunk 0x02, so it is read as carrying a configuration.
  const std::uint8_t chunk = content & 0xFF;
  const bool flag = (content & 0x4000) != 0;
  if ((content & 0x8000) == 0 || (content & 0x3F00) != 0) {
    Problem("content id " + std::to_string(content));
    return;
  }
  // Gaps are measured only while the channel is open, so the wait before the first configuration
  // never counts. lastMessage_ is still updated while closed, so the first gap after opening runs
  // from the opening message.
  if (open_) {
    longestSilence_ = std::max(longestSilence_, at - lastMessage_);
    longestWithoutConfiguration_ = std::max(longestWithoutConfiguration_, at - lastConfiguration_);
  }
  lastMessage_ = at;
  std::span<const std::uint8_t> rest = message.subspan(8);
  // On a following fragment (0xC0), the flag marks the last fragment instead of a configuration.
  if (flag && chunk < 0xC0) {
    if (!ReadConfiguration(rest))
      return;
    // Set after the gap was measured, so the gap covers the time before this configuration.
    lastConfiguration_ = at;
  }
  // The message of a 0x44 datagram ends here; Read closes the channel once this returns.
  if (command == 0x44)
    return;
  if (!open_) {
    Problem("message on a closed channel");
    return;
  }
  const std::uint32_t timestamp = U32(message.data() + 4);
  switch (chunk) {
    case 0x00:
      ++keepalives_;
      break;
    case 0x02:
    case 0x03:
      if (rest.size() < 4) {
        Problem("no chunk header");
        return;
      }
      if (pending_)
        Problem("a fragmented frame left unfinished");
      // The low 24 bits of the chunk header are the frame duration. The message timestamp ties
      // later fragments to this frame.
      pending_ =
          IdnReceivedFrame{timestamp, static_cast<std::uint32_t>(U32(rest.data()) & 0xFFFFFF), {}};
      AddSamples(rest.subspan(4));
      // Chunk 0x02 is a whole frame and is kept at once; 0x03 stays pending until its following
      // fragments arrive.
      if (chunk == 0x02) {
        frames_.push_back(std::move(*pending_));
        pending_.reset();
      }
      break;
    case 0xC0:
      // A following fragment must carry the pending frame's timestamp. Otherwise it is dropped and
      // the pending frame stays.
      if (!pending_ || pending_->timestamp != timestamp) {
        Problem("a following fragment out of place");
        return;
      }
      AddSamples(rest);
      if (flag) {
        frames_.push_back(std::move(*pending_));
        pending_.reset();
      }
      break;
    default:
      Problem("chunk type " + std::to_string(chunk));
  }
}

bool IdnStreamReader::ReadConfiguration(std::span<const std::uint8_t>& rest) {
  // rest[0] counts the 4-byte words after the 4-byte header, each word holding two 16-bit tags; 4
  // words need 4 + 16 = 20 bytes.
  if (rest.size() < 4 || rest.size() < 4 + 4 * std::size_t{rest[0]}) {
    Problem("short configuration");
    return false;
  }
  const std::size_t words = rest[0];
  const std::uint8_t flags = rest[1];
  const std::uint8_t mode = rest[3];
  std::vector<std::uint16_t> tags;
  for (std::size_t i = 0; i < 2 * words; ++i)
    tags.push_back(U16(rest.data() + 4 + 2 * i));
  // A wrong layout is reported but still consumed, and the channel still opens or closes by its
  // flags.
  if (!std::equal(tags.begin(), tags.end(), kExpectedTags.begin(), kExpectedTags.end()) ||
      mode != 0x02)
    Problem("configuration other than discrete graphics of X, Y, red, green, blue");
  // Advances the caller's span past the configuration, so the chunk that follows starts at rest.
  rest = rest.subspan(4 + 4 * words);
  // When both bits are set, 0x02 wins and the channel closes.
  if ((flags & 0x02) != 0) {
    Close();
  } else if ((flags & 0x01) != 0) {
    open_ = true;
  }
  return true;
}

void IdnStreamReader::AddSamples(std::span<const std::uint8_t> bytes) {
  // Trailing bytes short of a whole sample are reported and dropped. Callers set pending_ first,
  // since every sample is appended to it.
  if (bytes.size() % kSampleBytes != 0)
    Problem("a partial sample");
  for (std::size_t at = 0; at + kSampleBytes <= bytes.size(); at += kSampleBytes) {
    const std::uint8_t* p = bytes.data() + at;
    // Each 7-byte sample holds X and Y as signed big-endian 16-bit values, then one byte each for
    // red, green and blue.
    pending_->samples.push_back({static_cast<std::int16_t>(U16(p)),
                                 static_cast<std::int16_t>(U16(p + 2)), p[4], p[5], p[6]});
  }
}

std::vector<std::uint8_t> IdnScanReplyBytes(const IdnUnitAnswer& answer, std::uint16_t sequence) {
  // The hello header; then size, protocol version, status, reserved, the unit
  // id (its length first, 16 bytes in all) and the host name (20 bytes, zero
  // padded).
  std::vector<std::uint8_t> reply(4 + 40, 0);
  // The zeros the vector starts with fill the reserved bytes and pad a short host name.
  reply[0] = 0x11;
  // The request's sequence is echoed back, big-endian.
  reply[2] = static_cast<std::uint8_t>(sequence >> 8);
  reply[3] = static_cast<std::uint8_t>(sequence & 0xFF);
  reply[4] = 40;
  reply[5] = 0x10;
  reply[6] = answer.status;
  reply[8] = static_cast<std::uint8_t>(answer.unitId.size());
  // The id bytes start after the length byte, up to 15 of them; the host name starts at offset 24,
  // up to 20 bytes.
  std::copy_n(answer.unitId.begin(), std::min<std::size_t>(answer.unitId.size(), 15),
              reply.begin() + 9);
  std::copy_n(answer.hostName.begin(), std::min<std::size_t>(answer.hostName.size(), 20),
              reply.begin() + 24);
  return reply;
}

IdnReceiver::IdnReceiver(std::uint16_t port, std::optional<IdnUnitAnswer> answer)
    : answer_(std::move(answer)) {
  socket_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  socklen_t length = sizeof address;
  // getsockname reads back the port the system picked for port 0; if binding fails, port_ stays 0.
  if (bind(socket_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
      getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port_ = ntohs(address.sin_port);
  // The thread starts last, once socket_ is bound, because Serve reads it at once.
  server_ = std::jthread([this](std::stop_token stop) { Serve(stop); });
}

IdnReceiver::~IdnReceiver() {
  // The thread is stopped and joined before the socket closes, so it never polls a closed
  // descriptor.
  server_.request_stop();
  server_.join();
  close(socket_);
}

IdnStreamReader IdnReceiver::Reader() const {
  const std::lock_guard lock(mutex_);
  // Returns a copy taken under the lock, a snapshot the thread can no longer change.
  return reader_;
}

int IdnReceiver::scans() const {
  const std::lock_guard lock(mutex_);
  return scans_;
}

void IdnReceiver::Serve(std::stop_token stop) {
  // A buffer the size of the largest UDP payload takes oversized datagrams whole, so the reader
  // can report their true size instead of seeing them cut.
  std::vector<std::uint8_t> datagram(65536);
  while (!stop.stop_requested()) {
    pollfd p{socket_, POLLIN, 0};
    // The 20 ms timeout bounds how long a stop request waits on an idle socket.
    if (poll(&p, 1, kPollMilliseconds) <= 0)
      continue;
    sockaddr_in sender{};
    socklen_t length = sizeof sender;
    const ssize_t got = recvfrom(socket_, datagram.data(), datagram.size(), 0,
                                 reinterpret_cast<sockaddr*>(&sender), &length);
    if (got < 0)
      continue;
    // A 4-byte datagram starting with 0x10 counts as a scan request and is answered to its sender,
    // even when no stream is running.
    if (got == 4 && datagram[0] == 0x10) {
      {
        const std::lock_guard lock(mutex_);
        ++scans_;
      }
      if (answer_) {
        const auto reply = IdnScanReplyBytes(*answer_, U16(datagram.data() + 2));
        sendto(socket_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&sender),
               length);
      }
      continue;
    }
    const std::lock_guard lock(mutex_);
    // Datagrams from any sender go to the one reader, stamped with the time they were taken off
    // the socket.
    reader_.Read({datagram.data(), static_cast<std::size_t>(got)});
  }
}

}  // namespace ravix::testing
