#pragma once

#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <string_view>

#include "core/ui/preview_picture.hpp"
#include "core/ui/window_menus.hpp"
#include "core/ui/work_progress.hpp"
#include "core/workspace.hpp"
#include "drawing/converter_model.hpp"

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeView;

namespace ravix {

class DesktopSession;
class FrameReductionWindow;

inline constexpr const char* kConverterCaption = "Convert";

// "Convert": moves content between the workspace's drawing files, ILDA files
// and frame lists. A view over ConverterModel; the model's questions are asked
// here with Yes/No boxes.
class ConverterWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit ConverterWindow(const Workspace& workspace, QWidget* parent = nullptr);

  ConverterModel& model() { return model_; }
  // The "ILD to ilf" window that "Frame list<-ILD" shows; without it that
  // button does nothing.
  void UseReductionWindow(FrameReductionWindow& window) { reduction_ = &window; }
  // Every list, name box, preview and the message as the model has them.
  void ShowState();
  // "Colours" and "ILDA format" start as the session's "Ravix.ini" keeps them
  // and are kept there.
  void UseSettings(DesktopSession& session);
  // The menu items for what the main window opens.
  WindowMenus& windowMenus() { return *windowMenus_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildMenus();
  QWidget* BuildDrawingList();
  QWidget* BuildConvertList();
  // The drive box and folder tree that move the ILDA list.
  QWidget* BuildIldaFolders(QWidget* parent);
  QWidget* BuildIldaList();
  QWidget* BuildMergeList();
  QWidget* BuildFrameLists();
  QWidget* BuildMessageRow();
  // "Colours" and "ILDA format".
  void AddIldaChoices(QHBoxLayout& layout, QWidget* parent);
  // Clicks on the rows of a list of `names`: Ctrl toggles a row's selection,
  // a plain click calls `select`; then the state is shown.
  template <class Names>
  void TakeClicks(QListWidget& list, Names& names, std::function<void(std::size_t)> select);
  // `run`, then the state it leaves.
  std::function<void()> Shown(std::function<void()> run);
  QString IldaFolderPath() const;
  // The drive box and folder tree opened at the ILDA list's folder.
  void ShowIldaFolder();
  // The folder tree lists `top` and what lies below it.
  void RootFolderTree(const QString& top);
  void ShowPreviews();
  void ShowIldaPreview();
  void RunIldaTimer();
  // Runs a conversion under a busy cursor, with its progress, and shows the
  // outcome.
  void Convert(const std::function<void()>& conversion);
  // A question of the model; the busy cursor gives way while it is asked.
  bool Ask(std::string_view question);
  void IldaToFrameList();
  void FindDrawing();
  void FindIlda();
  void SetIldaPreview(bool on);

  ConverterModel model_;
  WorkProgress progress_{this};
  WindowMenus* windowMenus_ = nullptr;
  FrameReductionWindow* reduction_ = nullptr;
  QListWidget* drawingList_ = nullptr;
  QListWidget* convertList_ = nullptr;
  QListWidget* ildaList_ = nullptr;
  QListWidget* mergeList_ = nullptr;
  QListWidget* frameLists_ = nullptr;
  QComboBox* drives_ = nullptr;
  QFileSystemModel* folders_ = nullptr;
  QTreeView* folderTree_ = nullptr;
  PreviewPicture drawingPreview_{};
  QLabel* ildaPicture_ = nullptr;
  QLabel* ildaPointCount_ = nullptr;
  QLabel* ildaSize_ = nullptr;
  QCheckBox* ildaPreview_ = nullptr;
  QLineEdit* newIldaName_ = nullptr;
  QLineEdit* mergedIldaName_ = nullptr;
  QLineEdit* frameListName_ = nullptr;
  QLabel* message_ = nullptr;
  QComboBox* ildaColours_ = nullptr;
  QComboBox* ildaFormat_ = nullptr;
  QTimer ildaTimer_;
};

}  // namespace ravix
