#pragma once

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QString>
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

}  // namespace ravix::testing
