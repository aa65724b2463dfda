#pragma once

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>

namespace ravix::testing {

// The child of `root` named `name`; a test failure when there is none.
template <class Widget = QPushButton>
Widget* FindNamed(const QObject& root, const QString& name) {
  auto* widget = root.findChild<Widget*>(name);
  EXPECT_NE(widget, nullptr) << name.toStdString();
  return widget;
}

// Clicks row `row` of the list box named `list` below `root`.
inline void ClickListRow(const QObject& root, const QString& list, int row,
                         Qt::KeyboardModifiers modifiers = {}) {
  QListWidget* box = FindNamed<QListWidget>(root, list);
  QTest::mouseClick(box->viewport(), Qt::LeftButton, modifiers,
                    box->visualItemRect(box->item(row)).center());
}

// Clicks the button named `name` below `root`.
inline void ClickNamed(const QObject& root, const QString& name) {
  QTest::mouseClick(FindNamed(root, name), Qt::LeftButton);
}

// The texts of the rows of `list`, in order.
inline QStringList ListRows(const QListWidget& list) {
  QStringList rows;
  for (int row = 0; row < list.count(); ++row)
    rows << list.item(row)->text();
  return rows;
}

// Lookups and clicks on a fixture's `window` member, for fixtures that derive
// from WindowDriver<Fixture>; the fixture keeps the window's place among its
// members, and so the order they are destroyed in.
template <class Fixture>
struct WindowDriver {
  template <class Widget = QPushButton>
  Widget* Find(const QString& name) const {
    return FindNamed<Widget>(Root(), name);
  }
  void ClickRow(const QString& list, int row, Qt::KeyboardModifiers modifiers = {}) const {
    ClickListRow(Root(), list, row, modifiers);
  }
  void Click(const QString& button) const { ClickNamed(Root(), button); }

 private:
  const QObject& Root() const { return *static_cast<const Fixture&>(*this).window; }
};

}  // namespace ravix::testing
