// Painting the level with real events on shown windows: each gesture writes
// exactly its bytes as one named step, every open window shows them at once,
// and undo gives back the bytes and what every window had flushed to the
// screen; redo applies them again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <map>
#include <string>
#include <vector>

#include "game/LevelEdits.h"
#include "game/Program.h"
#include "platform/PictureBox.h"
#include "platform/UpDown.h"
#include "tests/uisupport/PictureMouse.h"
#include "tests/uisupport/TestEditor.h"
#include "windows/EnemEd.h"
#include "windows/SBDSpecial.h"
#include "windows/TSATable.h"
#include "windows/TileTable.h"

namespace kstv {
namespace {

using test::PictureMouse;

// What the screen shows of every picture of every open tool window, as each
// window has flushed it (no paint of its own).
using ShownPictures = std::map<std::string, QImage>;

// The demo editor with the Tile Table, TSA Table, SBD Special and Enemy
// Editor opened through their menu items and shown.
struct PaintSession {
  test::DemoEditor editor;
  KSTV_Main& main = *editor.Main;
  Program& p = editor.Prog();
  std::vector<uint8_t> opened;

  PaintSession() {
    main.show();
    for (const char* name : {"TileTable", "TSATable", "SBDSpecial", "EnemEd"}) {
      main.OpenWindow(name);
      EXPECT_TRUE(QTest::qWaitForWindowExposed(main.ExistingWindow(name))) << name;
    }
    opened = Bytes();
  }
  TileTable& Tiles() { return main.TileTableWnd(); }
  TSATable& Tsa() { return main.TSATableWnd(); }
  SBDSpecial& Sbd() { return main.SBDSpecialWnd(); }
  EnemEd& Enemies() { return main.EnemEdWnd(); }

  std::vector<uint8_t> Bytes() const {
    return {p.RomImage.Bytes().begin(), p.RomImage.Bytes().end()};
  }
  // The bytes that differ from `before`: offset -> the byte now.
  std::map<FileOffset, uint8_t> Changes(const std::vector<uint8_t>& before) const {
    std::map<FileOffset, uint8_t> changes;
    for (size_t k = 0; k < before.size(); ++k)
      if (before[k] != p.RomImage.Bytes()[k])
        changes[static_cast<FileOffset>(k)] = p.RomImage.Bytes()[k];
    return changes;
  }
  ShownPictures Shown() {
    ShownPictures shown;
    for (const char* name : {"TileTable", "TSATable", "SBDSpecial", "EnemEd"}) {
      QWidget* window = main.ExistingWindow(name);
      for (auto* picture : window->findChildren<platform::PictureBox*>()) {
        const QPoint at = picture->mapTo(window, QPoint(0, 0));
        shown[std::string(name) + "." + picture->objectName().toStdString()] =
            window->screen()
                ->grabWindow(window->winId(), at.x(), at.y(), picture->width(), picture->height())
                .toImage();
      }
    }
    return shown;
  }
  std::string UndoName() const {
    const HistoryStep* step = p.RomImage.History().UndoStep();
    return step ? step->Name : "";
  }
  void Undo(QWidget& w) { QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier); }
  void Redo(QWidget& w) { QTest::keyClick(&w, Qt::Key_Y, Qt::ControlModifier); }

  // Undo gives back the bytes and the pictures of before; redo those of now.
  void ExpectUndoAndRedo(QWidget& w, const ShownPictures& before) {
    const std::vector<uint8_t> edited = Bytes();
    const ShownPictures after = Shown();
    const std::vector<uint8_t> was = BytesBefore(before);
    Undo(w);
    EXPECT_EQ(Bytes(), was) << "undo";
    ExpectSame(Shown(), before, "after undo");
    Redo(w);
    EXPECT_EQ(Bytes(), edited) << "redo";
    ExpectSame(Shown(), after, "after redo");
  }
  // The bytes when `shown` was taken: the test takes both together.
  std::vector<uint8_t> BytesBefore(const ShownPictures&) const { return bytesAtShown_; }
  ShownPictures TakeBefore() {
    bytesAtShown_ = Bytes();
    return Shown();
  }
  static void ExpectSame(const ShownPictures& now, const ShownPictures& want, const char* when) {
    for (const auto& [name, image] : want)
      EXPECT_TRUE(now.at(name) == image) << name << " differs " << when;
  }
  std::vector<uint8_t> bytesAtShown_;
};

QLineEdit& Box(QWidget& w, const char* name) { return *w.findChild<QLineEdit*>(name); }

void Type(QWidget& w, const char* box, const char* text) {
  QLineEdit& edit = Box(w, box);
  QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&edit, Qt::Key_Backspace);
  QTest::keyClicks(&edit, text);
  QTest::keyClick(&edit, Qt::Key_Return);
}

void Spin(QWidget& w, const char* spinner, bool up) {
  QTest::mouseClick(&w.findChild<platform::UpDown*>(spinner)->Arrow(up), Qt::LeftButton);
}

