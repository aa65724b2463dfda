#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "core/ui/main_buttons.hpp"
#include "output/desktop_session.hpp"

class QComboBox;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace ravix {

inline constexpr const char* kDetectDeviceCaption = "Detect Device";
inline constexpr const char* kBlackoutCaption = "Blackout";
// The emergency stop works from every window of the program.
inline constexpr Qt::Key kBlackoutKey = Qt::Key_Pause;
inline constexpr int kDeviceTimerMs = 2000;
// The message shown at the start when "Ravix.ini" is there but unreadable.
inline constexpr const char* kSettingsProblemName = "settingsProblem";

// "Main-RAVIX": opens the editors and players, finds the controllers and
// chooses the master. Its creation loads "Ravix.ini" and scans; closing it
// closes the program.
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  explicit MainWindow(DesktopSession& session, QWidget* parent = nullptr);

  // A window that exists: its button opens it. Buttons without an opener stay
  // disabled.
  void SetOpener(MainButton button, std::function<void()> open);
  QPushButton* button(MainButton which) const { return buttons_[static_cast<int>(which)]; }
  // A button for a window the Parts give no opener, captioned with its caption.
  QPushButton* AddWindowButton(const QString& caption, std::function<void()> open);
  // An item of the "File" menu.
  QAction* AddFileMenuItem(const QString& caption, std::function<void()> run);
  QComboBox* masterList() const { return masterList_; }
  QLabel* statusLine() const { return statusLine_; }
  // The status line's place: the workspace folder.
  QLabel* workspaceLabel() const { return workspace_; }

  // Shows the device selection and the title as they are now.
  void Refresh();
  // "Detect Device": scans for controllers again.
  void DetectDevice();
  // "Blackout" and the Pause key: every play stops, the lasers go dark.
  void Blackout();

 signals:
  // The device selection changed here.
  void devicesChanged();
  // The window closed after everything was stopped and saved.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // The blackout key, from every window of the program.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnTimer();
  void ShowStatusLine();
  void ShowSettingsProblem(const std::string& problem);

  DesktopSession& session_;
  DeviceSelection& devices_;
  QComboBox* masterList_;
  QLabel* statusLine_;
  QLabel* workspace_;
  QVBoxLayout* windowButtons_;
  QMenu* fileMenu_ = nullptr;
  std::array<QPushButton*, kMainButtonCount> buttons_{};
  std::array<std::function<void()>, kMainButtonCount> openers_;
  QTimer timer_;
};

}  // namespace ravix
