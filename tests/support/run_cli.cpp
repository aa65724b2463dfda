/*
 * Runs the built command-line program as a child process for tests. Its stdin comes from a file,
 * and its stdout and stderr are captured to files in a temporary folder. The child gets the
 * parent's environment with the IDN scan address pinned to 127.0.0.1. Run either waits for the
 * child to end, or lets it run for a delay, sends it a signal, and kills it if it is still running
 * five seconds later.
 */
#include "support/run_cli.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <thread>

#include "support/temp_folder.hpp"

extern char** environ;

namespace ravix::testing {

namespace {

struct Signal {
  int number = 0;
  std::chrono::milliseconds delay{0};
};

// Reaps `pid` when it ends before `deadline`; false when it still runs.
bool WaitUntil(pid_t pid, int& status, std::chrono::steady_clock::time_point deadline) {
  // Polls every 5 ms with WNOHANG instead of blocking, so the deadline can end the wait.
  while (::waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() >= deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

CliRun Run(const std::vector<std::string>& args, const std::string& input, Signal signal) {
  TempFolder folder;
  const auto inPath = folder / "stdin";
  const auto outPath = folder / "stdout";
  const auto errPath = folder / "stderr";
  WriteText(inPath, input);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);

  std::vector<std::string> argvStrings{RAVIX_CLI_PATH};
  argvStrings.insert(argvStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& s : argvStrings)
    argv.push_back(s.data());
  argv.push_back(nullptr);

  // Scans for IDN units stay on this machine.
  std::string scanHere = "RAVIX_IDN_SCAN_ADDRESS=127.0.0.1";
  std::vector<char*> environment;
  for (char** e = environ; *e; ++e) {
    // Any inherited scan address is dropped, so the one added below is the only one.
    if (!std::string_view(*e).starts_with("RAVIX_IDN_SCAN_ADDRESS="))
      environment.push_back(*e);
  }
  // This points into scanHere, which must stay alive until posix_spawn has used the environment.
  environment.push_back(scanHere.data());
  environment.push_back(nullptr);

  CliRun run;
  pid_t pid = 0;
  if (posix_spawn(&pid, RAVIX_CLI_PATH, &actions, nullptr, argv.data(), environment.data()) == 0) {
    int status = 0;
    if (signal.number == 0) {
      rusage usage{};
      ::wait4(pid, &status, 0, &usage);
      // Only the unsignalled run counts the child's voluntary context switches, which wait4
      // returns along with its status.
      run.waits = usage.ru_nvcsw;
    } else if (!WaitUntil(pid, status, std::chrono::steady_clock::now() + signal.delay)) {
      const auto sent = std::chrono::steady_clock::now();
      ::kill(pid, signal.number);
      // A child still running five seconds after the signal is killed, so the test cannot hang.
      if (!WaitUntil(pid, status, sent + std::chrono::seconds(5))) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
      }
      run.afterSignal = std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now() - sent);
    }
    // A child ended by a signal reports 128 plus the signal's number, as shells do: SIGTERM, 15,
    // gives 143.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  // When the child ran, it has been reaped by now, so its output files are complete.
  run.out = ReadText(outPath);
  run.err = ReadText(errPath);
  return run;
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& args, const std::string& input) {
  return Run(args, input, {});
}

CliRun RunCliSignalled(const std::vector<std::string>& args, int signal,
                       std::chrono::milliseconds delay) {
  return Run(args, "", {signal, delay});
}

}  // namespace ravix::testing
