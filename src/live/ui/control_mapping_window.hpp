#pragma once

#include <QTimer>
#include <QWidget>
#include <vector>

#include "live/control_session.hpp"
#include "output/desktop_session.hpp"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace ravix {

inline constexpr const char* kControlMappingCaption = "Control mapping";

// "Control mapping": the MIDI mappings, "Learn" for the chosen action, what
// the transports listen on and the ignored messages counted. It owns the
// program's control session, whose actions its timer runs on `console` on the
// windows' thread, shown or not.
class ControlMappingWindow : public QWidget {
  Q_OBJECT

 public:
  ControlMappingWindow(DesktopSession& session, ConsoleHost& console, QWidget* parent = nullptr);

  ControlSession& control() { return control_; }
  QListWidget* mappingList() const { return mappings_; }
  QComboBox* actionChoice() const { return actions_; }
  QPushButton* learnButton() const { return learn_; }
  QLabel* statusLabel() const { return status_; }
  QLabel* countsLabel() const { return counts_; }

  // What the timer does: runs the waiting actions, ends a learn and shows
  // the counts.
  void RunWaiting();

 private:
  void StartTransports();
  void ShowMappings();
  void Learn();
  void DeleteMapping();
  void Save();

  DesktopSession& session_;
  ConsoleHost& console_;
  ControlSession control_;
  const std::vector<ControlAction> choices_;
  bool learning_ = false;
  QListWidget* mappings_;
  QComboBox* actions_;
  QPushButton* learn_;
  QLabel* status_;
  QLabel* message_;
  QLabel* counts_;
  QTimer timer_;
};

}  // namespace ravix
