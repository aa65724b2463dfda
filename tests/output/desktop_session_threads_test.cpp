/*
 * Tests the desktop session's start and close around its settings file. Missing settings start
 * from defaults and are saved complete, along with values from registered writers. Unreadable
 * settings are reported and left untouched. Close guards can veto closing, and closing during
 * playback stops the play loop. Each test uses its own temporary folder as the workspace.
 */
#include "output/desktop_session.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "drawing/drawing_playback.hpp"
#include "output/simulated_driver.hpp"
#include "support/points.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::P;
using testing::TempFolder;

TEST(DesktopSession, MissingSettingsStartAtInitialPositionsAndAreWrittenComplete) {
  TempFolder root;
  DesktopSession session(Workspace(root.path()), std::make_unique<SimulatedDriver>(0),
                         std::chrono::microseconds{0});
  // No Ravix.ini exists here, so these values are the defaults.
  session.Start();
  EXPECT_EQ(session.live().settings.scanRateCode, 100);
  EXPECT_EQ(session.devices().Caption(), "Main-RAVIX");
  session.live().settings.sizeX = 33;
  bool asked = false;
  // MayClose asks each guard. This one records that it was asked and allows closing.
  session.AddCloseGuard([&] {
    asked = true;
    return true;
  });
  // Writers run when the session saves; this one adds a value not held in the live settings.
  session.AddSettingsWriter(
      [](SettingsFile& file) { file.SetSettingsValue(kSettingGridSpacingX, 7); });
  ASSERT_TRUE(session.MayClose());
  EXPECT_TRUE(asked);
  ASSERT_TRUE(session.Close().ok());

  SettingsFile saved;
  ASSERT_TRUE(saved.LoadSettings(root / "Ravix.ini").ok());
  // The file holds at least the full count of lines, though only a few values were set.
  EXPECT_GE(saved.Lines().size(), kSettingsLineCount);
  EXPECT_EQ(saved.SettingsValue(kSettingSizeX), 33);
  EXPECT_EQ(saved.SettingsValue(kSettingGridSpacingX), 7);
  // The line just before a value holds its label.
  EXPECT_EQ(saved.SettingsLine(kSettingBrightness - 1), "Brightness");
}

TEST(DesktopSession, SettingsThatCannotBeReadAreReportedAndNotSavedOver) {
  struct Case {
    const char* name;
    void (*prepare)(const std::filesystem::path& settings);
  };
  // A link that points to its own name, so opening it can never reach a file.
  std::vector<Case> cases = {{"link loop", [](const std::filesystem::path& s) {
                                std::filesystem::create_symlink(s.filename(), s);
                              }}};
  if (geteuid() != 0) {  // the owner's permission bits do not stop root
    cases.push_back({"no read permission", [](const std::filesystem::path& s) {
                       testing::WriteText(s, "7\r\n");
                       std::filesystem::permissions(s, std::filesystem::perms::none);
                     }});
  }
  for (const Case& c : cases) {
    TempFolder root;
    const auto path = root / "Ravix.ini";
    c.prepare(path);
    // lstat reads the link or file itself, so a replaced entry would show a new inode.
    struct stat before {};
    ASSERT_EQ(lstat(path.c_str(), &before), 0);
    DesktopSession session(Workspace(root.path()), std::make_unique<SimulatedDriver>(0),
                           std::chrono::microseconds{0});
    const Status started = session.Start();
    EXPECT_FALSE(started) << c.name;
    EXPECT_NE(started.error().find("Ravix.ini"), std::string::npos) << started.error();
    // After failing, Start still falls back to the default settings.
    EXPECT_EQ(session.live().settings.scanRateCode, 100) << c.name;
    // Close succeeds, yet must not write over the file it could not read.
    EXPECT_TRUE(session.Close()) << c.name;
    struct stat after {};
    ASSERT_EQ(lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << c.name << ": replaced";
  }
}

TEST(DesktopSession, ACloseGuardThatRefusesKeepsTheProgramOpen) {
  TempFolder root;
  DesktopSession session(Workspace(root.path()), std::make_unique<SimulatedDriver>(1));
  session.AddCloseGuard([] { return false; });
  EXPECT_FALSE(session.MayClose());
}

TEST(DesktopSession, CloseWhilePlayingEndsTheLoop) {
  TempFolder root;
  auto driver = std::make_unique<SimulatedDriver>(1, /*paceWrites=*/true);
  SimulatedDriver& simulated = *driver;
  DesktopSession session(Workspace(root.path()), std::move(driver));
  session.Start();
  const Drawing drawing = {{P(10, 10), P(400, 400), P(10, 400)}};
  ASSERT_TRUE(
      StartDrawingPlayback(session.host(), session.live(), drawing, false, false, nullptr).ok());
  // Waiting for three writes to controller 0 means Close meets a loop that is really running.
  while (simulated.WriteCount(0) < 3)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Close must end the loop and clear the playing flag before it returns.
  ASSERT_TRUE(session.Close().ok());
  EXPECT_FALSE(session.host().Running());
  EXPECT_FALSE(session.live().control.playing);
}

}  // namespace
}  // namespace ravix
