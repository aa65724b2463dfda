/*
 * Builds the text window over a RollingTextModel: a text box, a font chooser, factor sliders,
 * check boxes and rolling parameters, each writing straight into the model. Edits to the text or a
 * factor go through Changed, which previews again only while "Auto preview" is ticked, and
 * ShowFrame puts the result in the preview picture. Play makes the window the play settings owner,
 * starts the rolling text through the session's host and, on success, emits textPlayStarted. The
 * constructor loads the saved values before the controls are built and registers a settings
 * writer. The destructor stops the play and clears this owner's target.
 */
#include "live/ui/text_play_window.hpp"

#include <QAction>
#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSlider>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/ui/preview_picture.hpp"
#include "core/ui/push_buttons.hpp"
#include "core/ui/qpainter_canvas.hpp"
#include "live/quick_preview_frame.hpp"
#include "output/ui/play_toolbar.hpp"

namespace ravix {
namespace {

// Side of the square preview image in pixels; the QImage and the CanvasPicture in RunPreview both
// use it, so each drawn frame matches the preview's size.
constexpr int kPictureSize = 256;

// Splits on '\n' only and keeps empty parts, so "ab\n\ncd" gives {"ab", "", "cd"}, a trailing
// newline adds an empty last line, and empty text gives one empty line.
std::vector<std::string> Lines(const QString& text) {
  std::vector<std::string> lines;
  for (const QString& line : text.split('\n'))
    lines.push_back(line.toStdString());
  return lines;
}

}  // namespace

TextPlayWindow::TextPlayWindow(DesktopSession& session, FontOpener openFont, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      model_(std::make_unique<RollingTextModel>(std::move(openFont))),
      toolbar_(new PlayToolbar(this)),
      preview_(kPictureSize, kPictureSize, QImage::Format_RGB32) {
  setWindowTitle(kTextPlayCaption);
  // The preview shows black until the first frame is drawn.
  preview_.fill(Qt::black);
  model_->TakeLargeSize(session_.live());
  // Must come before BuildText, which reads model_->Values() for every slider's starting position.
  model_->SetValues(ReadTextWindowSettings(session_.settings()));
  addToolBar(toolbar_);
  ConnectPlayToggles(*toolbar_, session_.playSettings());
  connect(toolbar_->playAction(), &QAction::triggered, this, &TextPlayWindow::Play);
  connect(toolbar_->AddSettingsAction(), &QAction::triggered, this,
          [this] { emit playSettingsRequested(kOwnerTextPlay); });

  auto* central = new QWidget(this);
  auto* columns = new QHBoxLayout(central);
  columns->addWidget(BuildText(), 1);
  columns->addWidget(BuildPreview());
  setCentralWidget(central);
  statusBar()->showMessage(" ");

  // Lets the play settings window start this window's Play through the toolbar; the destructor
  // clears the target again with an empty one.
  session_.playSettings().Targets().Set(kOwnerTextPlay,
                                        ToolbarOwnerTarget(*toolbar_, [this] { Play(); }));
  // The settings writer is kept by the session and can be called after this window is destroyed;
  // the QPointer then reads null, so nothing is written instead of touching a dead model.
  const QPointer<TextPlayWindow> self(this);
  session_.AddSettingsWriter([self](SettingsFile& settings) {
    if (self)
      WriteTextWindowSettings(settings, self->model_->Values());
  });
}

TextPlayWindow::~TextPlayWindow() {
  // The play stops before the target is cleared, while the play settings still point at this
  // owner.
  StopPlay(session_.live().control);
  session_.playSettings().Targets().Set(kOwnerTextPlay, {});
}

QWidget* TextPlayWindow::BuildText() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);

  text_ = new QPlainTextEdit(kInitialText, box);
  text_->setObjectName("text");
  text_->setFixedHeight(110);
  layout->addWidget(text_);
  connect(text_, &QPlainTextEdit::textChanged, this, [this] {
    // Each edit replaces all of the model's lines with a fresh split of the whole text.
    model_->text.lines = Lines(text_->toPlainText());
    Changed();
  });

  auto* font = new QHBoxLayout;
  AddButton(*font, box, "Font", nullptr, [this] { ChooseFont(); });
  fontName_ = new QLabel(QString::fromStdString(model_->text.fontFamily), box);
  font->addWidget(fontName_, 1);
  layout->addLayout(font);

