/*
 * Lays a window out and resizes it to the least size its layout accepts.
 */
#include "core/ui/minimum_size.hpp"

#include <QLayout>
#include <QWidget>

namespace ravix {

void ShrinkToMinimumSize(QWidget& window) {
  // Activating first makes minimumSizeHint reflect the current contents.
  if (QLayout* layout = window.layout())
    layout->activate();
  window.resize(window.minimumSize().expandedTo(window.minimumSizeHint()));
}

}  // namespace ravix
