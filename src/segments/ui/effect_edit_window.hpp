#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "core/workspace.hpp"
#include "segments/effect_edit_host.hpp"
#include "segments/effect_edit_model.hpp"

class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;

namespace ravix {

class PalettePanel;

// "Effect Edit": composes one effect from the ten tab pages of bars and saves
// it with "&Ok". A view over EffectEditModel, which keeps its content from
// one opening to the next; callers fill or empty its list, open the window
// with Edit() and take the list over when it returns true.
class EffectEditWindow : public QDialog, public EffectEditHost {
  Q_OBJECT

 public:
  explicit EffectEditWindow(const Workspace& workspace, QWidget* parent = nullptr);

  EffectEditModel& model() { return model_; }
  // Shown modally; true when "&Ok" saved the effect.
  bool Edit();
  void ShowState();

  // EffectEditHost
  void ShowMessage(const std::string& text) override;
  bool Confirm(const std::string& question) override;

 private:
  // A track bar with its edit field and the number under it.
  struct BarControls {
    QSlider* slider = nullptr;
    QLineEdit* field = nullptr;
    QLabel* number = nullptr;
  };

  QWidget* BuildStepList();
  QWidget* BuildTabs();
  QWidget* BuildTabPage(std::size_t tab, QWidget* parent);
  QWidget* BuildColourGrid();
  // `run`, then the state it leaves.
  std::function<void()> Shown(std::function<void()> run);
  void PressOk();

  EffectEditModel model_;
  QListWidget* steps_ = nullptr;
  QLineEdit* fileName_ = nullptr;
  std::array<std::array<BarControls, kMaxEffectBars>, kEffectTabCount> bars_{};
  PalettePanel* palette_ = nullptr;
};

}  // namespace ravix