TEST(ScreenLayout, TypedInText2ItIsTheScreensLayoutOneStepShownEverywhereAndUndone) {
  PaintSession s;
  EnemEd& w = s.Enemies();
  const GameLevel level = LevelOf(s.p);
  ASSERT_GE(level.Value(LevelEntry::LastLayout), 2);
  const FileOffset at = OffsetOfPos(level.Position(LevelEntry::Screens, 0));
  EXPECT_EQ(Box(w, "Text2").text(), "0");
  const ShownPictures before = s.TakeBefore();
  Type(w, "Text2", "2");
  EXPECT_EQ(s.Changes(s.opened), (std::map<FileOffset, uint8_t>{{at, 2}}));
  EXPECT_EQ(s.UndoName(), "Screen 0 Layout");
  EXPECT_EQ(Box(w, "Text2").text(), "2");
  const ShownPictures after = s.Shown();
  EXPECT_FALSE(after.at("EnemEd.ScreenPic") == before.at("EnemEd.ScreenPic"));
  PaintSession::ExpectSame(after, {{"SBDSpecial.ScreenPic", before.at("SBDSpecial.ScreenPic")}},
                           "for a screen's layout");
  s.ExpectUndoAndRedo(w, before);
  EXPECT_TRUE(s.editor.Failures.empty()) << s.editor.Failures.front();
}

TEST(ScreenLayout, UpDown1StepsItWrappingAndRefusedTextPutsItBack) {
  PaintSession s;
  EnemEd& w = s.Enemies();
  const GameLevel level = LevelOf(s.p);
  const auto last = static_cast<uint8_t>(level.Value(LevelEntry::LastLayout));
  const FileOffset at = OffsetOfPos(level.Position(LevelEntry::Screens, 0));
  Spin(w, "UpDown1", false);  // layout 0 down: the level's last
  EXPECT_EQ(s.Changes(s.opened), (std::map<FileOffset, uint8_t>{{at, last}}));
  EXPECT_EQ(Box(w, "Text2").text(), QString::number(last, 16).toUpper());
  Spin(w, "UpDown1", true);
  EXPECT_TRUE(s.Changes(s.opened).empty());
  Spin(w, "UpDown1", true);
  EXPECT_EQ(s.Changes(s.opened), (std::map<FileOffset, uint8_t>{{at, 1}}));
  EXPECT_EQ(s.UndoName(), "Screen 0 Layout");

  const std::vector<uint8_t> stepped = s.Bytes();
  const std::string beyond = QString::number(last + 1, 16).toStdString();
  const std::pair<std::string, std::string> refused[] = {
      {"zz", "\"zz\" is not a hexadecimal byte"},
      {"100", "\"100\" is not a hexadecimal byte"},
      {beyond,
       "beyond the level's layouts 0.." + QString::number(last, 16).toUpper().toStdString()},
  };
  for (const auto& [text, reason] : refused) {
    Type(w, "Text2", text.c_str());
    EXPECT_EQ(Box(w, "Text2").text(), "1") << text;
    EXPECT_TRUE(QToolTip::text().contains(QString::fromStdString(reason)))
        << text << ": " << QToolTip::text().toStdString();
  }
  EXPECT_EQ(s.Bytes(), stepped);
  EXPECT_TRUE(s.editor.Failures.empty()) << s.editor.Failures.front();
}

TEST(ScreenLayout, UpDown2AndText1MoveCurScreenAsTheScrollBarWould) {
  PaintSession s;
  EnemEd& w = s.Enemies();
  auto& scroll = *w.findChild<QScrollBar*>("ScrnScroll");
  const int last = scroll.maximum();
  ASSERT_GE(last, 3);
  Spin(w, "UpDown2", false);  // at screen 0 already
  EXPECT_EQ(s.p.CurScreen, 0);
  Spin(w, "UpDown2", true);
  Spin(w, "UpDown2", true);
  EXPECT_EQ(s.p.CurScreen, 2);
  EXPECT_EQ(scroll.value(), 2);
  EXPECT_EQ(Box(w, "Text1").text(), "2");
  EXPECT_EQ(Box(w, "Text2").text(), QString::number(LevelOf(s.p).ScreenLayout(2), 16).toUpper());
  const ShownPictures two = s.Shown();

  Type(w, "Text1", QString::number(last, 16).toLatin1().constData());
  EXPECT_EQ(s.p.CurScreen, last);
  Spin(w, "UpDown2", true);  // the last screen: no further
  EXPECT_EQ(s.p.CurScreen, last);
  Type(w, "Text1", QString::number(last + 1, 16).toLatin1().constData());
  EXPECT_EQ(s.p.CurScreen, last);
  EXPECT_EQ(Box(w, "Text1").text(), QString::number(last, 16).toUpper());
  EXPECT_TRUE(QToolTip::text().contains("outside the level's screens"))
      << QToolTip::text().toStdString();
  Type(w, "Text1", "2");
  PaintSession::ExpectSame(s.Shown(), two, "back on screen 2");
  EXPECT_EQ(s.Bytes(), s.opened);  // moving between screens is no edit
  EXPECT_TRUE(s.editor.Failures.empty()) << s.editor.Failures.front();
}

}  // namespace
}  // namespace kstv
