#pragma once

#include <QImage>
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>

#include "output/desktop_session.hpp"
#include "segments/segment_edit_host.hpp"
#include "segments/segment_edit_model.hpp"
#include "segments/segment_play_timers.hpp"

class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;

namespace ravix {

class ColourPanelGroup;
class PlayToolbar;
class ThumbnailSlot;
class WindowMenus;

// The round trips of "Segment edit" to other windows, set by the program.
// An unset hook answers as a cancelled window.
struct SegmentEditHooks {
  std::function<std::optional<PickedDrawingFiles>()> pickDrawings;
  std::function<std::optional<Drawing>(const Drawing&, const std::filesystem::path&)>
      editDrawingPoints;
  std::function<std::optional<EffectEditResult>(const EffectEditRequest&)> editEffect;
  // The message boxes and file dialogs; tests answer them instead.
  std::function<DialogAnswer(const std::string&)> ask;
  std::function<std::optional<std::string>(const std::string& caption, const std::string& prompt,
                                           const std::string& initial)>
      askText;
  std::function<std::optional<std::filesystem::path>(const FileDialogRequest&)> chooseFile;
};

// "Segment edit": a view over SegmentEditModel. It plays the grid's rows
// (owner 1 of the play settings window) and the selected drawing (owner 2),
// and drives the segment player's tick and preview timers.
class SegmentEditWindow : public QMainWindow, public SegmentEditHost {
  Q_OBJECT

 public:
  explicit SegmentEditWindow(DesktopSession& session, QWidget* parent = nullptr);
  // Stops what it plays and leaves the play settings window's targets.
  ~SegmentEditWindow() override;

  SegmentEditModel& model() { return *model_; }
  SegmentEditHooks& hooks() { return hooks_; }
  WindowMenus& windowMenus() { return *windowMenus_; }
  PlayToolbar* toolbar() const { return toolbar_; }
  QTableWidget* grid() const { return grid_; }
  const QImage& previewImage() const { return preview_; }

  // The toolbar's play button and the pop-up "Play".
  void Play();
  void PlaySelectedDrawing();
  // Every control shown again from the model.
  void ShowModel();

  // SegmentEditHost.
  void ShowMessage(const std::string& text) override;
  DialogAnswer AskQuestion(const std::string& text) override;
  std::optional<std::string> AskText(const std::string& caption, const std::string& prompt,
                                     const std::string& initial) override;
  std::optional<std::filesystem::path> ChooseFile(const FileDialogRequest& request) override;
  std::optional<PickedDrawingFiles> PickDrawings() override;
  std::optional<Drawing> EditDrawingPoints(const Drawing& points,
                                           const std::filesystem::path& path) override;
  std::optional<EffectEditResult> EditEffect(const EffectEditRequest& request) override;

 signals:
  // The play settings window is to be shown with this owner.
  void playSettingsRequested(int owner);
  // Each frame the preview drew: the segment's name, the row's point count
  // and the picture, for the play settings and "Play" windows.
  void frameShown(const QString& fileName, int pointCount, const QImage& picture);
  // "Render video...": the file as saved, empty when there is none.
  void renderRequested(const std::filesystem::path& file);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildRunMenu();
  QWidget* BuildGridSide();
  QWidget* BuildDrawingSide();
  QWidget* BuildEffectSide();
  // Runs a model command and shows the model again.
  void Run(const std::function<void()>& command);
  void ShowGrid();
  void ShowPic(int row);
  void ShowThumbnails();
  void ShowEffects();
  void ChooseColour(std::int32_t code);
  void StartTimers(bool drawingMode);
  void OnTickTimer();
  void OnPreviewTimer();
  std::optional<std::string> SelectedEffectFile() const;

  DesktopSession& session_;
  SegmentEditHooks hooks_;
  QLabel* message_ = nullptr;
  std::unique_ptr<SegmentEditModel> model_;
  PlayToolbar* toolbar_;
  WindowMenus* windowMenus_ = nullptr;
  QLineEdit* segmentName_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QLineEdit* time_ = nullptr;
  QLineEdit* music_ = nullptr;
  std::array<ThumbnailSlot*, kSegmentThumbnailsPerPage> slots_{};
  std::array<QLabel*, kSegmentThumbnailsPerPage> numbers_{};
  QLabel* pageIndicator_ = nullptr;
  QListWidget* effectList_ = nullptr;
  QLabel* effectListLabel_ = nullptr;
  QListWidget* effectFolder_ = nullptr;
  ColourPanelGroup* colourPanels_ = nullptr;
  QLabel* colourIndex_ = nullptr;
  QLabel* picture_ = nullptr;
  QImage preview_;
  std::unique_ptr<SegmentPlayTimers> timers_;
  std::uint64_t playGeneration_ = 0;
  bool showing_ = false;
  QTimer tickTimer_;
  QTimer previewTimer_;
};

}  // namespace ravix
