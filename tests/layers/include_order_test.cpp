/*
 * Checks that source files include only headers of layers below their own rank in kLayerRank.
 * kNarrowLayers narrows some layers further, and ui subfolders are visible only to other ui files
 * and to app. PlaceOf maps a path relative to the source root to its layer and ui flag. Violation
 * returns the reason an include breaks the rules, or an empty string. IncludeViolations scans each
 * .cpp and .hpp under the root for quoted includes. One test checks the rules on fixed paths; the
 * other runs them over the real source tree and reports each breach with file and line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The layers from the bottom up. Layers of one rank are siblings and never
// include each other; a layer includes only layers of a lower rank.
const std::map<std::string, int> kLayerRank = {
    {"core", 0}, {"output", 1}, {"download", 1}, {"drawing", 2}, {"segments", 2}, {"shows", 3},
    {"live", 4}, {"demo", 5},   {"render", 5},   {"cli", 6},     {"app", 6},
};

// Layers that sit on fewer layers than their rank allows.
const std::map<std::string, std::vector<std::string>> kNarrowLayers = {
    {"download", {"core"}},
};

struct Place {
  std::string layer;
  bool ui = false;  // a window file: src/<layer>/ui/
};

// The first path part must be a known layer, or there is no place. ui is set when the second part
// is "ui" and at least one more part follows, so "live/ui/b.hpp" is a window file but
// "live/ui.hpp" is not.
std::optional<Place> PlaceOf(const std::string& path) {
  const fs::path p(path);
  auto part = p.begin();
  if (part == p.end())
    return std::nullopt;
  Place place{part->string(), false};
  if (!kLayerRank.contains(place.layer))
    return std::nullopt;
  const auto next = std::next(part);
  place.ui = next != p.end() && std::next(next) != p.end() && next->string() == "ui";
  return place;
}

// Why `from` may not include `to`, or empty when it may.
std::string Violation(const Place& from, const std::string& included) {
  const std::optional<Place> to = PlaceOf(included);
  if (!to)
    return "not a file of a layer";
  // Only windows and the desktop program see windows.
  if (to->ui && !from.ui && from.layer != "app")
    return "engine code includes a window";
  if (to->layer == from.layer)
    return "";
  const auto narrow = kNarrowLayers.find(from.layer);
  if (narrow != kNarrowLayers.end() &&
      std::find(narrow->second.begin(), narrow->second.end(), to->layer) == narrow->second.end()) {
    return "outside the layers " + from.layer + " sits on";
  }
  // Equal rank counts as sideways: drawing and segments are both 2. For example, "output/ui/a.cpp"
  // including "drawing/b.hpp" fails here, because 2 >= 1.
  if (kLayerRank.at(to->layer) >= kLayerRank.at(from.layer))
    return "upward or sideways";
  return "";
}

std::vector<std::string> IncludeViolations(const fs::path& sourceRoot) {
  // Only quoted includes match, so angle-bracket library headers are never checked; group 1 is the
  // path inside the quotes.
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> violations;
  for (const auto& entry : fs::recursive_directory_iterator(sourceRoot)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".hpp"))
      continue;
    // Files outside every known layer are reported once and not scanned.
    const std::string relative = fs::relative(entry.path(), sourceRoot).generic_string();
    const std::optional<Place> from = PlaceOf(relative);
    if (!from) {
      violations.push_back(relative + ": file outside every layer");
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    // Lines count from 1, so the report matches an editor's line numbers.
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, kInclude))
        continue;
      const std::string why = Violation(*from, match[1].str());
      if (!why.empty())
        violations.push_back(relative + ":" + std::to_string(number) + ": " + match[1].str() +
                             " (" + why + ")");
    }
  }
  return violations;
}

TEST(IncludeOrder, RulesOfTheLayers) {
  const struct {
    const char* from;
    const char* included;
    bool allowed;
  } cases[] = {
      {"output/a.cpp", "core/b.hpp", true},        {"core/a.cpp", "output/b.hpp", false},
      {"drawing/a.cpp", "segments/b.hpp", false},  {"segments/a.cpp", "drawing/b.hpp", false},
      {"download/a.cpp", "output/b.hpp", false},   {"download/a.cpp", "core/b.hpp", true},
      {"live/a.cpp", "live/ui/b.hpp", false},      {"live/ui/a.cpp", "live/b.hpp", true},
      {"live/ui/a.cpp", "output/ui/b.hpp", true},  {"output/ui/a.cpp", "live/ui/b.hpp", false},
      {"output/ui/a.cpp", "drawing/b.hpp", false}, {"cli/a.cpp", "core/ui/b.hpp", false},
      {"app/a.cpp", "live/ui/b.hpp", true},        {"shows/a.cpp", "gadget/b.hpp", false},
  };
  for (const auto& c : cases) {
    // Each from path in the table lies in a known layer, so PlaceOf yields a value to dereference.
    EXPECT_EQ(Violation(*PlaceOf(c.from), c.included).empty(), c.allowed)
        << c.from << " includes " << c.included;
  }
}

TEST(IncludeOrder, EverySourceIncludesOnlyWhatLiesBelow) {
  const fs::path root(RAVIX_SOURCE_DIR);
  ASSERT_TRUE(fs::is_directory(root)) << root;
  const std::vector<std::string> violations = IncludeViolations(root);
  std::string report;
  for (const std::string& v : violations)
    report += v + "\n";
  // The report lists every breach, one per line, under the failed check.
  EXPECT_TRUE(violations.empty()) << report;
}

}  // namespace
