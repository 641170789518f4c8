// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/uisupport/ShownSession.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "platform/PictureBox.h"

namespace kstv::test {

// main and p refer into editor, so editor must stay declared before them.
ShownSession::ShownSession(std::vector<std::string> windows) : windows_(std::move(windows)) {
  main.show();
  for (const std::string& name : windows_) {
    main.OpenWindow(name);
    // Waits for each window to be exposed, as until then it has painted nothing that Shown could
    // grab.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(main.ExistingWindow(name))) << name;
  }
}

// The message is built only when the check fails, so front() is not reached on an empty list.
ShownSession::~ShownSession() { EXPECT_TRUE(editor.Failures.empty()) << editor.Failures.front(); }

// A copy, so it stays as it was while later edits change the image.
std::vector<uint8_t> ShownSession::Bytes() const {
  return {p.RomImage.Bytes().begin(), p.RomImage.Bytes().end()};
}

// Compares over the length of before, which must not exceed the image's. Before 1, 2, 3 and now 1,
// 9, 3 gives {1: 9}.
std::map<FileOffset, uint8_t> ShownSession::Changes(const std::vector<uint8_t>& before) const {
  std::map<FileOffset, uint8_t> changes;
  for (size_t k = 0; k < before.size(); ++k)
    if (before[k] != p.RomImage.Bytes()[k])
      changes[static_cast<FileOffset>(k)] = p.RomImage.Bytes()[k];
  return changes;
}

ShownPictures ShownSession::Shown() {
  QCoreApplication::processEvents();
  ShownPictures shown;
  for (const std::string& name : windows_) {
    QWidget* window = main.ExistingWindow(name);
    // Nested pictures are found too. Two of the same object name in one window would share a key,
    // the later replacing the earlier.
    for (auto* picture : window->findChildren<platform::PictureBox*>()) {
      const QPoint at = picture->mapTo(window, QPoint(0, 0));
      shown[name + "." + picture->objectName().toStdString()] =
          window->screen()
              ->grabWindow(window->winId(), at.x(), at.y(), picture->width(), picture->height())
              .toImage();
    }
  }
  return shown;
}

std::string ShownSession::UndoName() const {
  const HistoryStep* step = p.RomImage.History().UndoStep();
  return step ? step->Name : "";
}

void ShownSession::ExpectUndoAndRedo(QWidget& w, const std::vector<uint8_t>& was,
                                     const ShownPictures& before) {
  // Call this after the edit, with was and before taken ahead of it. The edited state is captured
  // first because the undo takes it away; the final redo leaves the edit in place.
  const std::vector<uint8_t> edited = Bytes();
  const ShownPictures after = Shown();
  QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Bytes(), was) << "undo";
  ExpectSame(Shown(), before, "after undo");
  QTest::keyClick(&w, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Bytes(), edited) << "redo";
  ExpectSame(Shown(), after, "after redo");
}

void ShownSession::ExpectSame(const ShownPictures& now, const ShownPictures& want,
                              const char* when) {
  // Goes by the names in want: a picture missing from now makes at() throw, and one found only in
  // now is not compared.
  for (const auto& [name, image] : want)
    EXPECT_TRUE(now.at(name) == image) << name << " differs " << when;
}

}  // namespace kstv::test
