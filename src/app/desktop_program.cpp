/*
 * Builds the desktop program's windows around one DesktopSession and wires them to each other. The
 * constructor picks a simulated or libusb driver and gives it to the session. It then makes either
 * laser views on the simulated driver or the network and USB discoveries. CreateWindows runs fixed
 * creation steps in order; each step makes one window, registers it for the standard keys and
 * connects it to windows made before it. Windows reach each other through Qt signals and through
 * hook lambdas that capture this. The destructor resets them in reverse order, and stops all play
 * before the laser views go.
 */
#include "app/desktop_program.hpp"

#include <QPushButton>
#include <array>

#include "core/ui/standard_shortcuts.hpp"
#include "download/serial_port_list.hpp"
#include "drawing/ui/hpgl_import_window.hpp"
#include "drawing/ui/rotation_dialog.hpp"
#include "output/ether_dream_discovery.hpp"
#include "output/helios_discovery.hpp"
#include "output/idn_discovery.hpp"
#include "output/libusb_driver.hpp"
#include "render/ui/render_video_dialogs.hpp"

namespace ravix {
namespace {

// The windows in the order the program creates them. The full order is: main
// window (it loads "Ravix.ini" and scans), drawing editor, play settings (it
// takes PlaySettings from the loaded lines), HPGL import, device selection,
// rotation dialog, text window, segment editor, quick player, show editor,
// converter, lamp download, about box, effect editor, "Play", ILDA to frame
// list, drawing-list picker, quick-play pages, control mapping. Each window joins the list at
// its place once it is built.
using CreateStep = void (DesktopProgram::*)();

}  // namespace

// Showing, raising and activating both opens a hidden window and brings an already open one to the
// front with focus.
void OpenWindow(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

DesktopProgram::DesktopProgram(const ProgramOptions& options) {
  std::unique_ptr<ControllerDriver> driver;
  if (options.simulate) {
    // A raw pointer to the simulated driver is kept before ownership moves into the session,
    // because the laser views are built on it later; a non-null simulated_ is also what chooses
    // laser views over discovery.
    auto simulated = std::make_unique<SimulatedDriver>(*options.simulate, /*paceWrites=*/true);
    simulated_ = simulated.get();
    driver = std::move(simulated);
  } else {
    driver = std::make_unique<LibusbDriver>();
  }
  session_ = std::make_unique<DesktopSession>(Workspace(options.workspace), std::move(driver));
  session_->GiveControllers(options.controllers);
  if (simulated_) {
    laserViews_ = std::make_unique<SimulatedLaserViews>(*simulated_, *options.simulate);
  } else {
    // Discovery is set up only for real hardware: Ether Dream, Helios and IDN each read the live
    // settings and report the controllers they find through the session's reporter.
    session_->AddDiscovery(std::make_unique<EtherDreamDiscovery>(session_->live().settings,
                                                                 session_->ControllerReporter()));
    session_->AddDiscovery(std::make_unique<HeliosDiscovery>(
        std::make_shared<LibusbBus>(), session_->live().settings, session_->ControllerReporter()));
    session_->AddDiscovery(
        std::make_unique<IdnDiscovery>(session_->live().settings, session_->ControllerReporter()));
  }
}

DesktopProgram::~DesktopProgram() {
  // The registered list holds raw pointers to the windows owned below, so it is cleared before any
  // of them is destroyed.
  windows_.clear();
  laserViewWindows_.clear();
  // Resets run in reverse creation order, so dependents go first: the mapping window takes the
  // console, and the console takes the quick pages and the quick player.
  controlMapping_.reset();
  console_.reset();
  quickPages_.reset();
  drawingListPicker_.reset();
  frameReduction_.reset();
  playPreview_.reset();
  effectEdit_.reset();
  about_.reset();
  lampDownload_.reset();
  converter_.reset();
  showEdit_.reset();
  quickPlay_.reset();
  segmentEdit_.reset();
  textPlay_.reset();
  deviceSelect_.reset();
  playSettings_.reset();
  pictureEdit_.reset();
  main_.reset();
  // Play stops only after every window is gone, and before the laser views built on the simulated
  // driver are destroyed.
  session_->StopAllPlay();
  laserViews_.reset();
}

void DesktopProgram::CreateWindows() {
  // The order matters because steps dereference windows made earlier. Text play needs the picture
  // editor and the play settings. Effect edit and the drawing-list picker set hooks on segment
  // edit. Play preview connects to quick play, segment edit and show edit.
  static constexpr std::array<CreateStep, 18> kCreationOrder = {
      &DesktopProgram::CreateMainWindow,
      &DesktopProgram::CreatePictureEditWindow,
      &DesktopProgram::CreatePlaySettingsWindow,
      &DesktopProgram::CreateDeviceSelectWindow,
      &DesktopProgram::CreateTextPlayWindow,
      &DesktopProgram::CreateSegmentEditWindow,
      &DesktopProgram::CreateQuickPlayWindow,
      &DesktopProgram::CreateShowEditWindow,
      &DesktopProgram::CreateConverterWindow,
      &DesktopProgram::CreateLampDownloadWindow,
      &DesktopProgram::CreateAboutBox,
      &DesktopProgram::CreateEffectEditWindow,
      &DesktopProgram::CreatePlayPreviewWindow,
      &DesktopProgram::CreateFrameReductionWindow,
      &DesktopProgram::CreateDrawingListPickerWindow,
      &DesktopProgram::CreateQuickPagesWindow,
      &DesktopProgram::CreateControlMappingWindow,
      &DesktopProgram::CreateLaserViewWindows,
  };
  for (CreateStep step : kCreationOrder)
    (this->*step)();
}

void DesktopProgram::ShowStartWindows() {
  main_->show();
  for (auto& view : laserViewWindows_)
    view->show();
}

void DesktopProgram::Register(std::string name, QWidget* window) {
  windows_.emplace_back(std::move(name), window);
  StandardShortcuts& keys = StandardShortcuts::Of(*window);
  // Every registered window gets the same Quit and About keys; Quit closes the main window, and
  // About does nothing until the about box exists.
  keys.Add(StandardKey::kQuit, [this] { main_->close(); });
  keys.Add(StandardKey::kAbout, [this] {
    if (about_)
      OpenWindow(*about_);
  });
}

void DesktopProgram::CreateMainWindow() {
  main_ = std::make_unique<MainWindow>(*session_);
  Register("main_window", main_.get());
  // The File menu's render item renders the chosen material with the session's workspace and
  // settings, over the main window.
  main_->AddFileMenuItem(kRenderVideoCaption, [this] {
    RenderChosenMaterial(main_.get(), session_->workspace(), session_->settings());
  });
}

// The editor comes right after the main window; the program closes only when
// it agrees.
void DesktopProgram::CreatePictureEditWindow() {
  pictureEdit_ = std::make_unique<PictureEditWindow>(*session_);
  Register("picture_edit_window", pictureEdit_.get());
  // The editor's rotation dialog and HPGL import window are registered under their own names; the
  // editor owns them, so only their pointers go into the list.
  Register("rotation_dialog", pictureEdit_->rotationDialog());
  Register("import_plt_window", pictureEdit_->hpglImportWindow());
  main_->SetOpener(MainButton::kPictureEdit, [this] { OpenWindow(*pictureEdit_); });
  ConnectWindowMenus(pictureEdit_->windowMenus());
}

void DesktopProgram::CreatePlaySettingsWindow() {
  playSettings_ = std::make_unique<PlaySettingsWindow>(*session_);
  Register("play_settings_window", playSettings_.get());
}

void DesktopProgram::CreateDeviceSelectWindow() {
  deviceSelect_ = std::make_unique<DeviceSelectWindow>(*session_);
  Register("device_select_window", deviceSelect_.get());
  main_->SetOpener(MainButton::kSelectDevice, [this] { OpenWindow(*deviceSelect_); });
  // Device changes flow both ways: detection in the main window refreshes the selection list, and
  // changes in the selection refresh the main window. Pressing OK in the selection repaints the
  // drawing canvas.
  QObject::connect(main_.get(), &MainWindow::devicesChanged, deviceSelect_.get(),
                   &DeviceSelectWindow::Refresh);
  QObject::connect(deviceSelect_.get(), &DeviceSelectWindow::devicesChanged, main_.get(),
                   &MainWindow::Refresh);
  QObject::connect(deviceSelect_.get(), &DeviceSelectWindow::okPressed, pictureEdit_.get(),
                   &PictureEditWindow::RepaintCanvas);
}

void DesktopProgram::CreateTextPlayWindow() {
  textPlay_ = std::make_unique<TextPlayWindow>(*session_);
  Register("text_play_window", textPlay_.get());
  // Text play draws through the picture editor's editor and document, so the picture editor must
  // be made first.
  textPlay_->UsePictureEditor(pictureEdit_->editor(), pictureEdit_->document());
  QObject::connect(textPlay_.get(), &TextPlayWindow::editorChanged, pictureEdit_.get(),
                   &PictureEditWindow::RepaintCanvas);
  main_->SetOpener(MainButton::kTextPlay, [this] { OpenWindow(*textPlay_); });
  QObject::connect(textPlay_.get(), &TextPlayWindow::playSettingsRequested, playSettings_.get(),
                   &PlaySettingsWindow::OpenFor);
}

// Its "Edit" round trip goes through the drawing editor.
void DesktopProgram::CreateSegmentEditWindow() {
  segmentEdit_ = std::make_unique<SegmentEditWindow>(*session_);
  Register("segment_edit_window", segmentEdit_.get());
  main_->SetOpener(MainButton::kSegmentEdit, [this] { OpenWindow(*segmentEdit_); });
  ConnectPlayer(*segmentEdit_);
  ConnectRender(*segmentEdit_);
  ConnectWindowMenus(segmentEdit_->windowMenus());
  // Segment edit's Edit action hands the drawing's points and path to the drawing editor and
  // returns whatever that modal edit returns.
  segmentEdit_->hooks().editDrawingPoints = [this](const Drawing& points,
                                                   const std::filesystem::path& path) {
    return pictureEdit_->EditPointsModally(points, path);
  };
}

void DesktopProgram::CreateQuickPlayWindow() {
  quickPlay_ = std::make_unique<QuickPlayWindow>(*session_);
  Register("quick_play_window", quickPlay_.get());
  main_->SetOpener(MainButton::kQuickPlay, [this] { OpenWindow(*quickPlay_); });
  ConnectPlayer(*quickPlay_);
  // Rolling text plays on the quick player's channel and timers, which show
  // its frames in the text window too.
  textPlay_->UseQuickPlayer(quickPlay_->model().channel);
  // When text play starts, the quick player shows it, and the frames the quick player shows for
  // text are sent back to the text window.
  QObject::connect(textPlay_.get(), &TextPlayWindow::textPlayStarted, quickPlay_.get(),
                   &QuickPlayWindow::ShowTextPlay);
  QObject::connect(quickPlay_.get(), &QuickPlayWindow::textFrameShown, textPlay_.get(),
                   &TextPlayWindow::ShowFrame);
}

void DesktopProgram::CreateShowEditWindow() {
  showEdit_ = std::make_unique<ShowEditWindow>(*session_);
  Register("show_edit_window", showEdit_.get());
  main_->SetOpener(MainButton::kShowEdit, [this] { OpenWindow(*showEdit_); });
  ConnectPlayer(*showEdit_);
  ConnectRender(*showEdit_);
  ConnectWindowMenus(showEdit_->windowMenus());
  // The track devices offer the controllers found.
  QObject::connect(main_.get(), &MainWindow::devicesChanged, showEdit_.get(),
                   &ShowEditWindow::RefreshDevices);
  QObject::connect(deviceSelect_.get(), &DeviceSelectWindow::devicesChanged, showEdit_.get(),
                   &ShowEditWindow::RefreshDevices);
}

void DesktopProgram::CreateConverterWindow() {
  // The converter takes the workspace when it is built and the session's settings through
  // UseSettings afterwards.
  converter_ = std::make_unique<ConverterWindow>(session_->workspace());
  converter_->UseSettings(*session_);
  Register("converter_window", converter_.get());
  main_->SetOpener(MainButton::kConverter, [this] { OpenWindow(*converter_); });
  ConnectWindowMenus(converter_->windowMenus());
}

// The Parts name nothing that opens it: the main window has a button for it.
void DesktopProgram::CreateLampDownloadWindow() {
  // The lamp serial ports are looked up once, when the window is built.
  lampDownload_ = std::make_unique<LampDownloadWindow>(LampPortList(FindLampPorts()));
  Register("lamp_download_window", lampDownload_.get());
  main_->AddWindowButton(QString::fromUtf8(kLampDownloadCaption),
                         [this] { OpenWindow(*lampDownload_); });
}

void DesktopProgram::CreateAboutBox() {
  about_ = std::make_unique<AboutBox>();
  Register("about_box", about_.get());
}

// Segment edit opens it for its effects and takes the list over on OK.
void DesktopProgram::CreateEffectEditWindow() {
  effectEdit_ = std::make_unique<EffectEditWindow>(session_->workspace());
  Register("effect_edit_window", effectEdit_.get());
  // Only the request fields that are present overwrite the model, so a missing file name keeps the
  // one from the last edit. A cancelled edit gives nullopt; OK returns the model's file name and
  // steps.
  segmentEdit_->hooks().editEffect =
      [this](const EffectEditRequest& request) -> std::optional<EffectEditResult> {
    EffectEditModel& model = effectEdit_->model();
    if (request.fileName)
      model.fileName = *request.fileName;
    if (request.steps)
      model.FillList(*request.steps, request.displayTexts);
    if (!effectEdit_->Edit())
      return std::nullopt;
    return EffectEditResult{model.fileName, model.Steps()};
  };
}

void DesktopProgram::CreatePlayPreviewWindow() {
  playPreview_ = std::make_unique<PlayPreviewWindow>(*session_);
  Register("play_preview_window", playPreview_.get());
  // Frames from the quick player, segment edit and show edit, and later the quick pages, all show
  // in the one preview window.
  QObject::connect(quickPlay_.get(), &QuickPlayWindow::frameShown, playPreview_.get(),
                   &PlayPreviewWindow::ShowPlayFile);
  QObject::connect(segmentEdit_.get(), &SegmentEditWindow::frameShown, playPreview_.get(),
                   &PlayPreviewWindow::ShowPlayFile);
  QObject::connect(showEdit_.get(), &ShowEditWindow::frameShown, playPreview_.get(),
                   &PlayPreviewWindow::ShowPlayFile);
}

void DesktopProgram::CreateFrameReductionWindow() {
  frameReduction_ = std::make_unique<FrameReductionWindow>();
  Register("frame_reduction_window", frameReduction_.get());
  converter_->UseReductionWindow(*frameReduction_);
}

// Segment edit picks its drawings here.
void DesktopProgram::CreateDrawingListPickerWindow() {
  drawingListPicker_ = std::make_unique<DrawingListPickerWindow>(session_->workspace());
  Register("drawing_list_picker_window", drawingListPicker_.get());
  // A cancelled pick gives nullopt; otherwise the picked files are moved out, and the flag is true
  // only for the insert placement.
  segmentEdit_->hooks().pickDrawings = [this]() -> std::optional<PickedDrawingFiles> {
    std::optional<PickedDrawings> picked = drawingListPicker_->Pick();
    if (!picked)
      return std::nullopt;
    return PickedDrawingFiles{std::move(picked->files),
                              picked->placement == PickPlacement::kInsert};
  };
}

void DesktopProgram::CreateQuickPagesWindow() {
  quickPages_ = std::make_unique<QuickPagesWindow>(*session_);
  Register("quick_pages_window", quickPages_.get());
  main_->SetOpener(MainButton::kQuickPlay2, [this] {
    // The file list is refreshed each time the button opens the pages, before the window shows.
    quickPages_->RefreshFiles();
    OpenWindow(*quickPages_);
  });
  ConnectPlayer(*quickPages_);
  QObject::connect(quickPages_.get(), &QuickPagesWindow::frameShown, playPreview_.get(),
                   &PlayPreviewWindow::ShowPlayFile);
}

// MIDI and OSC play the pages and move the sliders as a hand would.
void DesktopProgram::CreateControlMappingWindow() {
  // The console needs both the quick pages and the quick player, so it comes after both, and the
  // mapping window holds the console.
  console_ = std::make_unique<DesktopConsole>(*quickPages_, *quickPlay_);
  controlMapping_ = std::make_unique<ControlMappingWindow>(*session_, *console_);
  Register("control_mapping_window", controlMapping_.get());
  main_->AddWindowButton(kControlMappingCaption, [this] { OpenWindow(*controlMapping_); });
}

// Its menu opens what the main window opens, once those windows exist.
void DesktopProgram::ConnectWindowMenus(WindowMenus& menus) {
  // A main-button request clicks that button on the main window, so it runs the same opener the
  // main window has; these lambdas use the menus as context, so their connections end with the
  // menus.
  QObject::connect(&menus, &WindowMenus::mainButtonRequested, &menus,
                   [this](MainButton button) { main_->button(button)->click(); });
  QObject::connect(&menus, &WindowMenus::mainWindowRequested, &menus,
                   [this] { OpenWindow(*main_); });
  QObject::connect(&menus, &WindowMenus::detectDeviceRequested, main_.get(),
                   &MainWindow::DetectDevice);
  QObject::connect(&menus, &WindowMenus::exitRequested, main_.get(), &QWidget::close);
  // About opens the about box itself; the lambda runs only when the menu asks, after all windows
  // exist.
  QObject::connect(&menus, &WindowMenus::aboutRequested, &menus, [this] { OpenWindow(*about_); });
}

template <class Player>
void DesktopProgram::ConnectPlayer(Player& player) {
  // Each player opens the play settings for its file and mirrors every frame shown there: first
  // the file name and point count, then the preview picture.
  QObject::connect(&player, &Player::playSettingsRequested, playSettings_.get(),
                   &PlaySettingsWindow::OpenFor);
  QObject::connect(&player, &Player::frameShown, playSettings_.get(),
                   [this](const QString& file, int pointCount, const QImage& picture) {
                     playSettings_->ShowPlayFile(file, pointCount);
                     playSettings_->ShowPreview(picture);
                   });
}

template <class Editor>
void DesktopProgram::ConnectRender(Editor& editor) {
  // The saved file is rendered with the editor as parent; the editor is also the connection's
  // context, so the connection ends with the editor that the lambda captures by reference.
  QObject::connect(&editor, &Editor::renderRequested, &editor,
                   [this, &editor](const std::filesystem::path& file) {
                     RenderSavedFile(&editor, session_->workspace(), session_->settings(), file);
                   });
}

void DesktopProgram::CreateLaserViewWindows() {
  // Laser view windows exist only with a simulated driver.
  if (!laserViews_)
    return;
  for (int n = 0; n < laserViews_->size(); ++n) {
    const std::string device = DisplayName(n);
    laserViewWindows_.push_back(
        std::make_unique<LaserViewWindow>(laserViews_->View(n), QString::fromStdString(device)));
    // One window per view, registered as laser_view_usb_0, laser_view_usb_1 and so on.
    Register("laser_view_usb_" + std::to_string(n), laserViewWindows_.back().get());
  }
}

}  // namespace ravix
