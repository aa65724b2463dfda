/*
 * Shows one track grid as an editable table. Show copies a ShowTrackGrid's rows into new items
 * while the widget's signals are blocked, so cellEdited reports only what the user types and never
 * the refill. A delegate paints the thumbnail column from the row's file name, drawn to thumbnail
 * size. Clicks and focus both raise focused. A drop of any content is accepted and reported only
 * by its source object, which leaves the owner to work out what was dragged.
 */
#include "shows/ui/show_track_grid_widget.hpp"

#include <QDropEvent>
#include <QHeaderView>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "core/ui/qpainter_canvas.hpp"
#include "shows/show_thumbnail.hpp"

namespace ravix {
namespace {

constexpr int kNameColumn = 0;
constexpr int kTimeColumn = 1;
constexpr int kTimeColumnWidth = 70;
constexpr int kThumbnailColumn = 2;

// The thumbnail column: the item's first picture, read anew at every paint.
class ThumbnailDelegate : public QStyledItemDelegate {
 public:
  ThumbnailDelegate(const Workspace& workspace, QObject* parent)
      : QStyledItemDelegate(parent), workspace_(workspace) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The name comes from column 0 of the same row, so the thumbnail follows an edit of the name
    // on the next paint.
    const QString name = index.siblingAtColumn(kNameColumn).data().toString();
    // Other columns, and rows whose name is blank or only spaces, keep the default painting of the
    // cell's own text.
    if (index.column() != kThumbnailColumn || name.trimmed().isEmpty()) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    const std::string file = name.toStdString();
    const QImage picture = CanvasPicture(
        kShowThumbnailSize, [&](Canvas& canvas) { DrawShowThumbnail(canvas, workspace_, file); });
    // The picture is drawn unscaled at the cell's top left; the constructor makes the column width
    // and row height equal kShowThumbnailSize so it fills the cell.
    painter->drawImage(option.rect.topLeft(), picture);
  }

 private:
  // Held by value, copied from the reference given to the constructor.
  Workspace workspace_;
};

}  // namespace

ShowTrackGridWidget::ShowTrackGridWidget(const Workspace& workspace, QWidget* parent)
    : QTableWidget(0, kShowGridColumns, parent) {
  setHorizontalHeaderLabels({"FileName", "time", ""});
  horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
  setColumnWidth(kTimeColumn, kTimeColumnWidth);
  setColumnWidth(kThumbnailColumn, kShowThumbnailSize);
  verticalHeader()->setDefaultSectionSize(kShowThumbnailSize);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->hide();
  setSelectionMode(QAbstractItemView::SingleSelection);
  setAcceptDrops(true);
  // Drops reach an item view through its viewport, so the viewport must accept them as well as the
  // table.
  viewport()->setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DropOnly);
  setItemDelegate(new ThumbnailDelegate(workspace, this));
  setMinimumHeight(kShowThumbnailSize + 30);
  // itemChanged also fires when setItem fills the table; Show blocks signals so those refills are
  // not emitted as edits.
  connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    emit cellEdited(item->row(), item->column(), item->text());
  });
}

void ShowTrackGridWidget::Show(const ShowTrackGrid& grid) {
  const QSignalBlocker blocker(this);
  const auto& rows = grid.rows();
  setRowCount(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < kShowGridColumns; ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(rows[r][c]));
      // Only the thumbnail column is made read-only; the name and time cells stay editable.
      if (static_cast<int>(c) == kThumbnailColumn)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  setCurrentCell(static_cast<int>(grid.current()), kNameColumn);
}

void ShowTrackGridWidget::focusInEvent(QFocusEvent* event) {
  QTableWidget::focusInEvent(event);
  emit focused();
}

void ShowTrackGridWidget::mousePressEvent(QMouseEvent* event) {
  // Emitted before the base handler, so listeners hear of the focus before the click moves the
  // current cell.
  emit focused();
  QTableWidget::mousePressEvent(event);
}

void ShowTrackGridWidget::dragEnterEvent(QDragEnterEvent* event) {
  event->acceptProposedAction();
}

void ShowTrackGridWidget::dragMoveEvent(QDragMoveEvent* event) {
  event->acceptProposedAction();
}

void ShowTrackGridWidget::dropEvent(QDropEvent* event) {
  event->acceptProposedAction();
  // Qt gives a null source for a drag that comes from another application.
  emit droppedFrom(event->source());
}

}  // namespace ravix
