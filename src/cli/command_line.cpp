/*
 * Arguments takes a command line apart piece by piece: each Take call removes what it matches from
 * the remaining list and records a problem text when a value is missing or bad. Positionals then
 * returns what is left unless a problem was recorded or an unknown --option remains. The other
 * functions check an input file, choose the workspace for a material file and print errors with
 * their exit codes.
 */
#include "cli/command_line.hpp"

#include <algorithm>
#include <ostream>
#include <system_error>

#include "core/text_lines.hpp"

namespace ravix::cli {

bool Arguments::TakeFlag(const std::string& name) {
  // Only the first copy is removed; a second copy stays and later makes Positionals report it.
  const auto it = std::find(args_.begin(), args_.end(), name);
  if (it == args_.end())
    return false;
  args_.erase(it);
  return true;
}

std::optional<std::string> Arguments::TakeOption(const std::string& name) {
  const auto it = std::find(args_.begin(), args_.end(), name);
  if (it == args_.end())
    return std::nullopt;
  // A trailing name with no value is removed and reported as absent; the problem surfaces in
  // Positionals.
  if (it + 1 == args_.end()) {
    problem_ = name + " needs a value";
    args_.erase(it);
    return std::nullopt;
  }
  std::string value = *(it + 1);
  // Name and value both go, so the value is not later taken as a positional.
  args_.erase(it, it + 2);
  return value;
}

std::vector<std::string> Arguments::TakeRepeated(const std::string& name) {
  std::vector<std::string> values;
  // "--tag a --tag b" gives {a, b}.
  while (auto value = TakeOption(name))
    values.push_back(*value);
  return values;
}

std::optional<long> Arguments::TakeInteger(const std::string& name) {
  const auto text = TakeOption(name);
  if (!text)
    return std::nullopt;
  const auto value = ParseDecimalInt(*text);
  // The bad text is already removed from the list, yet the problem still fails Positionals.
  if (!value) {
    problem_ = name + " needs a whole number, not '" + *text + "'";
    return std::nullopt;
  }
  return *value;
}

std::optional<std::vector<std::string>> Arguments::Positionals() {
  if (!problem_.empty())
    return std::nullopt;
  for (const auto& arg : args_) {
    // "-" and "--" stay positionals because of the length test.
    if (arg.size() > 2 && arg.rfind("--", 0) == 0) {
      problem_ = "unknown option " + arg;
      return std::nullopt;
    }
  }
  return args_;
}

std::optional<std::string> FileProblem(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  // A missing file also sets the error, so not_found is tested first.
  if (status.type() == std::filesystem::file_type::not_found)
    return "no such file";
  if (error)
    return error.message();
  if (status.type() != std::filesystem::file_type::regular)
    return "not a regular file";
  return std::nullopt;
}

Workspace MaterialWorkspace(const CliContext& context, const std::filesystem::path& material) {
  if (context.workspaceGiven)
    return context.workspace;
  std::error_code error;
  // A material at /w/drawings/a.ddr gives /w, which is used only if its settings file exists.
  const std::filesystem::path own =
      std::filesystem::absolute(material, error).parent_path().parent_path();
  if (!error && std::filesystem::is_regular_file(own / kSettingsFileName, error))
    return Workspace(own);
  return context.workspace;
}

int Fail(const CliContext& context, const std::string& text) {
  context.err << "ravix-cli: " << text << "\n";
  return kExitFailed;
}

int UsageError(const CliContext& context, const std::string& problem, const char* usage) {
  context.err << "ravix-cli: " << problem << "\nusage: ravix-cli [--workspace DIR] " << usage
              << "\n";
  return kExitUsage;
}

}  // namespace ravix::cli