  auto* factors = new QGridLayout;
  TextOutlineOptions& options = model_->text.options;
  // The values are read once, for the starting positions only; the later slider callbacks write
  // into `options`, the model's live text options, rather than into this copy.
  const TextWindowValues values = model_->Values();
  // A character factor, with the character box size it gives beside it.
  const auto addFactor = [&](const char* caption, const char* sizeCaption, std::int32_t initial,
                             void (RollingTextModel::*set)(std::int32_t)) {
    auto* size = new QLabel(box);
    size->setNum(RollingTextModel::CharacterSize(initial));
    AddSlider(*factors, caption, kCharacterFactorRange, initial, [this, size, set](int v) {
      ((*model_).*set)(v);
      size->setNum(RollingTextModel::CharacterSize(v));
      Changed();
    });
    // AddSlider has just appended a row, so the last row is the one to extend.
    const int row = factors->rowCount() - 1;
    factors->addWidget(new QLabel(sizeCaption, box), row, 3);
    factors->addWidget(size, row, 4);
  };
  addFactor("Charactor width  factor", "Charactor width", values.widthFactor,
            &RollingTextModel::SetWidthFactor);
  addFactor("Charactor height factor", "Charactor heigh", values.heightFactor,
            &RollingTextModel::SetHeightFactor);
  AddSlider(*factors, "Width interval factor", kIntervalFactorRange, values.widthInterval,
            [this, &options](int v) {
              options.widthInterval = v;
              Changed();
            });
  AddSlider(*factors, "Heigh interval factor", kIntervalFactorRange, values.heightInterval,
            [this, &options](int v) {
              options.heightInterval = v;
              Changed();
            });
  AddSlider(*factors, "Fine/ Coarse  factor", kFineFactorRange, values.fine,
            [this, &options](int v) {
              options.fine = v;
              Changed();
            });
  layout->addLayout(factors);

  auto* checks = new QHBoxLayout;
  auto* largeSize = new QCheckBox("Large size", box);
  largeSize->setObjectName("Large size");
  largeSize->setChecked(options.largeSize);
  connect(largeSize, &QCheckBox::toggled, this, [this](bool on) {
    // The large size setting goes through the model together with the session's live state rather
    // than being written as a plain field.
    model_->SetLargeSize(session_.live(), on);
    Changed();
  });
  auto* autoPreview = new QCheckBox("Auto preview", box);
  autoPreview->setObjectName("Auto preview");
  autoPreview->setChecked(model_->text.autoPreview);
  connect(autoPreview, &QCheckBox::toggled, this,
          [this](bool on) { model_->text.autoPreview = on; });
  checks->addWidget(largeSize);
  checks->addWidget(autoPreview);
  checks->addStretch();
  layout->addLayout(checks);

  auto* rolling = new QGroupBox(box);
  auto* rollingGrid = new QGridLayout(rolling);
  // The rolling sliders and "Vertical roll" change only rolling parameters and do not call
  // Changed, so the preview is not redrawn for them.
  AddSlider(*rollingGrid, "Rolling step", kRollStepRange, values.rollStep,
            [this](int v) { model_->SetRollStep(v); });
  AddSlider(*rollingGrid, "Stay time", kStayTimeRange, values.stayTime,
            [this](int v) { model_->SetStayTime(v); });
  AddSlider(*rollingGrid, "Rows or columns", kWindowCountRange, values.windowCount,
            [this](int v) { model_->SetWindowCount(v); });
  auto* vertical = new QCheckBox("Vertical roll", rolling);
  vertical->setObjectName("Vertical roll");
  // rowCount() is one past the last slider row, so the check box goes on a new row under the
  // sliders, in the slider column.
  rollingGrid->addWidget(vertical, rollingGrid->rowCount(), 1);
  connect(vertical, &QCheckBox::toggled, this, [this](bool on) { model_->verticalRoll = on; });
  layout->addWidget(rolling);
  layout->addStretch();
  return box;
}

