/*
 * Drives the effect edit window through its widgets. Sliders, number fields and the colour grid
 * build steps in the step list, OK writes the effect into the workspace's Effect folder, and Edit
 * runs the window modally. The fixture builds a temporary workspace with an Effect folder, shows
 * the window and finds widgets by object name. Message boxes are answered from a zero-delay timer
 * queued before the action, because a modal box blocks the triggering click until it closes.
 */
#include "segments/ui/effect_edit_window.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

#include "core/ui/palette_grid_widget.hpp"
#include "support/temp_folder.hpp"
#include "support/ui/widget_lookup.hpp"

namespace ravix {
namespace {

struct EffectEditWindowFixture : testing::WindowDriver<EffectEditWindowFixture> {
  EffectEditWindowFixture() {
    // OK saves into this folder, and the tests read the saved files back from it.
    std::filesystem::create_directory(root / kEffectFolder);
    window = std::make_unique<EffectEditWindow>(Workspace(root.path()));
    window->show();
  }

  // Replaces the field's text by typing.
  void Retype(const QString& field, const QString& keys) const {
    QLineEdit* edit = Find<QLineEdit>(field);
    edit->setFocus();
    // Selecting everything and pressing Backspace clears the old text with keystrokes, so the keys
    // typed next replace it rather than append to it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, keys);
  }
  // The same, then Enter.
  void Type(const QString& field, const QString& keys) const {
    Retype(field, keys);
    QTest::keyClick(Find<QLineEdit>(field), Qt::Key_Return);
  }
  // Clicks the answer of the message box the next action shows and returns its text.
  void Answer(QMessageBox::StandardButton button, QString& shown) const {
    // The timer runs once the modal box's event loop is going; an ASSERT inside the lambda ends
    // only the lambda, not the test.
    QTimer::singleShot(0, [button, &shown] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      // shown is captured by reference, so the caller's variable must outlive the box.
      shown = box->text();
      box->button(button)->click();
    });
  }

