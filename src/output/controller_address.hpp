#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ravix {

enum class ControllerKind { kEtherDream, kIdn };

// A network controller given by address rather than discovered.
struct ControllerAddress {
  ControllerKind kind = ControllerKind::kEtherDream;
  std::string host;
  std::uint16_t port = 0;
  friend bool operator==(const ControllerAddress&, const ControllerAddress&) = default;
};

struct ParsedControllerAddress {
  std::optional<ControllerAddress> address;
  std::string problem;  // what is wrong when there is no address
};

// "KIND:HOST[:PORT]" with KIND etherdream (port 7765 by default) or idn (port
// 7255); an IPv6 host goes in brackets.
ParsedControllerAddress ParseControllerAddress(std::string_view text);

}  // namespace ravix
