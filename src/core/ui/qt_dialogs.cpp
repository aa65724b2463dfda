/*
 * Adapts requests made outside Qt to Qt dialogs. A filter string of label and pattern pairs
 * becomes a Qt name filter, and a FileDialogRequest becomes a modal open or save dialog that
 * returns the chosen path. A question becomes a Yes/No/Cancel answer. Each call runs its own modal
 * dialog and keeps nothing between calls.
 */
#include "core/ui/qt_dialogs.hpp"

#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

#include "core/ui/file_names.hpp"

namespace ravix {

// "drawing files(*.ddr)|*.ddr" as a Qt name filter.
QString QtNameFilter(const std::string& filter) {
  // Parts alternate label and pattern, and the loop drops a trailing unpaired part. For example,
  // "Text|*.txt" becomes "Text (*.txt)", while a label that already holds '(' is kept as it is.
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    filters << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + parts[i + 1] + ")");
  return filters.join(";;");
}

std::optional<std::filesystem::path> QtChooseFile(QWidget* parent,
                                                  const FileDialogRequest& request) {
  QFileDialog dialog(parent);
  dialog.setNameFilter(QtNameFilter(request.filter));
  if (!request.startFolder.empty())
    dialog.setDirectory(PathToQString(request.startFolder));
  if (request.kind == FileDialogRequest::Kind::kSave) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
  } else {
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  // Any close other than OK, or an OK with nothing selected, counts as cancelled.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return PathFromQString(dialog.selectedFiles().front());
}

DialogAnswer QtAsk(QWidget* parent, const std::string& question) {
  switch (QMessageBox::question(parent, parent->windowTitle(), QString::fromStdString(question),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
      return DialogAnswer::kYes;
    case QMessageBox::No:
      return DialogAnswer::kNo;
    // Any other result, such as closing the box without a button, reads as Cancel.
    default:
      return DialogAnswer::kCancel;
  }
}

}  // namespace ravix
