#pragma once

#include <functional>

class QListWidget;
class QVBoxLayout;
class QWidget;

namespace ravix {

// A list box of the common width that takes the spare height of `layout`.
QListWidget* AddList(QVBoxLayout& layout, QWidget* parent, const char* objectName);

// An item of the list's right-click menu that calls `onClick`.
void AddPopupItem(QListWidget& list, const char* caption, const std::function<void()>& onClick);

}  // namespace ravix
