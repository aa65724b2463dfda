#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string_view>

class QWidget;

namespace ravix {

// The usual keys of a desktop program, beside the keys a window has of its own.
enum class StandardKey { kNew, kOpen, kSave, kSaveAs, kUndo, kRedo, kQuit, kAbout };

// Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+Shift+S, Ctrl+Z, Ctrl+Y, Ctrl+Q and F1 for one
// window, each added only where it means something. A window whose own
// letter keys work whatever the modifiers reserves those letters first: the
// Ctrl key of a reserved letter stays the window's own key.
class StandardShortcuts : public QObject {
  Q_OBJECT

 public:
  // The window's shortcuts, made on first use and owned by the window.
  static StandardShortcuts& Of(QWidget& window);

  // Letters the window's own keys use, e.g. "LACRPSOXBMZETU".
  void ReserveLetters(std::string_view letters);
  // `key` runs `action` anywhere in the window, unless its letter is reserved.
  // False when it is.
  bool Add(StandardKey key, std::function<void()> action);

 private:
  explicit StandardShortcuts(QWidget& window);

  QWidget& window_;
  QString reserved_;
};

}  // namespace ravix
