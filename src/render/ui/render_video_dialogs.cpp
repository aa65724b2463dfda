/*
 * Runs the "Render video" flow on the UI thread. A file dialog picks the material, and
 * RenderSavedFile checks that it is a saved file of a renderable kind. AskVideoOutput then picks
 * the output name, and looping material also needs a number of seconds. RenderWithProgress starts
 * a BackgroundRender and runs a nested event loop with a polling timer: the timer passes on cancel
 * clicks, updates the bar and quits once the render is done. Failures, endless material and
 * warnings are then gathered into one message box.
 */
#include "render/ui/render_video_dialogs.hpp"

#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <string>

#include "core/ui/file_names.hpp"
#include "render/background_render.hpp"
#include "render/render_session.hpp"

namespace ravix {
namespace {

// The timer checks cancel, progress and completion this often, so a cancel click reaches the
// render within about one period.
constexpr int kProgressPollMs = 100;
// The upper bound of the seconds dialog for looping material: one hour.
constexpr int kLongestLoopSeconds = 3600;

// One text per line, in the order given.
QString Joined(const std::vector<std::string>& lines) {
  QStringList texts;
  for (const std::string& line : lines)
    texts << QString::fromStdString(line);
  return texts.join('\n');
}

}  // namespace

std::optional<std::filesystem::path> AskVideoOutput(QWidget* parent, const Workspace& workspace) {
  const QString chosen = QFileDialog::getSaveFileName(parent, kRenderVideoCaption,
                                                      PathToQString(workspace.RootFolder()),
                                                      "Videos (*.mp4 *.webm *.gif)");
  if (chosen.isEmpty())
    return std::nullopt;
  std::filesystem::path out = PathFromQString(chosen);
  const std::optional<VideoContainer> container = VideoContainerOf(out.string());
  // A name without a known video extension gets .mp4 appended: "clip" becomes "clip.mp4" and
  // "clip.mov" becomes "clip.mov.mp4".
  if (!container || *container == VideoContainer::PngFolder)
    out += ".mp4";
  return out;
}

void RenderChosenMaterial(QWidget* parent, const Workspace& workspace,
                          const SettingsFile& settings) {
  const QString chosen = QFileDialog::getOpenFileName(parent, kRenderVideoCaption,
                                                      PathToQString(workspace.RootFolder()),
                                                      "Material (*.ddr *.ild *.ilf *.sec *.seq)");
  if (!chosen.isEmpty())
    RenderSavedFile(parent, workspace, settings, PathFromQString(chosen));
}

void RenderSavedFile(QWidget* parent, const Workspace& workspace, const SettingsFile& settings,
                     const std::filesystem::path& material) {
  // The check is false both for a path that does not exist and for a folder, so unsaved material
  // stops here before any other dialog.
  if (!std::filesystem::is_regular_file(material)) {
    QMessageBox::warning(parent, kRenderVideoCaption, "Save it first: only a saved file renders");
    return;
  }
  // Null for a file kind with no renderer. Its loops flag decides below whether a length must be
  // asked for.
  const RenderMaterial* kind = RenderMaterialOf(material);
  if (!kind) {
    QMessageBox::warning(parent, kRenderVideoCaption,
                         "Cannot render " + PathToQString(material.filename()));
    return;
  }
  const std::optional<std::filesystem::path> out = AskVideoOutput(parent, workspace);
  if (!out)
    return;
  RenderJob job;
  job.file = material;
  job.settings = settings;
  job.request.out = out->string();
  // Looping material has no end of its own, so the length comes from the user: 1 to 3600 seconds,
  // starting at kDefaultLoopSeconds. Cancelling this input abandons the whole render.
  if (kind->loops) {
    bool ok = false;
    const int seconds = QInputDialog::getInt(
        parent, kRenderVideoCaption, "This material loops. Seconds to render:", kDefaultLoopSeconds,
        1, kLongestLoopSeconds, 1, &ok);
    if (!ok)
      return;
    job.seconds = seconds;
  }
  RenderWithProgress(parent, workspace, std::move(job));
}

void RenderWithProgress(QWidget* parent, const Workspace& workspace, RenderJob job) {
  const QString name = PathToQString(job.file.filename());
  // A range of 0 to 0 shows a busy indicator until the poll first learns a frame count and sets
  // the maximum.
  QProgressDialog dialog("Rendering " + name + "...", "Cancel", 0, 0, parent);
  dialog.setWindowTitle(kRenderVideoCaption);
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setMinimumDuration(0);
  // Auto reset and auto close are off, so reaching the last frame does not hide the dialog while
  // the render is still finishing. The dialog is closed explicitly after the loop.
  dialog.setAutoReset(false);
  dialog.setAutoClose(false);
  dialog.show();

  BackgroundRender render(workspace, std::move(job));
  QEventLoop loop;
  QTimer poll;
  // The nested loop keeps the dialog painting and clickable while this function waits. Each tick
  // runs this check.
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (dialog.wasCanceled())
      render.Cancel();
    if (render.count() > 0) {
      dialog.setMaximum(static_cast<int>(render.count()));
      dialog.setValue(static_cast<int>(render.written()));
    }
    if (render.Done())
      loop.quit();
  });
  poll.start(kProgressPollMs);
  // Returns only once a tick sees Done; the window-modal dialog keeps input away from the parent
  // meanwhile.
  loop.exec();
  dialog.close();

  QStringList problems;
  const RenderResult& result = render.result();
  // Only a failure, endless material and warnings add text; any other end of the render shows no
  // message.
  if (result.end == RenderEnd::kFailed)
    problems << QString::fromStdString(result.error);
  if (result.end == RenderEnd::kEndless)
    problems << name + " does not end: it cannot be rendered for its own length";
  if (const auto warnings = render.warnings(); !warnings.empty())
    problems << Joined(warnings);
  if (!problems.isEmpty())
    QMessageBox::warning(parent, kRenderVideoCaption, problems.join('\n'));
}

}  // namespace ravix