QWidget* TextPlayWindow::BuildPreview() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  const PreviewPicture picture = AddPreviewPicture(*layout, box, preview_, "PointCount");
  picture_ = picture.picture;
  pointCount_ = picture.pointCount;

  AddButton(*layout, box, "Preview", nullptr, [this] { RunPreview(); });
  layout->addStretch();
  AddButton(*layout, box, "&OK", "&OK", [this] { AddToDrawing(); });
  AddButton(*layout, box, "&Cancel", nullptr, [this] {
    close();
    emit editorChanged();
  });
  return box;
}

void TextPlayWindow::AddSlider(QGridLayout& grid, const char* caption,
                               const TextControlRange& range, std::int32_t initial,
                               const std::function<void(int)>& moved) {
  // An empty QGridLayout still reports one row, so without the count check the first slider would
  // land in row 1; with it the first row is 0, and once a row exists rowCount() gives the next
  // free one.
  const int row = grid.count() == 0 ? 0 : grid.rowCount();
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setObjectName(caption);
  slider->setRange(range.minimum, range.maximum);
  slider->setValue(initial);
  slider->setMinimumWidth(160);
  auto* value = new QLabel;
  value->setNum(initial);
  value->setMinimumWidth(24);
  grid.addWidget(new QLabel(caption), row, 0);
  grid.addWidget(slider, row, 1);
  grid.addWidget(value, row, 2);
  // The value label is updated before `moved` runs, so it shows the new value even while the model
  // callback is working.
  connect(slider, &QSlider::valueChanged, this, [this, value, moved](int v) {
    value->setNum(v);
    moved(v);
  });
}

void TextPlayWindow::UseQuickPlayer(std::shared_ptr<QuickPlayChannel> channel) {
  model_->quick = std::move(channel);
}

void TextPlayWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Covers the window's first show, when no control has changed yet.
  Changed();
}

void TextPlayWindow::UsePictureEditor(PictureEditor& editor, PictureDocument& document) {
  editor_ = &editor;
  document_ = &document;
}

void TextPlayWindow::AddToDrawing() {
  // Without an editor and document from UsePictureEditor, "&OK" only closes the window and emits
  // editorChanged.
  if (editor_ && document_) {
    if (const Status added = model_->text.Ok(*editor_, *document_); !added) {
      statusBar()->showMessage(QString::fromStdString(added.error()));
      return;  // the font did not open: the window stays with the reason
    }
  }
  close();
  emit editorChanged();
}

void TextPlayWindow::Changed() {
  if (model_->text.autoPreview)
    RunPreview();
}

void TextPlayWindow::RunPreview() {
  // A failed preview only reports its error; the frame below is still drawn from whatever text
  // objects the model holds.
  const Status previewed = model_->text.Preview(model_->text.options.colour);
  if (!previewed)
    statusBar()->showMessage(QString::fromStdString(previewed.error()));
  ShowFrame(static_cast<int>(model_->text.pointCount()),
            CanvasPicture(kPictureSize, [&](Canvas& canvas) {
              DrawQuickPreview(canvas, model_->text.textObjects());
            }));
}

void TextPlayWindow::ChooseFont() {
  bool chosen = false;
  // The dialog opens on the model's current family. A cancelled dialog leaves the font unchanged,
  // and a chosen font does not call Changed, so the preview waits for the next edit.
  const QFont font =
      QFontDialog::getFont(&chosen, QFont(QString::fromStdString(model_->text.fontFamily)), this);
  if (!chosen)
    return;
  model_->text.fontFamily = font.family().toStdString();
  fontName_->setText(font.family());
}

void TextPlayWindow::Play() {
  // The owner is set first, so the play settings window addresses this window during and after the
  // play.
  session_.playSettings().SetOwner(kOwnerTextPlay);
  std::string startText;
  // The callback only records the start text; it is emitted only when the play started.
  const Status started = model_->Play(session_.host(), session_.live(), toolbar_->Buttons(),
                                      [&](const std::string& text) { startText = text; });
  if (!started) {
    statusBar()->showMessage(QString::fromStdString(started.error()));
    return;
  }
  emit textPlayStarted(QString::fromStdString(startText));
}

void TextPlayWindow::ShowFrame(int pointCount, const QImage& picture) {
  // Keeping the picture lets previewImage() return the last frame shown, whether from RunPreview
  // or from the quick player.
  preview_ = picture;
  picture_->setPixmap(QPixmap::fromImage(preview_));
  pointCount_->setNum(pointCount);
}

}  // namespace ravix
