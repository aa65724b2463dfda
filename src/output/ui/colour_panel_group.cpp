/*
 * Builds a titled grid of checkable colour buttons from panel specs. A click checks every panel
 * carrying the clicked code, unchecks the rest, and emits chosen with that code; ShowChosen does
 * the same checking for a code set from outside. buttons_ and codes_ grow together, so entry i of
 * one belongs to entry i of the other.
 */
#include "output/ui/colour_panel_group.hpp"

#include <QGridLayout>
#include <QPushButton>

#include "core/palette.hpp"
#include "core/ui/push_buttons.hpp"
#include "core/ui/qpainter_canvas.hpp"

namespace ravix {
namespace {

QString PanelStyle(std::int32_t code) {
  // Codes below 256 take their face from the palette, and larger codes get a plain grey face. Text
  // is black on faces lighter than mid-grey (qGray above 128) and white otherwise.
  const QColor face =
      code < 256 ? ToQColor(PaletteColour(static_cast<std::uint8_t>(code))) : QColor(200, 200, 200);
  const QColor text = qGray(face.rgb()) > 128 ? Qt::black : Qt::white;
  return QString(
             "QPushButton { background: %1; color: %2; border: 2px outset #888; "
             "padding: 3px; } QPushButton:checked { border: 2px inset #444; }")
      .arg(face.name(), text.name());
}

}  // namespace

ColourPanelGroup::ColourPanelGroup(const QString& title, std::span<const ColourPanelSpec> panels,
                                   int columns, QWidget* parent)
    : QGroupBox(title, parent) {
  auto* layout = new QGridLayout(this);
  for (const ColourPanelSpec& spec : panels) {
    const int index = static_cast<int>(buttons_.size());
    QPushButton* button = NewButton(this, spec.caption, spec.caption, [this, code = spec.code] {
      ShowChosen(code);
      emit chosen(code);
    });
    button->setCheckable(true);
    button->setStyleSheet(PanelStyle(spec.code));
    // Panels fill row by row: with 4 columns, the panel at index 5 lands at row 1, column 1.
    layout->addWidget(button, index / columns, index % columns);
    buttons_.push_back(button);
    codes_.push_back(spec.code);
  }
}

void ColourPanelGroup::ShowChosen(std::int32_t code) {
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    buttons_[i]->setChecked(codes_[i] == code);
}

}  // namespace ravix
