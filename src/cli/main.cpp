/*
 * Entry point of ravix-cli. It takes an optional leading --workspace DIR and answers --help and
 * --version. Otherwise it finds the command by name in Commands() and runs it with a context
 * holding the workspace and the standard streams. Any usage problem prints the usage on the error
 * stream and returns kExitUsage.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.hpp"
#include "core/version.hpp"
#include "core/workspace.hpp"

namespace {

void PrintUsage(std::ostream& stream) {
  stream << "usage: ravix-cli [--workspace DIR] COMMAND [ARGS...]\ncommands:\n";
  for (const auto& command : ravix::cli::Commands())
    stream << "  " << command.usage << "\n";
}

int Run(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::filesystem::path root = ravix::ProgramFolder();
  // --workspace is recognised only as the very first argument. For "--workspace DIR play a.ild",
  // root becomes DIR and args becomes ["play", "a.ild"].
  const bool workspaceGiven = !args.empty() && args[0] == "--workspace";
  if (workspaceGiven) {
    if (args.size() < 2) {
      PrintUsage(std::cerr);
      return ravix::cli::kExitUsage;
    }
    root = args[1];
    args.erase(args.begin(), args.begin() + 2);
  }
  if (args.empty()) {
    PrintUsage(std::cerr);
    return ravix::cli::kExitUsage;
  }
  const std::string name = args[0];
  if (name == "--help") {
    PrintUsage(std::cout);
    return ravix::cli::kExitOk;
  }
  if (name == "--version") {
    std::cout << "ravix-cli " << ravix::kVersion << "\n";
    return ravix::cli::kExitOk;
  }
  // The command name is removed, so the command's Arguments hold only its own words: ["a.ild"] in
  // the example above.
  args.erase(args.begin());
  for (const auto& command : ravix::cli::Commands()) {
    if (name == command.name) {
      ravix::cli::CliContext context{ravix::Workspace(root), std::cout, std::cerr, workspaceGiven};
      ravix::cli::Arguments arguments(std::move(args));
      return command.run(context, arguments);
    }
  }
  std::cerr << "ravix-cli: unknown command " << name << "\n";
  PrintUsage(std::cerr);
  return ravix::cli::kExitUsage;
}

}  // namespace

// A failure no command expected still ends with a message and exit 1.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::cerr << "ravix-cli: " << error.what() << "\n";
  } catch (...) {
    std::cerr << "ravix-cli: unexpected failure\n";
  }
  return ravix::cli::kExitFailed;
}
