/*
 * Builds the Effect Edit dialog as a thin Qt view over EffectEditModel. Each control writes into
 * the model, and ShowState copies the whole model back into every control. Each tab page holds the
 * bars of one EffectTabs entry: a slider, a digit-only field and a number label, stored in bars_
 * by tab and bar index. The step list, file name field and palette sit beside the tabs. Commands
 * wrapped by Shown refresh the view after they run, and ShowState blocks the signals that would
 * otherwise feed its own updates back into the model.
 */
#include "segments/ui/effect_edit_window.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "core/ui/palette_panel.hpp"
#include "core/ui/push_buttons.hpp"

namespace ravix {
namespace {

constexpr int kPaletteMinimumHeight = 240;
constexpr int kFieldWidth = 48;
constexpr int kTabBarMargin = 8;

// An object name of a tab's control: `what` and the tab's code, then the bar.
QString ControlName(const char* what, std::size_t tab, std::optional<std::size_t> bar = {}) {
  // For a tab whose code is S, the name for bar 2 of a slider is bar_S_2. Without a bar, the name
  // ends at the code.
  QString name = QString(what) + '_' + EffectTabs()[tab].code;
  if (bar)
    name += '_' + QString::number(*bar);
  return name;
}

void ShowText(QLineEdit& field, const std::string& text) {
  const QString shown = QString::fromStdString(text);
  // Only changed text is set, so a refresh does not replace the text, and with it the cursor, of a
  // field being typed in.
  if (field.text() != shown)
    field.setText(shown);
}

}  // namespace

EffectEditWindow::EffectEditWindow(const Workspace& workspace, QWidget* parent)
    : QDialog(parent), model_(*this, workspace) {
  setWindowTitle(kEffectEditCaption);
  auto* columns = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  left->addWidget(BuildTabs());
  left->addWidget(BuildStepList(), 1);
  columns->addLayout(left, 1);
  columns->addWidget(BuildColourGrid());
  // Enter belongs to the edit fields, not to a default button.
  for (QPushButton* button : findChildren<QPushButton*>())
    button->setAutoDefault(false);
  // Every control is created empty, so the model's content is shown once the layout exists.
  ShowState();
}

QWidget* EffectEditWindow::BuildStepList() {
  auto* box = new QWidget(this);
  auto* columns = new QHBoxLayout(box);
  columns->setContentsMargins(0, 0, 0, 0);
  auto* list = new QVBoxLayout;
  list->addWidget(new QLabel("Effect", box));
  steps_ = new QListWidget(box);
  steps_->setObjectName("stepList");
  list->addWidget(steps_, 1);
  columns->addLayout(list, 1);
  // A row of -1, as when the list is emptied, leaves the model's selection alone. The view is
  // refreshed in either case.
  connect(steps_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0)
      model_.Select(static_cast<std::size_t>(row));
    ShowState();
  });

  auto* buttons = new QVBoxLayout;
  AddButton(*buttons, box, "Up", "up", Shown([this] { model_.Up(); }));
  AddButton(*buttons, box, "Down", "down", Shown([this] { model_.Down(); }));
  AddButton(*buttons, box, "Remove", "remove", Shown([this] { model_.Remove(); }));
  AddButton(*buttons, box, "Clear", "clear", Shown([this] { model_.Clear(); }));
  buttons->addStretch(1);
  buttons->addWidget(new QLabel("FileName", box));
  fileName_ = new QLineEdit(box);
  fileName_->setObjectName("fileName");
  // textEdited fires only on user edits, so ShowText's setText during a refresh does not write
  // back into the model.
  connect(fileName_, &QLineEdit::textEdited, this,
          [this](const QString& text) { model_.fileName = text.toStdString(); });
  buttons->addWidget(fileName_);
  // Not wrapped by Shown, because PressOk refreshes the view itself after acting on the model's
  // outcome.
  AddButton(*buttons, box, "&Ok", "ok", [this] { PressOk(); });
  AddButton(*buttons, box, "&Cancel", "cancel", [this] { reject(); });
  columns->addLayout(buttons);
  return box;
}

QWidget* EffectEditWindow::BuildTabs() {
  auto* tabs = new QTabWidget(this);
  tabs->setObjectName("tabs");
  for (std::size_t tab = 0; tab < kEffectTabCount; ++tab)
    tabs->addTab(BuildTabPage(tab, tabs), EffectTabs()[tab].caption);
  // Every tab's caption stays in view.
  tabs->setMinimumWidth(tabs->tabBar()->sizeHint().width() + kTabBarMargin);
  return tabs;
}

