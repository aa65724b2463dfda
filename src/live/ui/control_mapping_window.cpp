/*
 * Builds the "Control mapping" window around a ControlSession. The constructor starts OSC and MIDI
 * listening, lists the MIDI mappings and starts a 10 ms timer whose RunWaiting runs the queued
 * control actions on the console. Learn puts the MIDI side into learning for the chosen action,
 * and RunWaiting notices when learning has ended, then relists and saves. Delete removes the
 * selected row from a copy of the mappings and sets that copy back. Every save reports its outcome
 * in the message label.
 */
#include "live/ui/control_mapping_window.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/settings_file.hpp"
#include "core/ui/push_buttons.hpp"
#include "live/control_mappings.hpp"

namespace ravix {
namespace {

// How often the waiting actions run: fast enough for a fader.
constexpr int kRunIntervalMs = 10;

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

ControlMappingWindow::ControlMappingWindow(DesktopSession& session, ConsoleHost& console,
                                           QWidget* parent)
    : QWidget(parent, Qt::Window),
      session_(session),
      console_(console),
      control_(session.workspace()),
      choices_(ControlActionChoices()),
      mappings_(new QListWidget(this)),
      actions_(new QComboBox(this)),
      learn_(NewButton(this, "Learn", "Learn", [this] { Learn(); })),
      status_(new QLabel(this)),
      message_(new QLabel(this)),
      counts_(new QLabel(this)) {
  setWindowTitle(kControlMappingCaption);
  // Combo box row i describes choices_[i], and Learn relies on that to turn the current index back
  // into an action.
  for (const ControlAction& action : choices_)
    actions_->addItem(Text(DescribeControlAction(action)));
  auto* remove = NewButton(this, "Delete", "Delete", [this] { DeleteMapping(); });
  counts_->setWordWrap(true);
  message_->setWordWrap(true);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(status_);
  layout->addWidget(mappings_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(actions_, 1);
  buttons->addWidget(learn_);
  buttons->addWidget(remove);
  layout->addLayout(buttons);
  layout->addWidget(message_);
  layout->addWidget(new QLabel("Ignored messages:", this));
  layout->addWidget(counts_);

  // Transports start before the first RunWaiting so that actions can arrive from the start. The
  // immediate RunWaiting call fills the counts label without waiting 10 ms for the first tick.
  StartTransports();
  ShowMappings();
  connect(&timer_, &QTimer::timeout, this, &ControlMappingWindow::RunWaiting);
  timer_.start(kRunIntervalMs);
  RunWaiting();
}

void ControlMappingWindow::StartTransports() {
  const SettingsFile& settings = session_.settings();
  const std::int32_t port = settings.SettingsValue(kSettingOscPort);
  const bool allInterfaces = settings.SettingsValue(kSettingOscAllInterfaces) == 1;
  std::string osc;
  // The port is checked before the cast to std::uint16_t, which would otherwise wrap a value such
  // as 70000 to a different port.
  if (port < 0 || port > 65535) {
    osc = "OSC: the port " + std::to_string(port) + " is not a port";
  } else if (Status started = control_.StartOsc(static_cast<std::uint16_t>(port), allInterfaces);
             !started) {
    osc = started.error();
  } else {
    osc = std::string("OSC on ") + (allInterfaces ? "all interfaces" : "127.0.0.1") + ", port " +
          std::to_string(control_.oscPort());
  }
  const Status midi = control_.StartMidi("");
  status_->setText(Text(osc + "\n" + (midi ? "MIDI port \"Ravix\"" : midi.error())));
  // Mapping-file lines that could not be read are reported but do not stop the window from
  // opening.
  if (!control_.badMappingLines().empty()) {
    std::string lines;
    for (const std::size_t line : control_.badMappingLines())
      lines += (lines.empty() ? "" : ", ") + std::to_string(line);
    message_->setText(
        Text(std::string(kControlMappingFileName) + ": lines " + lines + " are not mappings"));
  }
}

void ControlMappingWindow::ShowMappings() {
  mappings_->clear();
  for (const MidiMapping& m : control_.midi().Mappings())
    mappings_->addItem(Text(DescribeMidiMessage(m) + "  ->  " + DescribeControlAction(m.action)));
}

void ControlMappingWindow::RunWaiting() {
  control_.RunWaiting(session_.live(), console_, {});
  // learning_ records that this window asked for a learn. Once the MIDI side stops learning, the
  // captured mapping is listed and saved once, and learning_ is cleared so the save does not
  // repeat.
  if (learning_ && !control_.midi().Learning()) {
    learning_ = false;
    ShowMappings();
    Save();
  }
  // Actions run whether or not the window is shown, but the label is updated only while visible.
  if (isVisible())
    counts_->setText(Text(DescribeIgnoredCounts(control_.queue().Counts())));
}

void ControlMappingWindow::Learn() {
  const int chosen = actions_->currentIndex();
  // currentIndex is -1 when the combo box has no items.
  if (chosen < 0)
    return;
  control_.midi().Learn(choices_[static_cast<std::size_t>(chosen)]);
  learning_ = true;
  message_->setText("Move a control of the MIDI controller...");
}

void ControlMappingWindow::DeleteMapping() {
  const int row = mappings_->currentRow();
  // Works on a copy and hands the edited list back through SetMappings.
  std::vector<MidiMapping> mappings = control_.midi().Mappings();
  // currentRow is -1 when no row is selected, and a row past the mappings' end is ignored too.
  if (row < 0 || static_cast<std::size_t>(row) >= mappings.size())
    return;
  mappings.erase(mappings.begin() + row);
  control_.midi().SetMappings(std::move(mappings));
  ShowMappings();
  Save();
}

void ControlMappingWindow::Save() {
  const Status saved = control_.SaveMappings();
  message_->setText(saved ? QString("Saved in %1").arg(kControlMappingFileName)
                          : Text(saved.error()));
}

}  // namespace ravix
