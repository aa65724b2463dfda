#include "app/screenshots.hpp"

#include <QAction>
#include <QCheckBox>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/minimum_size.hpp"
#include "output/ui/play_toolbar.hpp"
#include "segments/effect_file.hpp"

namespace ravix {
namespace {

constexpr int kPlayDelayMs = 300;
constexpr int kGrabDelayMs = 1500;
// Each player plays this long before its laser view is saved.
constexpr int kLaserPlayMs = 1200;
constexpr const char* kMasterLaserView = "laser_view_usb_0";

// The operator's way: the quick player opens the play settings window, whose
// play button then restarts the quick player on its current drawing.
void PlayFromPlaySettings(DesktopProgram& program) {
  program.quickPlayWindow().toolbar()->settingsAction()->trigger();
  program.playSettingsWindow().toolbar()->playAction()->trigger();
}

// The first file of a workspace folder with `extension`, or nothing.
std::optional<std::filesystem::path> FirstFile(DesktopProgram& program, const char* folder,
                                               const char* extension) {
  std::error_code error;
  std::vector<std::filesystem::path> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(program.session().workspace().Folder(folder), error))
    if (entry.path().extension() == extension)
      files.push_back(entry.path());
  if (files.empty())
    return std::nullopt;
  return *std::min_element(files.begin(), files.end());
}

// The editor shows the first drawing of the workspace.
void LoadFirstDrawing(DesktopProgram& program) {
  if (const auto drawing = FirstFile(program, kDrawingFolder, ".ddr"))
    program.pictureEditWindow().LoadDrawing(*drawing);
}

// "Effect Edit" shows the first effect file as the segment editor hands it
// over, with a rotate step added, a colour chosen and the "Slow_draw" tab
// with its "Select" buttons in front.
void LoadFirstEffect(DesktopProgram& program) {
  EffectEditWindow& window = program.effectEditWindow();
  EffectEditModel& model = window.model();
  if (const auto effect = FirstFile(program, kEffectFolder, kEffectFileExtension)) {
    std::vector<EffectStep> steps;
    EffectFileRead(*effect, steps);
    model.fileName = effect->filename().string();
    model.FillList(steps, DisplayTextSet::kEffectFile);
  }
  model.Add(kRotateTab);
  model.Select(0);
  model.ChooseCell(1, 8);
  model.TakeChosenColour(1);
  window.ShowState();
  if (auto* tabs = window.findChild<QTabWidget*>("tabs"))
    tabs->setCurrentIndex(static_cast<int>(kSlowDrawTab));
}

// The picker has the first two drawings picked.
void PickFirstDrawings(DesktopProgram& program) {
  DrawingListPickerWindow& window = program.drawingListPickerWindow();
  DrawingListPicker& picker = window.model();
  const std::size_t count = std::min<std::size_t>(2, picker.drawingFiles.names().size());
  for (std::size_t file = 0; file < count; ++file) {
    picker.SelectFile(file);
    picker.Add();
  }
  picker.SelectAdded(0);
  window.ShowState();
}

// Segment edit shows the first segment of the workspace.
void LoadFirstSegment(DesktopProgram& program) {
  if (const auto segment = FirstFile(program, kSectionFolder, ".sec")) {
    program.segmentEditWindow().model().OpenFile(*segment);
    program.segmentEditWindow().ShowModel();
  }
}

void Save(QWidget& window, const std::filesystem::path& file) {
  if (!window.grab().save(QString::fromStdString(file.string())))
    std::fprintf(stderr, "ravix: cannot save %s\n", file.c_str());
}

void SaveAll(DesktopProgram& program, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const auto& [name, window] : program.Windows())
    Save(*window, folder / (name + ".png"));
}

// A player started on the first material of its own list, the file its
// laser view is saved to and, when set, its window shot again while it plays.
struct LaserShot {
  const char* file;
  void (*play)(DesktopProgram&);
  const char* playingWindow = nullptr;
};

