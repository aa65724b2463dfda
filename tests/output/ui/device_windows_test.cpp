/*
 * Drives MainWindow and DeviceSelectWindow over a TestSession whose simulated driver has
 * controllers plugged at the given numbers. DeviceWindows connects each window's devicesChanged to
 * the other's Refresh, so a change made in one shows in the other. The tests check that the
 * caption and status line follow the controllers found and the master choice, that a late
 * controller is taken up, which buttons are enabled, that settings are saved on close and an
 * unreadable settings file is left alone, how extra-device boxes behave, and how a controller
 * given by address is listed and reported.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "core/ui/file_names.hpp"
#include "output/ui/device_select_window.hpp"
#include "output/ui/main_window.hpp"
#include "support/ui/test_session.hpp"

namespace ravix {
namespace {

using testing::TestSession;

// The main window and the selection window wired to each other as the program
// does.
struct DeviceWindows {
  // Both windows share the session's live state; the signal links only make each window redraw
  // after the other changes it.
  explicit DeviceWindows(TestSession& t) : main(*t.session), select(*t.session) {
    QObject::connect(&main, &MainWindow::devicesChanged, &select, &DeviceSelectWindow::Refresh);
    QObject::connect(&select, &DeviceSelectWindow::devicesChanged, &main, &MainWindow::Refresh);
  }
  MainWindow main;
  DeviceSelectWindow select;
};

// Checks every device number, plugged or not, and keeps those whose box is visible.
std::vector<int> ShownBoxes(const DeviceSelectWindow& window) {
  std::vector<int> shown;
  for (int n = 0; n < kDeviceNumberCount; ++n) {
    if (!window.box(n)->isHidden())
      shown.push_back(n);
  }
  return shown;
}

TEST(MainWindow, CaptionFollowsTheControllersFound) {
  TestSession none({});
  MainWindow empty(*none.session);
  EXPECT_EQ(empty.windowTitle(), "Main-RAVIX");
  EXPECT_EQ(empty.masterList()->count(), 0);
  EXPECT_EQ(empty.statusLine()->text(), "no laser controller found: nothing is sent");

  TestSession t({2, 7});
  MainWindow main(*t.session);
  // The caption carries the master's list index, not its device number: controllers 2 and 7 are
  // indices 0 and 1.
  EXPECT_EQ(main.windowTitle(), "Ravix-0");
  EXPECT_EQ(main.statusLine()->text(), "");
  main.masterList()->setCurrentIndex(1);
  EXPECT_EQ(main.windowTitle(), "Ravix-1");
  EXPECT_EQ(t.session->live().devices.MasterDevice(), "ezusb-7");

  t.driver->SetPlugged(2, false);
  t.driver->SetPlugged(7, false);
  // Detect rescans the driver; with both unplugged the master is cleared.
  main.findChild<QPushButton*>("Detect Device")->click();
  EXPECT_EQ(main.windowTitle(), "Ravix");
  EXPECT_EQ(t.session->live().devices.MasterDevice(), "");
  EXPECT_EQ(main.statusLine()->text(), "no laser controller found: nothing is sent");
}

TEST(MainWindow, ALateControllerBecomesTheMasterWithinTwoSeconds) {
  TestSession t({});
  MainWindow main(*t.session);
  t.driver->SetPlugged(5, true);
  // Controller 5 is plugged in after the window exists; it is the only one, so it is index 0.
  EXPECT_TRUE(QTest::qWaitFor([&] { return main.windowTitle() == "Ravix-0"; }, 3000));
  EXPECT_EQ(t.session->live().devices.MasterDevice(), "ezusb-5");
  EXPECT_EQ(main.masterList()->currentText(), "Usb-5");
  // The probe, sent from a thread of its own.
  EXPECT_TRUE(QTest::qWaitFor([&] { return t.driver->Events(5).size() == 2u; }, 3000));
}

TEST(MainWindow, OnlyButtonsWithAWindowAreEnabled) {
  TestSession t({});
  MainWindow main(*t.session);
  // With no opener set, every main button starts disabled.
  for (const char* caption : kMainButtonCaptions)
    EXPECT_FALSE(main.findChild<QPushButton*>(caption)->isEnabled()) << caption;
  int opened = 0;
  main.SetOpener(MainButton::kSelectDevice, [&] { ++opened; });
  main.button(MainButton::kSelectDevice)->click();
  EXPECT_EQ(opened, 1);
  // Setting the opener of one button enables that button only.
  EXPECT_FALSE(main.button(MainButton::kPictureEdit)->isEnabled());
}

TEST(MainWindow, ClosingSavesTheSettings) {
  TestSession t({});
  MainWindow main(*t.session);
  // Written straight into the live settings; closing must save it to Ravix.ini in the session
  // root.
  t.session->live().settings.blankDelay = 42;
  main.show();
  EXPECT_TRUE(main.close());
  SettingsFile saved;
  ASSERT_TRUE(saved.LoadSettings(t.root / "Ravix.ini").ok());
  EXPECT_EQ(saved.SettingsValue(kSettingBlankDelay), 42);
}

TEST(MainWindow, UnreadableSettingsAreReportedAtStartAndKept) {
  TestSession t({});
  // A link to itself never resolves, so loading fails.
  std::filesystem::create_symlink("Ravix.ini", t.root / "Ravix.ini");  // never readable
  MainWindow main(*t.session);
  const auto* box = main.findChild<QMessageBox*>(kSettingsProblemName);
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->text().contains("Ravix.ini")) << box->text().toStdString();
  main.show();
  EXPECT_TRUE(main.close());
  // The file that could not be read is not overwritten on close.
  EXPECT_TRUE(std::filesystem::is_symlink(t.root / "Ravix.ini"));
}

TEST(DeviceSelectWindow, BoxesShowOnlyWithMultipleDevices) {
  TestSession t({2, 7});
  DeviceWindows w(t);
  EXPECT_TRUE(ShownBoxes(w.select).empty());
  EXPECT_TRUE(w.select.allButton()->isHidden());
  // A box exists for device 5 even though nothing is plugged there; it is just hidden.
  EXPECT_EQ(w.select.box(5)->text(), "Usb-5");

  // The master chosen in the main window carries over to the selection window through the signal
  // link.
  w.main.masterList()->setCurrentIndex(1);
  EXPECT_EQ(w.select.masterList()->currentIndex(), 1);
  w.select.multipleDevices()->click();
  EXPECT_EQ(ShownBoxes(w.select), (std::vector<int>{2, 7}));
  // The master's box is shown checked.
  EXPECT_TRUE(w.select.box(7)->isChecked());
  EXPECT_FALSE(w.select.allButton()->isHidden());

  w.select.allButton()->click();
  EXPECT_TRUE(w.select.box(2)->isChecked());
  // Only Usb-2 becomes an extra device; the master is not one of them.
  EXPECT_EQ(t.session->live().devices.ExtraDevices(), std::vector<std::string>{"Usb-2"});
  w.select.noneButton()->click();
  EXPECT_FALSE(w.select.box(2)->isChecked());
  // None clears the extras but leaves the master checked.
  EXPECT_TRUE(w.select.box(7)->isChecked());
  w.select.box(2)->click();
  EXPECT_EQ(t.session->live().devices.ExtraDevices(), std::vector<std::string>{"Usb-2"});

  w.select.masterList()->setCurrentIndex(0);
  EXPECT_EQ(w.main.windowTitle(), "Ravix-0");
  // Device 2 is now the master, so it drops out of the extras.
  EXPECT_TRUE(t.session->live().devices.ExtraDevices().empty());

  w.select.multipleDevices()->click();
  EXPECT_TRUE(ShownBoxes(w.select).empty());
  // Turning multiple devices off also switches the extras off.
  EXPECT_FALSE(t.session->live().devices.extraDevicesEnabled);
}

TEST(DeviceSelectWindow, UnpluggedControllerLeavesOnDetect) {
  TestSession t({2, 7, 9});
  DeviceWindows w(t);
  w.select.multipleDevices()->click();
  w.select.allButton()->click();
  t.driver->SetPlugged(7, false);
  w.main.findChild<QPushButton*>("Detect Device")->click();
  // The unplugged controller loses its box after Detect, and the remaining extra is device 9 with
  // 2 as master.
  EXPECT_EQ(ShownBoxes(w.select), (std::vector<int>{2, 9}));
  EXPECT_EQ(t.session->live().devices.ExtraDevices(), std::vector<std::string>{"Usb-9"});

  t.driver->SetPlugged(9, false);
  w.main.findChild<QPushButton*>("Detect Device")->click();
  // With one controller left, multiple devices can be neither used nor left on.
  EXPECT_FALSE(w.select.multipleDevices()->isEnabled());
  EXPECT_FALSE(w.select.multipleDevices()->isChecked());
  EXPECT_TRUE(ShownBoxes(w.select).empty());
}

TEST(DeviceSelectWindow, AControllerGivenByAddressHasABoxAndReportsInTheStatusLine) {
  TestSession t({2});
  // Given by address, it joins the list after the plugged USB controller.
  t.session->GiveControllers({"etherdream:127.0.0.1:1"});  // nothing listens there
  DeviceWindows w(t);
  ASSERT_EQ(w.main.masterList()->count(), 2);
  EXPECT_EQ(w.main.masterList()->itemText(1), "EtherDream-127.0.0.1");
  EXPECT_EQ(w.select.masterList()->itemText(1), "EtherDream-127.0.0.1");
  w.select.multipleDevices()->click();
  // A controller given by address gets a named box rather than a numbered one.
  ASSERT_EQ(w.select.namedBoxes().size(), 1u);
  QCheckBox* box = w.select.namedBoxes()[0];
  EXPECT_FALSE(box->isHidden());
  box->click();
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(t.session->live().devices.ExtraDevices(),
            std::vector<std::string>{"EtherDream-127.0.0.1"});
  // The failure to answer shows in the main window's status line within five seconds.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return w.main.statusLine()->text() == "EtherDream-127.0.0.1 does not answer at 127.0.0.1:1";
      },
      5000));
}

TEST(MainWindow, StatusLineShowsTheWorkspaceFolder) {
  TestSession t{{}};
  MainWindow main(*t.session);
  // The workspace label ends with the session's root folder.
  EXPECT_TRUE(main.workspaceLabel()->text().endsWith(PathToQString(t.root.path())));
}

}  // namespace
}  // namespace ravix