QWidget* EffectEditWindow::BuildTabPage(std::size_t tab, QWidget* parent) {
  const EffectTab& spec = EffectTabs()[tab];
  auto* page = new QWidget(parent);
  auto* grid = new QGridLayout(page);
  // One validator per page is shared by all its fields and lets only digits be typed. An empty
  // field still passes.
  auto* digits = new QRegularExpressionValidator(QRegularExpression("[0-9]*"), page);
  for (std::size_t i = 0; i < spec.barCount; ++i) {
    // Each bar takes two grid rows: its controls on row 2i and its number under the slider on row
    // 2i + 1. For example, bar 3 uses rows 6 and 7.
    const int row = static_cast<int>(i) * 2;
    BarControls& bar = bars_[tab][i];
    grid->addWidget(new QLabel(spec.barLabels[i], page), row, 0);
    bar.slider = new QSlider(Qt::Horizontal, page);
    bar.slider->setObjectName(ControlName("bar", tab, i));
    bar.slider->setRange(0, kEffectBarMaximum);
    grid->addWidget(bar.slider, row, 1);
    // A slider move goes straight to MoveBar and refreshes the view, so the field and number
    // follow. ShowState blocks the slider while setting it, which keeps this handler from running
    // again.
    connect(bar.slider, &QSlider::valueChanged, this, [this, tab, i](int position) {
      model_.MoveBar(tab, i, position);
      ShowState();
    });
    bar.field = new QLineEdit(page);
    bar.field->setObjectName(ControlName("field", tab, i));
    bar.field->setValidator(digits);
    bar.field->setFixedWidth(kFieldWidth);
    grid->addWidget(bar.field, row, 2);
    // Typing only records the field text. The model acts on it in CommitField when editing
    // finishes, by Enter or focus loss, and the view is refreshed after that.
    connect(bar.field, &QLineEdit::textEdited, this,
            [this, tab, i](const QString& text) { model_.EditField(tab, i, text.toStdString()); });
    connect(bar.field, &QLineEdit::editingFinished, this,
            Shown([this, tab, i] { model_.CommitField(tab, i); }));
    bar.number = new QLabel(page);
    bar.number->setObjectName(ControlName("number", tab, i));
    bar.number->setAlignment(Qt::AlignHCenter);
    grid->addWidget(bar.number, row + 1, 1);
    // Only the first two bars of the slow-draw tab get a Select button. It calls TakeChosenColour
    // with that bar's index, 0 or 1.
    if (tab == kSlowDrawTab && i < 2) {
      grid->addWidget(NewButton(page, "Select", i == 0 ? "selectOld" : "selectNew",
                                Shown([this, i] { model_.TakeChosenColour(i); })),
                      row, 3);
    }
  }
  // The stretch row after the last bar keeps the bars at the top. The Add and Insert row goes
  // under it, across all four columns.
  const int last = static_cast<int>(spec.barCount) * 2;
  grid->setRowStretch(last, 1);
  auto* buttons = new QHBoxLayout;
  const bool first = tab == 0;
  AddButton(*buttons, page, first ? "&Add" : "Add", ControlName("add", tab).toUtf8().constData(),
            Shown([this, tab] { model_.Add(tab); }));
  AddButton(*buttons, page, first ? "&Insert" : "Insert",
            ControlName("insert", tab).toUtf8().constData(),
            Shown([this, tab] { model_.Insert(tab); }));
  grid->addLayout(buttons, last + 1, 0, 1, 4);
  return page;
}

QWidget* EffectEditWindow::BuildColourGrid() {
  palette_ = new PalettePanel(
      {.title = "Color palette", .index = "Color index:", .red = "R:", .green = "G:", .blue = "B:"},
      kPaletteMinimumHeight, this);
  // A palette click passes its cell to the model, and the refresh then shows the chosen colour
  // through ShowChosen.
  connect(palette_, &PalettePanel::cellClicked, this, [this](int column, int row) {
    model_.ChooseCell(column, row);
    ShowState();
  });
  return palette_;
}

std::function<void()> EffectEditWindow::Shown(std::function<void()> run) {
  return [this, run = std::move(run)] {
    run();
    ShowState();
  };
}

bool EffectEditWindow::Edit() {
  ShowState();
  // The dialog is accepted only from PressOk on kOk. Cancel, kCancel or closing the dialog reject
  // it, so Edit then returns false.
  return exec() == QDialog::Accepted;
}

void EffectEditWindow::PressOk() {
  // The model decides whether the dialog closes. kStayOpen leaves it open with the model's current
  // state.
  switch (model_.Ok()) {
    case EffectEditOutcome::kOk:
      accept();
      break;
    case EffectEditOutcome::kCancel:
      reject();
      break;
    case EffectEditOutcome::kStayOpen:
      break;
  }
  // Refreshes even after accept or reject, so the controls match the model the next time Edit
  // shows the dialog.
  ShowState();
}

void EffectEditWindow::ShowState() {
  {
    // The list's signals are blocked for the deletions, renames and setCurrentRow below. Otherwise
    // they would reach currentRowChanged and call model_.Select during a refresh.
    const QSignalBlocker block(steps_);
    const auto& entries = model_.entries();
    const int count = static_cast<int>(entries.size());
    // Items are reused and only the surplus is deleted. For example, three entries over five items
    // delete the last two and rename the first three.
    while (steps_->count() > count)
      delete steps_->takeItem(steps_->count() - 1);
    for (int row = 0; row < count; ++row) {
      const QString text = QString::fromStdString(entries[static_cast<std::size_t>(row)]);
      if (row < steps_->count())
        steps_->item(row)->setText(text);
      else
        steps_->addItem(text);
    }
    // With no model selection the current row is set to -1, which clears the list's highlight.
    steps_->setCurrentRow(model_.selected() ? static_cast<int>(*model_.selected()) : -1);
  }
  ShowText(*fileName_, model_.fileName);
  for (std::size_t tab = 0; tab < kEffectTabCount; ++tab) {
    for (std::size_t i = 0; i < EffectTabs()[tab].barCount; ++i) {
      const BarControls& controls = bars_[tab][i];
      const EffectBar& bar = model_.bar(tab, i);
      // Blocked so that setValue does not call MoveBar with the value being shown.
      const QSignalBlocker block(controls.slider);
      controls.slider->setValue(bar.position);
      ShowText(*controls.field, bar.field);
      controls.number->setNum(bar.position);
    }
  }

  palette_->ShowChosen(model_.chosenColour());
}

// Messages and questions from the model appear with the dialog's caption. Confirm is true only
// when Yes is chosen.
void EffectEditWindow::ShowMessage(const std::string& text) {
  QMessageBox::information(this, kEffectEditCaption, QString::fromStdString(text));
}

bool EffectEditWindow::Confirm(const std::string& question) {
  return QMessageBox::question(this, kEffectEditCaption, QString::fromStdString(question),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace ravix