constexpr LaserShot kLaserShots[] = {
    {"laser_picture.png",
     [](DesktopProgram& p) { p.pictureEditWindow().toolbar()->playAction()->trigger(); }},
    {"laser_quick.png",
     [](DesktopProgram& p) {
       p.quickPlayWindow().model().ChooseDrawing(0);
       p.quickPlayWindow().Play();
     }},
    {"laser_quick_ilda.png",
     [](DesktopProgram& p) {
       p.quickPlayWindow().model().ChooseIldaFile(0);
       p.quickPlayWindow().Play();
     }},
    {"laser_pages.png",
     [](DesktopProgram& p) {
       p.quickPagesWindow().model().ChooseTab(0);
       p.quickPagesWindow().model().SelectSlot(0);
       p.quickPagesWindow().Play();
     }},
    {"laser_text.png", [](DesktopProgram& p) { p.textPlayWindow().Play(); }},
    {"laser_segment.png", [](DesktopProgram& p) { p.segmentEditWindow().Play(); },
     "segment_edit_window"},
};

QWidget* NamedWindow(DesktopProgram& program, std::string_view wanted) {
  for (const auto& [name, window] : program.Windows()) {
    if (name == wanted)
      return window;
  }
  return nullptr;
}

// Every player loops, so that material shorter than the wait still shows.
void LoopEveryPlayer(DesktopProgram& program) {
  for (PlayToolbar* toolbar :
       {program.pictureEditWindow().toolbar(), program.quickPlayWindow().toolbar(),
        program.quickPagesWindow().toolbar(), program.textPlayWindow().toolbar(),
        program.segmentEditWindow().toolbar()}) {
    toolbar->loopAction()->setChecked(true);
  }
}

// The laser view `view` with its "Glow" box ticked.
void SaveWithGlow(QWidget& view, const std::filesystem::path& file) {
  if (auto* glow = view.findChild<QCheckBox*>("glow"))
    glow->setChecked(true);
  Save(view, file);
}

// "Show Edit" plays the workspace's first show and is saved in the middle of
// it, with its track displays drawn, and the master's laser view as
// laser_show.png, and again with "Glow" as laser_show_glow.png; then the main
// window closes.
void TakePlayingShowShot(DesktopProgram& program, const std::filesystem::path& folder) {
  ShowEditWindow& window = program.showEditWindow();
  ShowEditModel& model = window.model();
  if (!model.list(ShowFileList::kShows).names().empty()) {
    model.SelectEntry(ShowFileList::kShows, 0);
    model.Open();
    window.Play();
  }
  QTimer::singleShot(kLaserPlayMs, [&program, &window, folder] {
    Save(window, folder / "show_edit_window.png");
    if (QWidget* view = NamedWindow(program, kMasterLaserView)) {
      Save(*view, folder / "laser_show.png");
      SaveWithGlow(*view, folder / "laser_show_glow.png");
    }
    program.mainWindow().close();
  });
}

// Plays shot `index` and saves the master's laser view once it has played
// for a while, then the next shot; after the last the main window closes.
void TakeLaserShot(DesktopProgram& program, const std::filesystem::path& folder,
                   std::size_t index) {
  QWidget* view = NamedWindow(program, kMasterLaserView);
  if (!view || index == std::size(kLaserShots)) {
    TakePlayingShowShot(program, folder);
    return;
  }
  kLaserShots[index].play(program);
  QTimer::singleShot(kLaserPlayMs, [&program, folder, index, view] {
    const LaserShot& shot = kLaserShots[index];
    Save(*view, folder / shot.file);
    if (QWidget* window = shot.playingWindow ? NamedWindow(program, shot.playingWindow) : nullptr)
      Save(*window, folder / (std::string(shot.playingWindow) + ".png"));
    TakeLaserShot(program, folder, index + 1);
  });
}

}  // namespace

void ScheduleScreenshots(DesktopProgram& program, const std::filesystem::path& folder,
                         bool minimumSize) {
  // Every controller receives the output, so each laser view shows it.
  DeviceSelection& devices = program.session().devices();
  devices.SetMultipleDevices(true);
  devices.TickAll();
  LoadFirstDrawing(program);
  LoadFirstSegment(program);
  LoadFirstEffect(program);
  PickFirstDrawings(program);
  int offset = 0;
  for (const auto& [name, window] : program.Windows()) {
    window->move(offset, offset);
    window->show();
    if (minimumSize)
      ShrinkToMinimumSize(*window);
    offset += 24;
  }
  QTimer::singleShot(kPlayDelayMs, [&program] { PlayFromPlaySettings(program); });
  QTimer::singleShot(kGrabDelayMs, [&program, folder] {
    SaveAll(program, folder);
    LoopEveryPlayer(program);
    TakeLaserShot(program, folder, 0);
  });
}

}  // namespace ravix
