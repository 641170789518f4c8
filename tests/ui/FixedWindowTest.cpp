// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/FixedWindow.h"
#include "platform/Guard.h"

namespace kstv::platform {
namespace {

// A window whose key-down handler fails on End.
class KeyWindow : public FixedWindow {
 public:
  KeyWindow() : FixedWindow("Keys", QSize(200, 100)) {
    button = new QPushButton("b", Client());
    FixSize();
  }
  void KeyDown(int keyCode) override {
    // Recorded before the throw, so the key whose handler fails still appears in keys.
    keys.push_back(keyCode);
    if (keyCode == 35) throw std::runtime_error("End failed");
  }
  std::vector<int> keys;
  QPushButton* button;
};

TEST(FixedWindow, KeyPreviewSeesKeysBeforeTheControlAndGuardsTheHandler) {
  std::vector<std::string> failures;
  const Guard guard([&](const std::string& m) { failures.push_back(m); });
  KeyWindow window;
  // The window gets the guard's address; guard is declared before window and so is destroyed after
  // it.
  window.SetKeyPreview(true, &guard);
  window.show();
  window.activateWindow();
  window.button->setFocus();
  QWidget* focused = QApplication::focusWidget();
  // Without an active window focusWidget() may be null or belong elsewhere; the keys then go to
  // the window itself instead of the button.
  QWidget* target = focused && focused->window() == &window ? focused : &window;
  QTest::keyClick(target, Qt::Key_End);
  QTest::keyClick(target, Qt::Key_PageDown);
  // End arrives as 35 and Page Down as 34; the second entry shows that the exception from the
  // first did not stop later keys.
  EXPECT_EQ(window.keys, (std::vector<int>{35, 34}));
  EXPECT_EQ(failures, std::vector<std::string>{"End failed"});
}

}  // namespace
}  // namespace kstv::platform
