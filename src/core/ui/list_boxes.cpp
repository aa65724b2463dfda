/*
 * Creates list boxes of a shared minimum width and attaches items to their right-click menus.
 */
#include "core/ui/list_boxes.hpp"

#include <QAction>
#include <QListWidget>
#include <QVBoxLayout>

namespace ravix {
namespace {

constexpr int kListWidth = 180;

}  // namespace

QListWidget* AddList(QVBoxLayout& layout, QWidget* parent, const char* objectName) {
  auto* list = new QListWidget(parent);
  list->setObjectName(objectName);
  list->setMinimumWidth(kListWidth);
  // Stretch 1 gives the list the layout's spare height.
  layout.addWidget(list, 1);
  return list;
}

void AddPopupItem(QListWidget& list, const char* caption, const std::function<void()>& onClick) {
  // With ActionsContextMenu the list shows its added actions as the right-click menu. Repeating
  // this on each call keeps the same policy.
  list.setContextMenuPolicy(Qt::ActionsContextMenu);
  QObject::connect(list.addAction(caption), &QAction::triggered, &list, onClick);
}

}  // namespace ravix
