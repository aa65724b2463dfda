/*
 * Tests LampDownloadWindow, which picks a lamp file and one of its ports and runs the download,
 * against the texts that `ravix-cli lamp-download` prints. LampWindowFixture replaces the window's
 * file chooser and message box with callbacks. It records every message-list row and box into
 * printed, one per line. Tests press buttons by caption, wait for downloadEnded, and compare
 * printed with the tool's output against a SimulatedLamp given the same script. They also check
 * that the event loop keeps running during the handshake and that closing the window mid-handshake
 * closes the port.
 */
#include "download/ui/lamp_download_window.hpp"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <future>
#include <string>
#include <vector>

#include "core/ui/file_names.hpp"
#include "download/lamp_test_report.hpp"
#include "download/simulated_lamp.hpp"
#include "support/run_cli.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::Command;
using testing::LampReply;
using testing::SimulatedLamp;

// The window on one port, its message list and message boxes written down as
// `ravix-cli lamp-download` prints them.
struct LampWindowFixture {
  // Com2 has an empty device, which the port list shows as no device.
  explicit LampWindowFixture(const std::string& device) : window({{"Com1", device}, {"Com2", {}}}) {
    testing::WriteText(file, "lamp data");
    // The file chooser always returns the fixture's file; each message box is written as a line
    // beginning with [box].
    window.SetDialogs(
        {[this] { return std::optional(file); },
         [this](const QString& text) { printed += "[box] " + text.toStdString() + "\n"; }});
    // Each row added to the message list is copied into printed as it appears.
    QObject::connect(window.messageList()->model(), &QAbstractItemModel::rowsInserted,
                     [this](const QModelIndex&, int first, int) {
                       printed += window.messageList()->item(first)->text().toStdString() + "\n";
                     });
    window.show();
  }

  void Press(const char* caption) {
    // Clicks the first button whose caption matches, and fails the test when none does.
    for (QPushButton* button : window.findChildren<QPushButton*>())
      if (button->text() == QString::fromUtf8(caption))
        return button->click();
    ADD_FAILURE() << "no button " << caption;
  }

  testing::TempFolder folder;
  std::filesystem::path file = folder / "lamp.bin";
  LampDownloadWindow window;
  std::string printed;
};

std::string CliDownload(const std::filesystem::path& file, const std::vector<LampReply>& replies) {
  // A new lamp with the same script is needed, since a lamp's thread ends once the port hangs up.
  SimulatedLamp lamp(replies);
  return testing::RunCli({"lamp-download", file.string(), "--port", lamp.device()}).out;
}

TEST(LampDownloadWindow, ControlsAndPortsShowTheirDevices) {
  LampWindowFixture f("/dev/ttyUSB0");
  EXPECT_EQ(f.window.windowTitle(), QString::fromUtf8(kLampDownloadCaption));
  ASSERT_EQ(f.window.portList()->count(), 2);
  EXPECT_EQ(f.window.portList()->currentText(), "Com1 (/dev/ttyUSB0)");
  EXPECT_EQ(f.window.portList()->itemText(1), "Com2 (no device)");
  // The ... button takes the file from the replaced chooser.
  f.Press("...");
  EXPECT_EQ(f.window.fileBox()->text(), PathToQString(f.file));

  // A missing file and a port without a device fail with the message boxes.
  f.window.fileBox()->setText(PathToQString(f.folder / "missing.bin"));
  QSignalSpy ended(&f.window, &LampDownloadWindow::downloadEnded);
  f.Press("下载");
  // A failure still emits downloadEnded, so the next press can wait on the same spy.
  ASSERT_TRUE(ended.wait(3000));
  f.window.fileBox()->setText(PathToQString(f.file));
  // Com2 has no device, so opening its port fails.
  f.window.portList()->setCurrentIndex(1);
  f.Press("下载");
  ASSERT_TRUE(ended.wait(3000));
  EXPECT_EQ(f.printed,
            testing::Box(kLampFileMissing) + "\n" + testing::Box(kLampPortOpenFailed) + "\n");
}

TEST(LampDownloadWindow, GivesTheMessagesOfTheCommandLine) {
  if (std::string(RAVIX_CLI_PATH).empty())
    GTEST_SKIP() << "ravix-cli is not built here";
  const std::vector<LampReply> cases[] = {
      {Command(0xA0), Command(0xA4)},
      {Command(0xA1)},
  };
  for (const auto& replies : cases) {
    SimulatedLamp lamp(replies);
    LampWindowFixture f(lamp.device());
    f.Press("...");
    QSignalSpy ended(&f.window, &LampDownloadWindow::downloadEnded);
    f.Press("下载");
    ASSERT_TRUE(ended.wait(3000));
    // The window's list and boxes must read exactly like the tool's output for the same replies.
    EXPECT_EQ(f.printed, CliDownload(f.file, replies));
    lamp.Join();
    EXPECT_TRUE(lamp.sawHangUp()) << "the port was left open";
  }
}

TEST(LampDownloadWindow, EventLoopRunsThroughTheTimeout) {
  if (std::string(RAVIX_CLI_PATH).empty())
    GTEST_SKIP() << "ravix-cli is not built here";
  SimulatedLamp lamp({std::nullopt});
  LampWindowFixture f(lamp.device());
  f.Press("...");
  // The command line times out beside the window.
  auto cli = std::async(std::launch::async, [&] { return CliDownload(f.file, {std::nullopt}); });

  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  // A 100 ms timer that only counts its ticks shows whether the event loop runs while the window
  // waits.
  timer.start(100);
  QSignalSpy ended(&f.window, &LampDownloadWindow::downloadEnded);
  f.Press("下载");
  f.Press("下载");  // ignored while the handshake runs
  EXPECT_TRUE(f.window.downloading());
  ASSERT_TRUE(ended.wait(8000));
  EXPECT_GE(ticks, 40);  // about five seconds of 100 ms ticks
  // cli.get() waits for the tool's own timeout to end.
  EXPECT_EQ(f.printed, cli.get());
  lamp.Join();
  // Only the start command reached the lamp.
  EXPECT_EQ(lamp.commands(), std::vector<Bytes>{Command(0xA0)});
}

TEST(LampDownloadWindow, ClosingMidHandshakeClosesThePort) {
  SimulatedLamp lamp({std::nullopt});
  LampWindowFixture f(lamp.device());
  f.Press("...");
  f.Press("下载");
  QTest::qWait(300);
  ASSERT_TRUE(f.window.downloading());
  // Closing stops the download at once and hangs up the port, which the lamp's thread reads as an
  // error and ends on.
  f.window.close();
  EXPECT_FALSE(f.window.downloading());
  lamp.Join();
  EXPECT_TRUE(lamp.sawHangUp());
}

}  // namespace
}  // namespace ravix
