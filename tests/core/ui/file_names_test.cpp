#include "core/ui/file_names.hpp"

#include <gtest/gtest.h>

#include "support/temp_folder.hpp"

namespace ravix {
namespace {

// Latin-1 bytes ("café", "Ordner é") that are not UTF-8, the locale's
// encoding here: Qt shows them with replacement characters.
TEST(FileNames, LatinOneNamesComeBackFromQtAsTheirBytes) {
  testing::TempFolder folder;
  const std::filesystem::path drawing = folder / "caf\xe9.ddr";
  const std::filesystem::path subfolder = folder / "Ordner \xe9";
  testing::WriteText(drawing, "x");
  std::filesystem::create_directory(subfolder);
  testing::WriteText(folder / "caf\xe8.ild", "x");

  const QString shown = PathToQString(drawing);
  EXPECT_TRUE(shown.endsWith(QString("caf") + QChar::ReplacementCharacter + ".ddr"));
  EXPECT_EQ(PathFromQString(shown), drawing);  // an existing file, as a file dialog gives it
  EXPECT_EQ(PathFromQString(PathToQString(subfolder) + "/new.ddr"),
            subfolder / "new.ddr");  // a new name in such a folder, as a save dialog gives it
  const QString utf8 = PathToQString(folder / "r\xc3\xa9sum\xc3\xa9.ddr");
  EXPECT_EQ(PathFromQString(utf8), folder / "r\xc3\xa9sum\xc3\xa9.ddr");

  // Two names that Qt shows alike: neither is guessed.
  testing::WriteText(folder / "caf\xe8.ddr", "x");
  EXPECT_NE(PathFromQString(shown), drawing);
}

}  // namespace
}  // namespace ravix
