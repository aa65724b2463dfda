#pragma once

#include <QMainWindow>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/ui/window_menus.hpp"
#include "drawing/frame_list_panel.hpp"
#include "drawing/picture_document.hpp"
#include "drawing/picture_edit_host.hpp"
#include "drawing/picture_editor.hpp"
#include "output/desktop_session.hpp"

class QButtonGroup;
class QCheckBox;
class QEventLoop;
class QLabel;
class QSpinBox;

namespace ravix {

class FrameListPanelWidget;
class HpglImportWindow;
class PalettePanel;
class PictureCanvasWidget;
class PlayToolbar;
class RotationDialog;

inline constexpr const char* kPictureEditCaption = "Picture edit";
inline constexpr int kRepaintTimerMs = 1000;

// The modal dialogs of the window; tests answer them instead.
struct PictureEditDialogs {
  std::function<DialogAnswer(const std::string& question)> ask;
  std::function<std::optional<std::filesystem::path>(const FileDialogRequest&)> chooseFile;
  std::function<void(const std::string& text)> showError;
};

// "Picture edit", the drawing editor: a view over PictureDocument and
// PictureEditor. Its buttons and menus call the document's operations, the
// canvas and the keys go to the editor, and the play button plays the drawing.
// The program closes only when this window agrees to close.
class PictureEditWindow : public QMainWindow, public PictureEditHost {
  Q_OBJECT

 public:
  explicit PictureEditWindow(DesktopSession& session, QWidget* parent = nullptr);
  // Stops what it plays.
  ~PictureEditWindow() override;

  PictureDocument& document() { return *document_; }
  PictureEditor& editor() { return *editor_; }
  FrameListPanel& frameList() { return *frames_; }
  FrameListPanelWidget* frameListPanel() const { return framesPanel_; }
  PictureCanvasWidget* canvas() const { return canvas_; }
  RotationDialog* rotationDialog() const { return rotation_; }
  HpglImportWindow* hpglImportWindow() const { return hpglImport_; }
  PlayToolbar* toolbar() const { return toolbar_; }
  QLabel* messageLabel() const { return message_; }
  QLabel* pointCountLabel() const { return pointCount_; }
  // The menu items that open what the main window opens ("Text", the T key
  // and "Text Edit" ask for the text window this way).
  WindowMenus& windowMenus() { return *windowMenus_; }
  void SetDialogs(PictureEditDialogs dialogs) { dialogs_ = std::move(dialogs); }

  // Another window's drawing file, read without asking about unsaved changes.
  void LoadDrawing(const std::filesystem::path& file);
  // Shown modally on `points` (drawing space, x and y doubled for the canvas)
  // as the file `path`; when it closes with its "Yes" result, the drawing it
  // holds then, x and y halved back.
  std::optional<Drawing> EditPointsModally(const Drawing& points,
                                           const std::filesystem::path& path);
  // The close question; true when the window may close.
  bool AgreeToClose();
  // The canvas drawn again as it is.
  void RepaintCanvas();

  // PictureEditHost
  void ShowMessage(const std::string& text) override;
  DialogAnswer AskQuestion(const std::string& text) override;
  std::optional<std::filesystem::path> ChooseFile(const FileDialogRequest& request) override;
  void CanvasChanged() override;
  void ShowError(const std::string& text) override;
  void OpenTextWindow() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenusAndButtons(QWidget* buttonPanel);
  // The usual file and undo keys, where the editor's letter keys leave them.
  void AddShortcuts();
  QWidget* BuildStatusLine();
  QWidget* BuildColourPanel();
  // Runs a button's operation and shows the state after it.
  void Run(const std::function<void()>& operation);
  void ChooseTool(DrawingTool tool);
  void ChoosePaletteCell(int column, int row);
  void Play();
  void ShowState();

  DesktopSession& session_;
  PictureEditDialogs dialogs_;
  // Set before the document, which shows its first message and asks for a
  // redraw at once; the canvas comes later.
  QLabel* message_;
  PictureCanvasWidget* canvas_ = nullptr;
  std::unique_ptr<PictureDocument> document_;
  std::unique_ptr<PictureEditor> editor_;
  std::unique_ptr<FrameListPanel> frames_;
  PlayToolbar* toolbar_;
  WindowMenus* windowMenus_ = nullptr;
  RotationDialog* rotation_ = nullptr;
  HpglImportWindow* hpglImport_ = nullptr;
  FrameListPanelWidget* framesPanel_ = nullptr;
  QButtonGroup* tools_ = nullptr;
  QCheckBox* copyObject_ = nullptr;
  QAction* copyObjectAction_ = nullptr;
  QSpinBox* pointSpace_ = nullptr;
  QSpinBox* polygonSides_ = nullptr;
  PalettePanel* palette_ = nullptr;
  QLabel* lastX_ = nullptr;
  QLabel* lastY_ = nullptr;
  QLabel* mouseX_ = nullptr;
  QLabel* mouseY_ = nullptr;
  QLabel* pointCount_ = nullptr;
  QLabel* fileName_ = nullptr;
  QTimer repaintTimer_;
  // The result of the last close, and the loop of a modal edit while it runs.
  DialogAnswer modalResult_ = DialogAnswer::kNo;
  QEventLoop* modalLoop_ = nullptr;
};

}  // namespace ravix
