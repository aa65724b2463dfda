/*
 * Holds the device-selection state shared by the main window and the selection window: the scanned
 * controllers, the master index, the extra-device list and the per-number box states. Master
 * changes and extra-list changes are pushed into the live DeviceSet. A scan comes from Create,
 * DetectDevice or the timer probe. ApplyScan then picks a master, and Prune drops extras that are
 * no longer found and recomputes the boxes and whether multiple devices are allowed. The master is
 * published by driver name, the extras by display name.
 */
#include "output/device_selection.hpp"

#include <algorithm>

#include "core/text_lines.hpp"
#include "output/device_reset.hpp"

namespace ravix {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::string ApplicationTitle(const std::string& baseTitle, int masterIndex) {
  if (masterIndex < 0)
    return baseTitle;
  return baseTitle + "-" + std::to_string(masterIndex);
}

DeviceSelection::DeviceSelection(const ControllerBus& bus, LiveState& live, std::string baseTitle)
    : bus_(bus), live_(live), probe_(bus), baseTitle_(std::move(baseTitle)), title_(baseTitle_) {}

std::string DeviceSelection::StatusLine() const {
  return found_.empty() ? kNoControllerText : std::string();
}

void DeviceSelection::Create(std::string rememberedMaster) {
  chosenMaster_ = std::move(rememberedMaster);
  // The extras are cleared and published before scanning, so the live set holds no extras while
  // the scan runs.
  extraList_.clear();
  live_.devices.extraDevicesEnabled.store(false, kRelaxed);
  PublishExtraDevices();
  found_ = bus_.ScanDevices();
  if (found_.empty()) {
    masterIndex_ = -1;
    live_.devices.SetMasterDevice({});
    title_ = baseTitle_;
    return;
  }
  // A remembered driver name that is not among those found falls back to the first controller,
  // index 0.
  const auto remembered =
      std::find(found_.driverNames.begin(), found_.driverNames.end(), chosenMaster_);
  SelectMaster(remembered == found_.driverNames.end()
                   ? 0
                   : static_cast<int>(remembered - found_.driverNames.begin()));
}

void DeviceSelection::DetectDevice() {
  // The index is saved before the rescan replaces found_.
  const int remembered = masterIndex_;
  found_ = bus_.ScanDevices();
  ApplyScan(remembered);
}

void DeviceSelection::OnTimer() {
  // The probe scans only while nothing is known and makes the first found
  // controller the master; the rest of "Detect Device" follows.
  if (probe_.Run(live_, found_))
    ApplyScan(0);
}

void DeviceSelection::ApplyScan(int rememberedIndex) {
  if (found_.empty()) {
    ClearMaster();
  } else {
    const int count = static_cast<int>(found_.driverNames.size());
    // Example: remembered 2 with 3 found keeps index 2. With only 2 found, or with a single
    // controller, it falls back to 0.
    const bool keep = count > 1 && rememberedIndex >= 0 && rememberedIndex < count;
    SelectMaster(keep ? rememberedIndex : 0);
  }
  Prune();
  PublishExtraDevices();
}

void DeviceSelection::ChooseMaster(int index) {
  if (found_.empty()) {
    ClearMaster();
    return;
  }
  if (index < 0 || index >= static_cast<int>(found_.driverNames.size()))
    return;
  ChooseFoundMaster(index);
}

void DeviceSelection::ChooseSelectionMaster(int index) {
  if (found_.empty()) {
    // With nothing found, only the caption returns to the base title and the master is left as is,
    // whereas ChooseMaster clears it.
    caption_ = baseTitle_;
    return;
  }
  if (index < 0 || index >= static_cast<int>(found_.driverNames.size()))
    return;
  ChooseFoundMaster(index);
  if (MultipleDevices()) {
    TickMasterBox();
    // The new master is dropped from the extra list, matched by exact display name, only while
    // multiple devices are enabled.
    std::erase(extraList_, MasterDisplayName());
  }
  PublishExtraDevices();
}

void DeviceSelection::ActivateSelectionWindow() {
  if (found_.driverNames.size() < 2) {
    multipleAllowed_ = false;
    live_.devices.extraDevicesEnabled.store(false, kRelaxed);
  }
}

void DeviceSelection::SetMultipleDevices(bool ticked) {
  // Ticking is refused once ActivateSelectionWindow or Prune has cleared multipleAllowed_;
  // unticking always goes through.
  if (ticked && !multipleAllowed_)
    return;
  live_.devices.extraDevicesEnabled.store(ticked, kRelaxed);
  if (ticked)
    ShowBoxes();
  else
    HideBoxes();
}

void DeviceSelection::SetBoxTicked(int number, bool ticked) {
  if (number < 0 || number >= kDeviceNumberCount)
    return;
  boxTicked_[number] = ticked;
  TickExtraDevice(DisplayName(number), ticked);
}

std::vector<std::string> DeviceSelection::NamedBoxes() const {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < found_.driverNames.size(); ++i) {
    if (!DriverNameNumber(found_.driverNames[i]))
      names.push_back(found_.displayNames[i]);
  }
  return names;
}

