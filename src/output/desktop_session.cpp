/*
 * Builds the objects the windows share, in member order. Start reads the settings, sets the media
 * player path, adds the controllers given by address and creates the device selection; Close stops
 * play, lets every writer and the play settings fill the line list, then saves it.
 */
#include "output/desktop_session.hpp"

#include <algorithm>

#include "output/blackout.hpp"
#include "output/given_controllers.hpp"

namespace ravix {

// Members are built in header order, so live_ and frameControllers_ exist before bus_ takes their
// address, and bus_ exists before devices_ and host_.
DesktopSession::DesktopSession(Workspace workspace, std::unique_ptr<ControllerDriver> driver,
                               std::chrono::microseconds transferPause)
    : workspace_(std::move(workspace)),
      driver_(std::move(driver)),
      bus_(*driver_, transferPause, &frameControllers_),
      devices_(bus_, live_),
      playSettings_(live_),
      host_(live_, bus_) {}

DesktopSession::~DesktopSession() = default;

Status DesktopSession::Start() {
  Status loaded = settings_.LoadSettings(workspace_.SettingsPath());
  // A missing file counts as a first start; only a file that is there but failed to load is kept
  // from being saved over.
  keepSettingsFile_ = !loaded && !SettingsFileMissing(workspace_.SettingsPath());
  live_.settings.SetMediaPlayerPath(settings_.SettingsLine(kSettingMediaPlayerPath));
  // The settings line's addresses and the command line's are added in one call, which gives back
  // the problem text when any address is wrong.
  const std::string givenProblem = AddGivenControllers(
      JoinControllerAddresses(settings_.SettingsLine(kSettingGivenControllers), givenAddresses_),
      live_.settings, frameControllers_, ControllerReporter());
  // On a problem, the call is repeated with only the command-line addresses.
  if (!givenProblem.empty())  // the command line's addresses were checked before
    AddGivenControllers(JoinControllerAddresses({}, givenAddresses_), live_.settings,
                        frameControllers_, ControllerReporter());
  devices_.Create(settings_.SettingsLine(kSettingMasterController));
  // An unreadable file is reported before a wrong address; only one failure is returned.
  if (keepSettingsFile_) {
    return Status::Failure(loaded.error() + "; the settings start at their initial values and " +
                           "are not saved at close");
  }
  if (!givenProblem.empty())
    return Status::Failure(givenProblem + " (command line or Ravix.ini): left out");
  return {};
}

void DesktopSession::GiveControllers(std::vector<std::string> addresses) {
  givenAddresses_ = std::move(addresses);
}

void DesktopSession::AddDiscovery(std::unique_ptr<ControllerDiscovery> discovery) {
  frameControllers_.AddDiscovery(std::move(discovery));
}

std::string DesktopSession::StatusLine() const {
  const std::string devices = devices_.StatusLine();
  const std::string controllers = controllerMessages_.Text();
  // The "; " goes in only when both parts have text.
  if (devices.empty() || controllers.empty())
    return devices + controllers;
  return devices + "; " + controllers;
}

void DesktopSession::AddCloseGuard(std::function<bool()> guard) {
  closeGuards_.push_back(std::move(guard));
}

void DesktopSession::AddSettingsWriter(std::function<void(SettingsFile&)> writer) {
  settingsWriters_.push_back(std::move(writer));
}

bool DesktopSession::MayClose() const {
  // all_of stops at the first guard that refuses, so later guards are not asked; with no guards
  // the answer is true.
  return std::all_of(closeGuards_.begin(), closeGuards_.end(),
                     [](const std::function<bool()>& guard) { return guard(); });
}

void DesktopSession::StopAllPlay() {
  // Retried until StopAndWait reports that the loop has ended.
  while (!host_.StopAndWait()) {
  }
}

void DesktopSession::Blackout() {
  ravix::Blackout(host_, live_, bus_, devices_.Found());
}

Status DesktopSession::Close() {
  StopAllPlay();
  // Writers run first; the master controller line set after them wins over any writer that sets it
  // too.
  for (const auto& writer : settingsWriters_)
    writer(settings_);
  SavePlaySettings(live_.settings, settings_);
  settings_.SetSettingsLine(kSettingMasterController, devices_.ChosenMaster());
  // Success without saving, so the file that could not be read is left as it was.
  if (keepSettingsFile_)
    return {};
  return settings_.SaveSettings(workspace_.SettingsPath());
}

}  // namespace ravix
