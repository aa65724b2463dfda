/*
 * Adds a captioned combo-box row to a layout and passes each index the user chooses to a callback.
 */
#include "core/ui/choice_box.hpp"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

namespace ravix {

QComboBox* AddChoiceBox(QBoxLayout& layout, QWidget* parent, const char* caption,
                        const char* objectName, std::span<const char* const> items, int current,
                        const std::function<void(int)>& onChoose) {
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(caption, parent);
  auto* box = new QComboBox(parent);
  box->setObjectName(objectName);
  for (const char* item : items)
    box->addItem(item);
  // QComboBox::activated fires only on user choices, and the connection is made afterwards anyway,
  // so this initial index does not call onChoose.
  box->setCurrentIndex(current);
  // The buddy lets the caption's mnemonic move focus to the box.
  label->setBuddy(box);
  row->addWidget(label);
  row->addWidget(box, 1);
  layout.addLayout(row);
  QObject::connect(box, &QComboBox::activated, parent, onChoose);
  return box;
}

}  // namespace ravix
