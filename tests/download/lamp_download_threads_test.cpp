/*
 * Runs LampDownload against a SimulatedLamp on a pseudo-terminal through a real TermiosSerialPort,
 * so replies, the five-second timeout and the closing of the port happen on real file descriptors
 * and threads. Download runs a whole exchange with RunLampDownload, then joins the lamp's thread
 * and checks that the lamp saw the port hang up. The same scripts are run through ravix-cli to
 * compare its printed lines and exit codes. They are also run through LampDownloadWorker, which
 * runs one download at a time in the background and can be stopped.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "download/lamp_download.hpp"
#include "download/lamp_download_runner.hpp"
#include "download/lamp_download_worker.hpp"
#include "download/lamp_test_report.hpp"
#include "download/simulated_lamp.hpp"
#include "download/termios_serial_port.hpp"
#include "support/run_cli.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using testing::Box;
using testing::Command;
using testing::RecordedReport;
using testing::SimulatedLamp;
using Lines = std::vector<std::string>;
using Reply = testing::LampReply;

// The four lines of a handshake in which both the start and the erase were confirmed.
const Lines kConfirmedLines = {kLampSendStart, kLampStartConfirmed, kLampSendErase,
                               kLampEraseConfirmed};
const Lines kWrongStartLines = {kLampSendStart, kLampStartWrongReply, Box(kLampWrongReplyBox)};

class LampOnPseudoTerminal : public ::testing::Test {
 protected:
  LampOnPseudoTerminal() { testing::WriteText(file, "lamp data"); }

  // Join waits until the lamp's thread ends, on a hang-up or at its ten-second limit, so
  // commands() can be read afterwards.
  Lines Download(SimulatedLamp& lamp) {
    TermiosSerialPort port;
    RecordedReport report;
    LampDownload download(port, report);
    download.Start(file, lamp.device());
    RunLampDownload(download, port);
    EXPECT_FALSE(port.IsOpen());
    // Kept in a member so each test can check success after comparing the lines.
    succeeded = download.succeeded();
    lamp.Join();
    EXPECT_TRUE(lamp.sawHangUp()) << "the port was left open";
    return report.lines;
  }

  testing::TempFolder folder;
  std::filesystem::path file = folder / "lamp.bin";
  bool succeeded = false;
};

TEST_F(LampOnPseudoTerminal, CorrectLampAndShortRepliesConfirmTheErase) {
  // The second script answers with fewer or more bytes than a command; a single 0xA0, and 0xA4
  // followed by two extra bytes, still confirm.
  for (const auto& replies : {std::vector<Reply>{Command(0xA0), Command(0xA4)},
                              std::vector<Reply>{Bytes{0xA0}, Bytes{0xA4, 9, 9}}}) {
    SimulatedLamp lamp(replies);
    EXPECT_EQ(Download(lamp), kConfirmedLines);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(lamp.commands(), (std::vector{Command(0xA0), Command(0xA4)}));
  }
}

TEST_F(LampOnPseudoTerminal, LampAnsweringA1StopsAfterTheStartCommand) {
  SimulatedLamp lamp({Command(0xA1)});
  EXPECT_EQ(Download(lamp), kWrongStartLines);
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(lamp.commands(), std::vector<Bytes>{Command(0xA0)});
}

TEST_F(LampOnPseudoTerminal, SilentLampTimesOutAfterAboutFiveSeconds) {
  SimulatedLamp lamp({std::nullopt});
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(Download(lamp), (Lines{kLampSendStart, kLampStartTimeout, Box(kLampTimeoutBox)}));
  const auto elapsed = std::chrono::steady_clock::now() - started;
  // Between 4.9 and 7 seconds: the timeout as counted with the runner's default ticks.
  EXPECT_GE(elapsed, std::chrono::milliseconds(4900));
  EXPECT_LT(elapsed, std::chrono::milliseconds(7000));
  EXPECT_FALSE(succeeded);
}

TEST_F(LampOnPseudoTerminal, CliPrintsTheMessagesAndBoxes) {
  // RAVIX_CLI_PATH is empty when the tool is not built, and the test is then skipped.
  if (std::string(RAVIX_CLI_PATH).empty())
    GTEST_SKIP() << "ravix-cli is not built here";
  struct Case {
    std::vector<Reply> replies;
    Lines lines;
    int exitCode;
  };
  const Case cases[] = {
      {{Command(0xA0), Command(0xA4)}, kConfirmedLines, 0},
      {{Bytes{0xA0, 1}, Bytes{0xA4}}, kConfirmedLines, 0},
      {{Command(0xA1)}, kWrongStartLines, 1},
  };
  for (const Case& c : cases) {
    SimulatedLamp lamp(c.replies);
    const testing::CliRun run =
        testing::RunCli({"lamp-download", file.string(), "--port", lamp.device()});
    std::string expected;
    // The tool prints each report line followed by a newline; it exits with 0 on success and 1 on
    // a wrong reply.
    for (const std::string& line : c.lines)
      expected += line + "\n";
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    lamp.Join();
    EXPECT_TRUE(lamp.sawHangUp());
  }
}

TEST_F(LampOnPseudoTerminal, WorkerRunsOneSequenceAtATimeAndStopClosesThePortAtOnce) {
  SimulatedLamp lamp({std::nullopt});
  RecordedReport report;
  std::atomic<int> ended = 0;
  // ended is atomic so the count can be read here whatever thread runs the end callback.
  LampDownloadWorker worker(std::make_unique<TermiosSerialPort>(), report, [&] { ++ended; });
  ASSERT_TRUE(worker.Start(file, lamp.device()));
  EXPECT_FALSE(worker.Start(file, lamp.device()));  // "下载" pressed twice
  // The silent lamp keeps the worker waiting for the start reply, well inside its timeout.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_TRUE(worker.running());

  const auto stopping = std::chrono::steady_clock::now();
  worker.Stop();
  // Stop returns in under 500 ms instead of waiting out the roughly five-second timeout; it calls
  // the end callback once and closes the port.
  EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::milliseconds(500));
  EXPECT_FALSE(worker.running());
  EXPECT_EQ(ended, 1);
  lamp.Join();
  EXPECT_TRUE(lamp.sawHangUp()) << "the port was left open";
  EXPECT_EQ(lamp.commands(), std::vector<Bytes>{Command(0xA0)});
  // Abandoned without a word.
  EXPECT_EQ(report.lines, Lines{kLampSendStart});
}

}  // namespace
}  // namespace ravix
