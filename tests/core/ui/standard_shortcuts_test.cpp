/*
 * Tests that StandardShortcuts keeps one instance per window, refuses keys that use a reserved
 * letter, and runs the actions of the keys it did add when they are pressed in the active window.
 */
#include "core/ui/standard_shortcuts.hpp"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <string>

namespace ravix {
namespace {

TEST(StandardShortcuts, KeysRunTheirActionsButLeaveReservedLettersToTheWindow) {
  QWidget window;
  std::string ran;
  StandardShortcuts& keys = StandardShortcuts::Of(window);
  EXPECT_EQ(&StandardShortcuts::Of(window), &keys);
  // Reserving s and z makes Add refuse Save, Save As and Undo, which are pressed with those
  // letters below, so their clicks run nothing.
  keys.ReserveLetters("sz");
  const struct {
    StandardKey key;
    const char* name;
    bool added;
  } cases[] = {
      {StandardKey::kNew, "new ", true},        {StandardKey::kSave, "save ", false},
      {StandardKey::kSaveAs, "saveAs ", false}, {StandardKey::kUndo, "undo ", false},
      {StandardKey::kRedo, "redo ", true},      {StandardKey::kAbout, "about ", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(keys.Add(c.key, [&ran, name = c.name] { ran += name; }), c.added) << c.name;

  window.show();
  window.activateWindow();
  // Keys are sent only after the window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
  QTest::keyClick(&window, Qt::Key_F1);
  EXPECT_EQ(ran, "new redo about ");
}

}  // namespace
}  // namespace ravix
