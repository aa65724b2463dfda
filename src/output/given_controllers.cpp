/*
 * Turns address texts into controllers for a FrameControllerSet and merges address lists. Every
 * address is parsed before any is added, so one bad address leaves the set unchanged. Merging
 * compares parsed addresses and keeps the first text given for each controller.
 */
#include "output/given_controllers.hpp"

#include <algorithm>
#include <optional>

#include "output/controller_address.hpp"
#include "output/ether_dream_controller.hpp"
#include "output/idn_controller.hpp"

namespace ravix {
namespace {

// The controller driving the kind of the address.
std::shared_ptr<FrameController> MakeController(const ControllerAddress& address,
                                                const PlaySettings& settings,
                                                const ControllerReport& report) {
  switch (address.kind) {
    case ControllerKind::kEtherDream:
      return std::make_shared<EtherDreamController>(address.host, address.port, settings, report);
    case ControllerKind::kIdn:
      return std::make_shared<IdnController>(address.host, address.port, settings, report);
  }
  // Reached only for a kind that the switch does not list.
  return nullptr;
}

// Compares addresses as parsed; a malformed one only equals its own text.
struct AddressKey {
  std::optional<ControllerAddress> address;
  std::string text;
  bool operator==(const AddressKey& other) const {
    // A parsed address never equals a malformed one, and two malformed ones compare by their text.
    return address || other.address ? address == other.address : text == other.text;
  }
};

}  // namespace

std::string AddGivenControllers(const std::vector<std::string>& addresses,
                                const PlaySettings& settings, FrameControllerSet& controllers,
                                const ControllerReport& report) {
  std::vector<ControllerAddress> parsed;
  for (const std::string& text : addresses) {
    const ParsedControllerAddress address = ParseControllerAddress(text);
    if (!address.address)
      return address.problem;
    parsed.push_back(*address.address);
  }
  for (const ControllerAddress& address : parsed)
    controllers.Add(MakeController(address, settings, report));
  return {};
}

std::vector<std::string> JoinControllerAddresses(std::string_view line,
                                                 const std::vector<std::string>& more) {
  std::vector<std::string> texts;
  for (std::size_t at = 0; at < line.size();) {
    // After the last space, find gives npos and min turns it into the line's end. Runs of spaces
    // yield empty pieces, which the check below skips, so "a  b" gives "a" and "b".
    const std::size_t end = std::min(line.find(' ', at), line.size());
    if (end > at)
      texts.emplace_back(line.substr(at, end - at));
    at = end + 1;
  }
  texts.insert(texts.end(), more.begin(), more.end());
  std::vector<std::string> joined;
  std::vector<AddressKey> keys;
  for (std::string& text : texts) {
    // A later duplicate is skipped whatever spelling it uses, so the first text of each controller
    // is the one kept.
    AddressKey key{ParseControllerAddress(text).address, text};
    if (std::find(keys.begin(), keys.end(), key) != keys.end())
      continue;
    keys.push_back(std::move(key));
    joined.push_back(std::move(text));
  }
  return joined;
}

}  // namespace ravix