  testing::TempFolder root;
  std::unique_ptr<EffectEditWindow> window;
};

TEST(EffectEditWindow, BarsFieldsAndColourGridMakeStepsInTheList) {
  EffectEditWindowFixture f;
  EXPECT_EQ(f.window->windowTitle(), "Effect Edit");
  // The minimum size must fit a 1366 by 740 screen.
  EXPECT_LE(f.window->minimumSizeHint().width(), 1366);
  EXPECT_LE(f.window->minimumSizeHint().height(), 740);
  auto* tabs = f.Find<QTabWidget>("tabs");
  ASSERT_EQ(tabs->count(), 10);
  EXPECT_EQ(tabs->tabText(7), "Slow_draw");
  EXPECT_EQ(f.Find("add_hb")->text(), "&Add");
  EXPECT_EQ(f.Find("insert_ro")->text(), "Insert");
  EXPECT_EQ(f.Find<QLabel>("colourIndex")->text(), "4");

  tabs->setCurrentIndex(6);
  f.Find<QSlider>("bar_ro_2")->setValue(200);
  EXPECT_EQ(f.Find<QLineEdit>("field_ro_2")->text(), "200");
  EXPECT_EQ(f.Find<QLabel>("number_ro_2")->text(), "200");
  f.Type("field_ro_0", "300");
  // 300 is not accepted, and the field shows 128 again.
  EXPECT_EQ(f.Find<QLineEdit>("field_ro_0")->text(), "128");
  f.Type("field_ro_0", "4x2");
  // Only the digits of 4x2 are kept, so the bar and its number both read 42.
  EXPECT_EQ(f.Find<QSlider>("bar_ro_0")->value(), 42);
  EXPECT_EQ(f.Find<QLabel>("number_ro_0")->text(), "42");
  f.Click("add_ro");

  tabs->setCurrentIndex(7);
  // A click inside the cell in the second column and third row of the grid picks colour 66.
  QTest::mouseClick(f.Find<PaletteGridWidget>("palette"), Qt::LeftButton, {},
                    QPoint(kPaletteCellSize + 5, 2 * kPaletteCellSize + 5));
  EXPECT_EQ(f.Find<QLabel>("colourIndex")->text(), "66");
  // selectNew copies the picked colour into the slow draw bar bar_sd_1.
  f.Click("selectNew");
  EXPECT_EQ(f.Find<QSlider>("bar_sd_1")->value(), 66);
  f.Click("add_sd");

  QListWidget* steps = f.Find<QListWidget>("stepList");
  // With row 1 current, Insert puts the new hb step before it, and the selection moves with the
  // slow draw step to row 2.
  steps->setCurrentRow(1);
  tabs->setCurrentIndex(0);
  f.Click("insert_hb");
  EXPECT_EQ(testing::ListRows(*steps),
            (QStringList{"ro:42,128,200(rotate)", "hb:128(horizontal move)",
                         "sd:128,66,128(slow draw)"}));
  EXPECT_EQ(steps->currentRow(), 2);
  // up moves the current step one row up, and remove then deletes that step.
  f.Click("up");
  EXPECT_EQ(steps->currentRow(), 1);
  EXPECT_EQ(steps->currentItem()->text(), "sd:128,66,128(slow draw)");
  f.Click("remove");
  EXPECT_EQ(testing::ListRows(*steps),
            (QStringList{"ro:42,128,200(rotate)", "hb:128(horizontal move)"}));
}

TEST(EffectEditWindow, OkSavesTheEffectOrAsksFirst) {
  EffectEditWindowFixture f;
  QString shown;
  f.Click("add_hb");
  QLineEdit* name = f.Find<QLineEdit>("fileName");
  // Adding a step fills in the default name MyEffect1.
  EXPECT_EQ(name->text(), "MyEffect1");
  f.Retype("fileName", "");
  // The answer is queued before the click, so the timer is waiting when the empty-name message
  // opens.
  f.Answer(QMessageBox::Ok, shown);
  f.Click("ok");
  EXPECT_EQ(shown, kNoEffectNameMessage);
  // An empty name keeps the window open.
  EXPECT_TRUE(f.window->isVisible());

  f.Retype("fileName", "Wave.ECT");
  f.Click("ok");
  EXPECT_FALSE(f.window->isVisible());
  EXPECT_EQ(f.window->result(), QDialog::Accepted);
  // The name field drops the extension; the file keeps the typed name Wave.ECT, while its
  // EffectName line uses a lower-case .ect.
  EXPECT_EQ(name->text(), "Wave");
  EXPECT_EQ(testing::ReadText(f.root / "Effect/Wave.ECT"), "EffectName=Wave.ect\r\nhb:128\r\n");

  f.window->show();
  f.Click("clear");
  f.Answer(QMessageBox::No, shown);
  f.Retype("fileName", "Wave.ECT");
  f.Click("ok");
  // The file already exists, so OK asks before replacing it; answering No rejects the dialog and
  // leaves the file unchanged even though the list was cleared.
  EXPECT_EQ(shown, kReplaceEffectQuestion);
  EXPECT_EQ(f.window->result(), QDialog::Rejected);
  EXPECT_EQ(testing::ReadText(f.root / "Effect/Wave.ECT"), "EffectName=Wave.ect\r\nhb:128\r\n");
}

TEST(EffectEditWindow, EditRunsModallyAndKeepsItsContent) {
  EffectEditWindowFixture f;
  f.window->hide();
  // The list is filled while the window is hidden; zz:1 is not a known step and is shown as zz.
  f.window->model().FillList(std::vector<EffectStep>{"sd:1,2,3", "zz:1"},
                             DisplayTextSet::kEffectFile);
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(testing::ListRows(*f.Find<QListWidget>("stepList")),
              (QStringList{"sd:1,2,3(Slow draw)", "zz"}));
    f.Click("cancel");
  });
  // Cancel makes Edit return false; OK makes it return true and save under the default name.
  EXPECT_FALSE(f.window->Edit());
  QTimer::singleShot(0, [&] { f.Click("ok"); });
  EXPECT_TRUE(f.window->Edit());
  // The unknown step comes back as an empty step and is written as an empty line.
  EXPECT_EQ(f.window->model().Steps(), (std::vector<EffectStep>{"sd:1,2,3", ""}));
  EXPECT_EQ(testing::ReadText(f.root / "Effect/MyEffect1.ect"),
            "EffectName=MyEffect1.ect\r\nsd:1,2,3\r\n\r\n");
}

}  // namespace
}  // namespace ravix
