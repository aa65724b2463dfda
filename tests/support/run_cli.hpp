#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace ravix::testing {

struct CliRun {
  int exitCode = -1;  // 128 + the signal when a signal ended it
  std::string out;
  std::string err;
  // How long it ran on after RunCliSignalled's signal; empty when it ended
  // before the signal was due.
  std::optional<std::chrono::milliseconds> afterSignal;
  // How often its threads waited (voluntary context switches, all threads).
  long waits = 0;
};

// Runs the built ravix-cli with `args` (no shell), feeding `input` on stdin.
CliRun RunCli(const std::vector<std::string>& args, const std::string& input = "");

// The same with nothing on stdin, sending `signal` once `delay` has passed
// unless it has ended by then, and SIGKILL when it still runs 5 s later.
CliRun RunCliSignalled(const std::vector<std::string>& args, int signal,
                       std::chrono::milliseconds delay);

}  // namespace ravix::testing
