/*
 * Creates push buttons wired to callbacks, either one at a time or as a grid three to a row under
 * a list.
 */
#include "core/ui/push_buttons.hpp"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ravix {
namespace {

constexpr int kListButtonColumns = 3;

}  // namespace

QPushButton* NewButton(QWidget* parent, const char* caption, const char* objectName,
                       const std::function<void()>& onClick) {
  auto* button = new QPushButton(caption, parent);
  if (objectName)
    button->setObjectName(objectName);
  // Using parent as the connection context drops the callback when parent is destroyed.
  QObject::connect(button, &QPushButton::clicked, parent, onClick);
  return button;
}

QPushButton* AddButton(QLayout& layout, QWidget* parent, const char* caption,
                       const char* objectName, const std::function<void()>& onClick) {
  QPushButton* button = NewButton(parent, caption, objectName, onClick);
  layout.addWidget(button);
  return button;
}

void AddListButtons(QVBoxLayout& layout, QWidget* parent, const std::vector<ListButton>& buttons) {
  auto* grid = new QGridLayout;
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const int n = static_cast<int>(i);
    // Row i / 3, column i % 3: the fifth button (i = 4) goes to row 1, column 1.
    grid->addWidget(
        NewButton(parent, buttons[i].caption, buttons[i].objectName, buttons[i].onClick),
        n / kListButtonColumns, n % kListButtonColumns);
  }
  layout.addLayout(grid);
}

}  // namespace ravix
