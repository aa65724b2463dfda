#pragma once

#include <functional>
#include <vector>

class QLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace ravix {

// A push button that calls `onClick`; `objectName` may be null.
QPushButton* NewButton(QWidget* parent, const char* caption, const char* objectName,
                       const std::function<void()>& onClick);

// The same button added to `layout`.
QPushButton* AddButton(QLayout& layout, QWidget* parent, const char* caption,
                       const char* objectName, const std::function<void()>& onClick);

// One of the buttons under a list: (caption, object name, action).
struct ListButton {
  const char* caption;
  const char* objectName;
  std::function<void()> onClick;
};

// The buttons under a list, three to a row.
void AddListButtons(QVBoxLayout& layout, QWidget* parent, const std::vector<ListButton>& buttons);

}  // namespace ravix
