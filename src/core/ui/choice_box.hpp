#pragma once

#include <functional>
#include <span>

class QBoxLayout;
class QComboBox;
class QWidget;

namespace ravix {

// A captioned box of `items` added to `layout`, showing item `current`;
// `onChoose` gets the index of each item the user chooses.
QComboBox* AddChoiceBox(QBoxLayout& layout, QWidget* parent, const char* caption,
                        const char* objectName, std::span<const char* const> items, int current,
                        const std::function<void(int)>& onChoose);

}  // namespace ravix
