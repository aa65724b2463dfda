#pragma once

#include <QTableWidget>

#include "core/workspace.hpp"
#include "shows/show_track_grid.hpp"

namespace ravix {

// One track grid of "Show Edit": "FileName", "time" and the thumbnail
// column, rows 64 pixels high. Items dragged from a file list drop onto it.
class ShowTrackGridWidget : public QTableWidget {
  Q_OBJECT

 public:
  ShowTrackGridWidget(const Workspace& workspace, QWidget* parent = nullptr);

  // Shows the grid's rows and its current row.
  void Show(const ShowTrackGrid& grid);

 signals:
  // A cell typed into.
  void cellEdited(int row, int column, const QString& text);
  // A click in the grid or the grid entered.
  void focused();
  // A drag from `source` (a file list) dropped here.
  void droppedFrom(QObject* source);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

}  // namespace ravix
