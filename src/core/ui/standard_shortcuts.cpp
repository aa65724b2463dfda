/*
 * Adds common Ctrl shortcuts to a window through one helper object that is parented to the window
 * and found again by its object name. Every caller of Of therefore shares one reserved-letter
 * list. ReserveLetters has to run before Add for a reservation to block a key. Add maps the key to
 * a combination and letter, then makes a window-wide QShortcut.
 */
#include "core/ui/standard_shortcuts.hpp"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace ravix {
namespace {

constexpr const char* kObjectName = "standardShortcuts";

struct KeyOfAction {
  QKeyCombination combination;
  QChar letter;  // null for keys without a letter
};

KeyOfAction KeyOf(StandardKey key) {
  switch (key) {
    case StandardKey::kNew:
      return {Qt::CTRL | Qt::Key_N, 'N'};
    case StandardKey::kOpen:
      return {Qt::CTRL | Qt::Key_O, 'O'};
    case StandardKey::kSave:
      return {Qt::CTRL | Qt::Key_S, 'S'};
    case StandardKey::kSaveAs:
      // Save and Save As share the letter S, so reserving S blocks both.
      return {Qt::CTRL | Qt::SHIFT | Qt::Key_S, 'S'};
    case StandardKey::kUndo:
      return {Qt::CTRL | Qt::Key_Z, 'Z'};
    case StandardKey::kRedo:
      return {Qt::CTRL | Qt::Key_Y, 'Y'};
    case StandardKey::kQuit:
      return {Qt::CTRL | Qt::Key_Q, 'Q'};
    case StandardKey::kAbout:
      break;
  }
  // kAbout ends here as F1 with a null letter, which no reservation can block.
  return {QKeyCombination(Qt::Key_F1), QChar()};
}

}  // namespace

StandardShortcuts::StandardShortcuts(QWidget& window) : QObject(&window), window_(window) {
  setObjectName(kObjectName);
}

StandardShortcuts& StandardShortcuts::Of(QWidget& window) {
  if (auto* existing =
          window.findChild<StandardShortcuts*>(kObjectName, Qt::FindDirectChildrenOnly))
    return *existing;
  return *new StandardShortcuts(window);
}

void StandardShortcuts::ReserveLetters(std::string_view letters) {
  // Upper-cased so that "lac" reserves the same letters as "LAC", matching the upper-case letters
  // KeyOf returns.
  reserved_ +=
      QString::fromLatin1(letters.data(), static_cast<qsizetype>(letters.size())).toUpper();
}

bool StandardShortcuts::Add(StandardKey key, std::function<void()> action) {
  const KeyOfAction k = KeyOf(key);
  if (!k.letter.isNull() && reserved_.contains(k.letter))
    return false;
  auto* shortcut = new QShortcut(QKeySequence(k.combination), &window_);
  shortcut->setContext(Qt::WindowShortcut);
  connect(shortcut, &QShortcut::activated, this, std::move(action));
  return true;
}

}  // namespace ravix
