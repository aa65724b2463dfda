#pragma once

#include <QImage>
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "output/desktop_session.hpp"
#include "shows/show_edit_host.hpp"
#include "shows/show_edit_model.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace ravix {

class ColourPanelGroup;
class PlayToolbar;
class ShowTrackGridWidget;
class WindowMenus;

inline constexpr const char* kShowEditCaption = "Show Edit";

// The modal dialogs of the window; tests answer them instead.
struct ShowEditDialogs {
  std::function<std::optional<std::string>(const std::string& caption, const std::string& prompt,
                                           const std::string& initial)>
      askText;
  std::function<std::optional<std::filesystem::path>(const std::filesystem::path& startFolder)>
      chooseMusic;
};

// "Show Edit": a view over ShowEditModel. Its timers run the show player
// (show clock, display, loop) and the frame-list preview on this thread.
class ShowEditWindow : public QMainWindow, public ShowEditHost {
  Q_OBJECT

 public:
  explicit ShowEditWindow(DesktopSession& session, QWidget* parent = nullptr);
  // Stops the show and its music and leaves the play settings window.
  ~ShowEditWindow() override;

  ShowEditModel& model() { return *model_; }
  PlayToolbar* toolbar() const { return toolbar_; }
  ShowTrackGridWidget* grid(std::size_t track) const { return grids_[track]; }
  QListWidget* list(ShowFileList which) const { return lists_[static_cast<std::size_t>(which)]; }
  QComboBox* deviceBox(std::size_t track) const { return devices_[track]; }
  QLabel* messageLabel() const { return message_; }
  QLabel* trackDisplay(std::size_t track) const { return trackDisplays_[track]; }
  const QImage& combinedImage() const { return combined_; }
  WindowMenus& windowMenus() { return *windowMenus_; }
  void SetDialogs(ShowEditDialogs dialogs) { dialogs_ = std::move(dialogs); }

  // The play command (toolbar, menu, show list, the play settings window).
  void Play();
  // Shows the model's state in every control.
  void ShowState();
  // The device drop-downs offer the controllers found now.
  void RefreshDevices();

  // ShowEditHost
  void ShowMessage(const std::string& text) override;
  void ShowPlayerMessage(const std::string& text) override;
  std::optional<std::string> AskText(const std::string& caption, const std::string& prompt,
                                     const std::string& initial) override;
  std::optional<std::filesystem::path> ChooseMusicFile(
      const std::filesystem::path& startFolder) override;
  void OpenPlaySettings() override;

 signals:
  // The play settings window is to open with this owner.
  void playSettingsRequested(int owner);
  // Each display drawing: the show played, its point count and the combined
  // picture, for the play settings and "Play" windows.
  void frameShown(const QString& fileName, int pointCount, const QImage& picture);
  // "Render video...": the file as saved, empty when there is none.
  void renderRequested(const std::filesystem::path& file);

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  QWidget* BuildLists();
  QWidget* BuildTracks();
  QWidget* BuildControls();
  void Run(const std::function<void()>& operation);
  void ShowLists();
  void ChooseColour(std::int32_t code);
  void OnClockTimer();
  void OnDisplayTimer();
  void OnLoopTimer();
  void OnPreviewTimer();
  void DrawDisplay(const ShowPlayer::DisplayFiring& firing);
  std::optional<ShowFileList> ListOf(QObject* source) const;

  DesktopSession& session_;
  ShowEditDialogs dialogs_;
  std::unique_ptr<ShowEditModel> model_;
  PlayToolbar* toolbar_;
  WindowMenus* windowMenus_ = nullptr;
  std::array<ShowTrackGridWidget*, kShowTrackCount> grids_{};
  std::array<QComboBox*, kShowTrackCount> devices_{};
  std::array<QLabel*, kShowTrackCount> trackDisplays_{};
  std::array<QListWidget*, 3> lists_{};
  QComboBox* editTrack_ = nullptr;
  QLineEdit* showName_ = nullptr;
  QLineEdit* music_ = nullptr;
  QLineEdit* invertTime_ = nullptr;
  QLabel* sizeLabel_ = nullptr;
  QLabel* preview_ = nullptr;
  QLabel* pointCount_ = nullptr;
  QCheckBox* previewBox_ = nullptr;
  QLabel* message_ = nullptr;
  ColourPanelGroup* colourPanels_ = nullptr;
  QImage previewImage_;
  QImage combined_;
  QTimer clockTimer_;
  QTimer displayTimer_;
  QTimer loopTimer_;
  QTimer previewTimer_;
};

}  // namespace ravix
