/*
 * Parses the operator's "KIND:HOST[:PORT]" text into a ControllerAddress, or into an empty address
 * plus a problem line that starts with "--controller" and repeats the text. The kind picks the
 * default port, a bracketed host may hold colons, and an optional port replaces the default only
 * when it is a whole number from 1 to 65535.
 */
#include "output/controller_address.hpp"

#include <charconv>

namespace ravix {
namespace {

constexpr std::uint16_t kEtherDreamDefaultPort = 7765;
constexpr std::uint16_t kIdnDefaultPort = 7255;

ParsedControllerAddress Problem(std::string_view text, const std::string& why) {
  return {std::nullopt, "--controller " + std::string(text) + ": " + why};
}

}  // namespace

ParsedControllerAddress ParseControllerAddress(std::string_view text) {
  // Only the first colon ends the kind, so "idn:host:9000" gives kind "idn" and rest "host:9000".
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos)
    return Problem(text, "expected KIND:HOST[:PORT]");
  ControllerAddress address;
  const std::string_view kind = text.substr(0, colon);
  if (kind == "etherdream") {
    address = {ControllerKind::kEtherDream, {}, kEtherDreamDefaultPort};
  } else if (kind == "idn") {
    address = {ControllerKind::kIdn, {}, kIdnDefaultPort};
  } else {
    return Problem(text, "KIND is etherdream or idn");
  }
  std::string_view rest = text.substr(colon + 1);
  std::optional<std::string_view> port;
  // Bracket form: "[::1]:9000" gives host "::1" and port "9000"; "[::1]" keeps the default port;
  // "[::1]x" is refused.
  if (rest.starts_with('[')) {
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos)
      return Problem(text, "unclosed [");
    address.host = rest.substr(1, close - 1);
    rest = rest.substr(close + 1);
    if (!rest.empty() && !rest.starts_with(':'))
      return Problem(text, "expected :PORT after ]");
    if (!rest.empty())
      port = rest.substr(1);
  } else {
    // Without brackets the next colon ends the host: "etherdream:fe80::1" gives host "fe80" and
    // port ":1", which from_chars refuses, hence the hint about brackets.
    const std::size_t portColon = rest.find(':');
    address.host = rest.substr(0, portColon);
    if (portColon != std::string_view::npos)
      port = rest.substr(portColon + 1);
  }
  // Catches "idn:", "idn::80" and "idn:[]".
  if (address.host.empty())
    return Problem(text, "no HOST");
  if (port) {
    unsigned value = 0;
    const char* end = port->data() + port->size();
    const auto [stop, error] = std::from_chars(port->data(), end, value);
    // A stop short of the end refuses "80x", an error refuses an empty or non-numeric port and one
    // too big for unsigned, and port 0 is refused explicitly.
    if (error != std::errc{} || stop != end || value == 0 || value > 65535)
      return Problem(text, "PORT is 1 to 65535 (put an IPv6 host in brackets)");
    address.port = static_cast<std::uint16_t>(value);
  }
  return {address, {}};
}

}  // namespace ravix
