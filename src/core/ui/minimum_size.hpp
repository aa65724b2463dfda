#pragma once

class QWidget;

namespace ravix {

// Lays `window` out and shrinks it to the least size its layout accepts.
void ShrinkToMinimumSize(QWidget& window);

}  // namespace ravix