bool DeviceSelection::NamedBoxTicked(const std::string& displayName) const {
  return displayName == MasterDisplayName() || Contains(extraList_, displayName);
}

void DeviceSelection::SetNamedBoxTicked(const std::string& displayName, bool ticked) {
  if (Contains(found_.displayNames, displayName))
    TickExtraDevice(displayName, ticked);
}

void DeviceSelection::TickExtraDevice(const std::string& caption, bool ticked) {
  // The master, compared ignoring case, is never added to or removed from the extra list, but the
  // list is still republished.
  if (!EqualsIgnoringCase(caption, MasterDisplayName())) {
    if (!ticked)
      std::erase(extraList_, caption);
    else if (!Contains(extraList_, caption))
      extraList_.push_back(caption);
  }
  PublishExtraDevices();
}

void DeviceSelection::TickAll() {
  if (found_.empty())
    return;
  // The list is rebuilt from scratch in found order, so repeated "All" leaves no duplicates.
  // Unnumbered controllers have no box slot and are tracked only through the list.
  extraList_.clear();
  const std::string master = MasterDisplayName();
  for (std::size_t i = 0; i < found_.displayNames.size(); ++i) {
    if (const auto number = DriverNameNumber(found_.driverNames[i]))
      boxTicked_[*number] = true;
    if (found_.displayNames[i] != master)
      extraList_.push_back(found_.displayNames[i]);
  }
  PublishExtraDevices();
}

void DeviceSelection::TickNone() {
  if (found_.empty())
    return;
  // The master's box stays ticked. A master without a number gives -1, which matches no box, so
  // every numbered box is cleared.
  const int master = MasterNumber();
  for (const std::string& driverName : found_.driverNames) {
    const auto number = DriverNameNumber(driverName);
    if (number && *number != master)
      boxTicked_[*number] = false;
  }
  extraList_.clear();
  PublishExtraDevices();
}

std::vector<std::string> DeviceSelection::ResetDevices() const {
  if (found_.empty())
    return {};
  return ravix::ResetDevices(bus_, MasterDisplayName(), MultipleDevices(), extraList_);
}

bool DeviceSelection::MultipleDevices() const {
  return live_.devices.extraDevicesEnabled.load(kRelaxed);
}

std::string DeviceSelection::MasterDisplayName() const {
  return masterIndex_ < 0 ? std::string() : found_.displayNames[masterIndex_];
}

int DeviceSelection::MasterNumber() const {
  return masterIndex_ < 0 ? -1 : DriverNameNumber(found_.driverNames[masterIndex_]).value_or(-1);
}

void DeviceSelection::TickMasterBox() {
  if (const int master = MasterNumber(); master >= 0)
    boxTicked_[master] = true;
}

void DeviceSelection::SelectMaster(int index) {
  masterIndex_ = index;
  live_.devices.SetMasterDevice(found_.driverNames[index]);
  title_ = ApplicationTitle(baseTitle_, index);
  caption_ = title_;
}

void DeviceSelection::ChooseFoundMaster(int index) {
  SelectMaster(index);
  chosenMaster_ = found_.driverNames[index];
}

void DeviceSelection::ClearMaster() {
  masterIndex_ = -1;
  live_.devices.SetMasterDevice({});
  title_ = baseTitle_;
  caption_ = baseTitle_;
}

void DeviceSelection::Prune() {
  std::erase_if(extraList_,
                [this](const std::string& name) { return !Contains(found_.displayNames, name); });
  // Box ticks are rebuilt from the pruned list, so the master's box ends up unticked unless
  // ShowBoxes below ticks it again.
  for (int n = 0; n < kDeviceNumberCount; ++n)
    boxTicked_[n] = Contains(extraList_, DisplayName(n));
  // Boxes are hidden first and shown again only if multiple devices remain enabled after this
  // scan.
  HideBoxes();
  if (found_.driverNames.size() < 2)
    live_.devices.extraDevicesEnabled.store(false, kRelaxed);
  multipleAllowed_ = found_.driverNames.size() > 1;
  if (MultipleDevices())
    ShowBoxes();
}

void DeviceSelection::ShowBoxes() {
  // Only controllers with a device number get a visible box.
  boxVisible_.fill(false);
  for (const std::string& driverName : found_.driverNames) {
    if (const auto number = DriverNameNumber(driverName))
      boxVisible_[*number] = true;
  }
  TickMasterBox();
  allNoneVisible_ = true;
}

void DeviceSelection::HideBoxes() {
  boxVisible_.fill(false);
  allNoneVisible_ = false;
}

void DeviceSelection::PublishExtraDevices() {
  live_.devices.SetExtraDevices(extraList_);
}

}  // namespace ravix
