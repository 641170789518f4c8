// SPDX-License-Identifier: GPL-3.0-or-later
// The Inspector, the overlays and the scale, on the demo data with real events.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Program.h"
#include "platform/PictureBox.h"
#include "shell/KSTV_Main.h"
#include "shell/ViewMenu.h"
#include "shell/ViewSettings.h"
#include "tests/ui/ExportFixture.h"
#include "tests/uisupport/PictureMouse.h"
#include "tests/uisupport/TestEditor.h"
#include "views/PointerFacts.h"
#include "windows/FactsWindow.h"

namespace kstv {
namespace {

using test::PictureMouse;

// The demo editor with every tool window open, its settings in a file of the
// test's own.
struct Editor {
  explicit Editor(const QString& settingsFile = {}) {
    if (!settingsFile.isEmpty())
      demo.Main->UseSettings(std::make_unique<QSettings>(settingsFile, QSettings::IniFormat));
    // Shown, as in the editor: its menu's shortcuts work from every window.
    demo.Main->show();
    for (const char* window : {"TileTable", "TSATable", "SBDSpecial", "EnemEd", "PalChart"})
      demo.Main->OpenWindow(window);
  }
  KSTV_Main& Main() { return *demo.Main; }
  Program& P() { return demo.Prog(); }
  QAction& Action(const char* name) { return *Main().findChild<QAction*>(name); }
  platform::PictureBox& Picture(const char* window, const char* picture) {
    return *Main().ExistingWindow(window)->findChild<platform::PictureBox*>(picture);
  }
  // A shortcut key, typed into window (the active one, as the user types it).
  void Shortcut(const char* window, Qt::Key key) {
    QWidget* w = Main().ExistingWindow(window);
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w, key, Qt::ControlModifier);
  }
  // Ctrl+I, from another window than the main window.
  Inspector& OpenFactsWindow() {
    Shortcut("TSATable", Qt::Key_I);
    Inspector* inspector = Main().View().ExistingInspector();
    if (!inspector) throw std::logic_error("Ctrl+I opened no Inspector");
    return *inspector;
  }
  QString FactsWindowText() { return Main().View().ExistingInspector()->Text(); }
  void Hover(const char* window, const char* picture, QPointF at) {
    PictureMouse(Picture(window, picture)).Hover(at);
  }

  test::DemoEditor demo;
};

// The first group of pattern in the Inspector's text, a hexadecimal number.
int64_t Number(const QString& text, const QString& pattern) {
  const QRegularExpressionMatch m = QRegularExpression(pattern).match(text);
  EXPECT_TRUE(m.hasMatch()) << pattern.toStdString() << "\n" << text.toStdString();
  return m.captured(1).toLongLong(nullptr, 16);
}

// What a hex editor user relies on: the attribute byte the Inspector names for a block gives the
// block its palette, and the X byte it names for an enemy its X.
TEST(FactsWindow, TheOffsetsItNamesHoldTheBlocksPaletteAndTheEnemysX) {
  Editor editor;
  Program& p = editor.P();
  editor.OpenFactsWindow();
  ASSERT_TRUE(editor.Main().View().ExistingInspector()->isVisible());

  // Block 0x21: row 2, column 1 of the TSA Table.
  editor.Hover("TSATable", "tsapic", {20, 35});
  const QString block = editor.FactsWindowText();
  ASSERT_TRUE(block.contains("Block 21")) << block.toStdString();
  const int64_t attributeAt = Number(block, "attribute [0-9A-F]+: .*, byte at 0x([0-9A-F]+)");
  const int palette = static_cast<int>(Number(block, "attribute [0-9A-F]+: palette ([0-9A-F]+)"));
  const int other = (palette + 1) % 4;
  const uint8_t attribute = p.RomImage.At(PosOfOffset(attributeAt), "test");
  p.RomImage.Set(PosOfOffset(attributeAt), static_cast<uint8_t>((attribute & 0xF0) | other),
                 "test");
  editor.Action("View_TSAT").trigger();
  // Every pixel inside the block's cell is drawn in palette `other` (index 4 p + v).
  for (int y = 2 * 16 + 1; y < 3 * 16; ++y)
    for (int x = 16 + 1; x < 2 * 16; ++x)
      ASSERT_EQ(p.SurfTsa.Pixels[static_cast<size_t>(p.SurfTsa.W() * y + x)] / 4, other)
          << x << ", " << y;
  editor.Hover("TSATable", "tsapic", {21, 35});
  EXPECT_EQ(Number(editor.FactsWindowText(), "attribute [0-9A-F]+: palette ([0-9A-F]+)"), other);

  // The first enemy of screen 0 stands at X 0x90, Y 0xD0.
  editor.Hover("EnemEd", "ScreenPic", {144, 208});
  const QString enemy = editor.FactsWindowText();
  ASSERT_TRUE(enemy.contains("Enemy 0 (under the pointer): type 0, X 90, Y D0"))
      << enemy.toStdString();
  const int64_t xAt = Number(enemy, "X at 0x([0-9A-F]+)");
  p.RomImage.Set(PosOfOffset(xAt), 0x40, "test");
  editor.Action("View_EnemEd").trigger();
  auto* list = editor.Main().ExistingWindow("EnemEd")->findChild<QListWidget*>("List1");
  EXPECT_EQ(list->item(0)->text(), "0 @ Y=D0 X=40");
  editor.Hover("EnemEd", "ScreenPic", {64, 208});
  EXPECT_TRUE(editor.FactsWindowText().contains("Enemy 0 (under the pointer): type 0, X 40"));
  EXPECT_TRUE(editor.demo.Failures.empty());
}

TEST(FactsWindow, ReadsOnlyWhileShownAndShowsAReadOutsideTheImageAsText) {
  Editor editor;
  Inspector& inspector = editor.OpenFactsWindow();
  editor.Hover("TileTable", "pic1", {40, 70});
  const QString tile = inspector.Text();
  EXPECT_TRUE(tile.startsWith("Tile Table, pic1, pixel (40, 70)\nTile 42:")) << tile.toStdString();
  inspector.hide();
  editor.Hover("PalChart", "PalChartPic", {100, 40});
  EXPECT_EQ(inspector.Text(), tile);
  inspector.show();
  editor.Hover("PalChart", "PalChartPic", {100, 40});
  EXPECT_TRUE(inspector.Text().contains("NES colour 2A: RGB #")) << inspector.Text().toStdString();
  // Longer and shorter texts in turn: the lines it keeps and replaces add up to
  // the text of the place.
  const PointerPlace places[] = {{PictureId::EnemyScreen, 144, 208},
                                 {PictureId::TsaPalettes, 20, 20},
                                 {PictureId::EnemyScreen, 20, 20},
                                 {PictureId::EnemyPalettes, 31, 3}};
  for (const PointerPlace& place : places) {
    inspector.ShowFactsAt(place);
    EXPECT_EQ(inspector.Text().toStdString(), PointerFactsText(FactsAt(editor.P(), place)));
    EXPECT_EQ(inspector.findChild<QPlainTextEdit*>()->textCursor().position(), 0);
  }

  // The layouts moved past the image's end: the Enemy Editor's own hover
  // reads none of them, the Inspector says where it stopped.
  editor.P().Level.LevelPtr[0][6] = GameImage::Size - 10;
  editor.Hover("EnemEd", "ScreenPic", {100, 100});
  EXPECT_TRUE(inspector.Text().contains("Cannot read further: ")) << inspector.Text().toStdString();
  EXPECT_TRUE(editor.demo.Failures.empty());
}

// What the user does in the session below, as the export tool replays it.
struct Step {
  const char* Window;
  const char* Picture;
  int Buttons;  // 0: a hover; 1: the left button pressed at the first such step, then held
  double X, Y;
};
constexpr Step Session[] = {
    {"TileTable", "pic1", 0, 40, 70},       {"TSATable", "tsapic", 0, 20, 35},
    {"TSATable", "PalPic", 0, 5, 40},       {"SBDSpecial", "ScreenPic", 0, 100, 100},
    {"EnemEd", "TilePic", 0, 50, 50},       {"EnemEd", "PalPic", 0, 40, 10},
    {"PalChart", "PalChartPic", 0, 30, 30}, {"EnemEd", "ScreenPic", 0, 144, 208},
    {"EnemEd", "ScreenPic", 1, 144, 200},   {"EnemEd", "ScreenPic", 1, 120, 192},
};
constexpr std::pair<const char*, const char*> ShownPictures[] = {
    {"TileTable", "pic1"},       {"TSATable", "tsapic"},   {"TSATable", "PalPic"},
    {"SBDSpecial", "ScreenPic"}, {"SBDSpecial", "ObjPic"}, {"EnemEd", "ScreenPic"},
    {"EnemEd", "TilePic"},       {"EnemEd", "PalPic"},     {"PalChart", "PalChartPic"},
};

void Play(Editor& editor) {
  std::unique_ptr<PictureMouse> dragging;
  for (const Step& s : Session) {
    platform::PictureBox& box = editor.Picture(s.Window, s.Picture);
    if (s.Buttons == 0) {
      dragging.reset();
      PictureMouse(box).Hover({s.X, s.Y});
    } else if (!dragging) {
      dragging = std::make_unique<PictureMouse>(box);
      dragging->Press(Qt::LeftButton, {s.X, s.Y});
    } else {
      dragging->Move({s.X, s.Y}, Qt::LeftButton);
    }
  }
}

std::string Script() {
  std::string script;
  for (const char* window : {"TileTable", "TSATable", "SBDSpecial", "EnemEd", "PalChart"})
    script += std::string("open ") + window + "\n";
  bool held = false;
  for (const Step& s : Session) {
    const char* verb = s.Buttons == 0 || held ? "move" : "down";
    held = s.Buttons != 0;
    script += std::string(verb) + " " + s.Window + "." + s.Picture + " " +
              std::to_string(s.Buttons) + " " + std::to_string(s.X) + " " + std::to_string(s.Y) +
              "\n";
  }
  return script;
}

// The persistent image, pixel by pixel (RGB).
std::vector<uint32_t> Rgb(platform::PictureBox& box) {
  const ImageBitmap image = box.PersistentImage();
  std::vector<uint32_t> rgb(image.Bits.begin(), image.Bits.end());
  for (uint32_t& pixel : rgb) pixel &= 0xFFFFFF;
  return rgb;
}
std::vector<uint32_t> Rgb(const QImage& png) {
  const QImage image = png.convertToFormat(QImage::Format_RGB32);
  std::vector<uint32_t> rgb;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) rgb.push_back(image.pixel(x, y) & 0xFFFFFF);
  return rgb;
}

// Overlays and the Inspector change no designed state and no designed
// picture: the same session with both on, with both off and through the export
// tool's show gives the same program state and the same pictures.
TEST(Overlays, OnOrOffTheImagesTheStateAndTheShownPngsAreTheSame) {
  QTemporaryDir dir;
  Editor on(dir.filePath("on.conf")), off(dir.filePath("off.conf"));
  off.Action("View_Overlays").trigger();
  ASSERT_FALSE(off.Main().OverlaysShown());
  on.Action("View_Inspector").trigger();  // two editors: their shortcuts would be ambiguous
  Play(on);
  Play(off);
  EXPECT_TRUE(on.FactsWindowText().contains("Enemy Editor, ScreenPic, pixel (120, 192)"));

  const test::ExportFolder folder;
  const std::string events = (folder.Path() / "events.txt").string();
  std::ofstream(events) << Script();
  for (const auto& [window, picture] : ShownPictures) {
    SCOPED_TRACE(std::string(window) + "." + picture);
    const std::vector<uint32_t> shown = Rgb(on.Picture(window, picture));
    EXPECT_EQ(shown, Rgb(off.Picture(window, picture)));
    const std::string png = (folder.Path() / "shown.png").string();
    const test::ExportRun run =
        folder.Run({"--events", events, "show", std::string(window) + "." + picture, png});
    ASSERT_EQ(run.ExitCode, 0) << run.Err;
    EXPECT_EQ(Rgb(QImage(QString::fromStdString(png))), shown);
  }
  const Program &a = on.P(), &b = off.P();
  EXPECT_EQ(a.RomImage.Bytes().size(), b.RomImage.Bytes().size());
  EXPECT_TRUE(std::ranges::equal(a.RomImage.Bytes(), b.RomImage.Bytes()));
  EXPECT_EQ(a.CurEnemy, b.CurEnemy);
  EXPECT_EQ(std::tuple(a.TsaSelRow, a.TsaSelCol, a.TileSelRow, a.TileSelCol, a.CurScreen),
            std::tuple(b.TsaSelRow, b.TsaSelCol, b.TileSelRow, b.TileSelCol, b.CurScreen));
}

// The widget paints the overlays over the image; Ctrl+G takes them away and
// the settings keep that for the next start.
TEST(Overlays, ArePaintedOverTheImageAndTheSwitchIsKept) {
  QTemporaryDir dir;
  const QString settings = dir.filePath("kestrova.conf");
  Editor editor(settings);
  platform::PictureBox& tsa = editor.Picture("TSATable", "tsapic");
  PictureMouse(tsa).Hover({20, 35});  // block 0x21's cell: x 16..31, y 32..47
  ASSERT_EQ(tsa.HoverCell(), QRect(16, 32, 16, 16));
  const auto inside = [](platform::PictureBox& box, int x, int y) {
    return box.grab().toImage().pixel(x + PictureBorder, y + PictureBorder) & 0xFFFFFF;
  };
  const auto image = [](platform::PictureBox& box, int x, int y) {
    return box.PersistentImage().Bits[static_cast<size_t>(y * box.InsideWidth() + x)] & 0xFFFFFF;
  };
  EXPECT_EQ(inside(tsa, 16, 32), 0xFFFF00u);
  EXPECT_EQ(inside(tsa, 31, 40), 0xFFFF00u);
  EXPECT_EQ(inside(tsa, 24, 40), image(tsa, 24, 40));

  // The selected enemy's outline: one pixel outside its pieces' box.
  platform::PictureBox& screen = editor.Picture("EnemEd", "ScreenPic");
  PictureMouse(screen).Hover({144, 208});
  const QImage shot = screen.grab().toImage();
  int outlined = 0;
  for (int x = 0; x < screen.InsideWidth(); ++x)
    for (int y = 0; y < screen.InsideHeight(); ++y)
      outlined += (shot.pixel(x + PictureBorder, y + PictureBorder) & 0xFFFFFF) == 0x00FFFF;
  EXPECT_GT(outlined, 16);

  editor.Shortcut("EnemEd", Qt::Key_G);
  EXPECT_FALSE(editor.Main().OverlaysShown());
  EXPECT_EQ(inside(tsa, 16, 32), image(tsa, 16, 32));
  EXPECT_EQ(screen.grab().toImage().copy(PictureBorder, PictureBorder, screen.InsideWidth(),
                                         screen.InsideHeight()),
            QImage(reinterpret_cast<const uchar*>(screen.PersistentImage().Bits.data()),
                   screen.InsideWidth(), screen.InsideHeight(), QImage::Format_RGB32));

  Editor next(settings);
  EXPECT_FALSE(next.Action("View_Overlays").isChecked());
  EXPECT_FALSE(next.Picture("EnemEd", "ScreenPic").OverlaysShown());
  next.Action("View_Overlays").trigger();
  EXPECT_TRUE(QSettings(settings, QSettings::IniFormat).value(OverlaysKey).toBool());
}

TEST(Scale, TheMenuOffersThreeWholeScalesForTheNextStartAndKeepsTheChoice) {
  QTemporaryDir dir;
  const QString settings = dir.filePath("kestrova.conf");
  {
    Editor editor(settings);
    auto* menu = editor.Main().findChild<QMenu*>("Menu_Scale");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title(), "Scale (at next start)");
    QStringList captions, checked;
    for (QAction* a : menu->actions()) {
      captions << a->text();
      if (a->isChecked()) checked << a->text();
    }
    EXPECT_EQ(captions, QStringList({"100 %", "200 %", "300 %"}));
    EXPECT_EQ(checked, QStringList({"100 %"}));  // the offscreen screen's own scale
    editor.Action("View_Scale200").trigger();
    EXPECT_TRUE(editor.Action("View_Scale200").isChecked());
    EXPECT_FALSE(editor.Action("View_Scale100").isChecked());
  }
  EXPECT_EQ(StoredScale(QSettings(settings, QSettings::IniFormat)), 200);
  Editor next(settings);
  EXPECT_TRUE(next.Action("View_Scale200").isChecked());

  // Anything else in the settings is no scale.
  QSettings odd(dir.filePath("odd.conf"), QSettings::IniFormat);
  for (const QVariant& value : {QVariant(150), QVariant("2x"), QVariant()}) {
    odd.setValue(ScaleKey, value);
    EXPECT_FALSE(StoredScale(odd)) << value.toString().toStdString();
  }
}

TEST(Scale, AStoredScaleBecomesTheWholeFactorUnlessTheUserGaveOne) {
  struct Case {
    std::optional<int> Percent;
    std::vector<std::string> UserSet;
    Environment Want;
    const char* What;
  };
  const Environment at200{
      {"QT_ENABLE_HIGHDPI_SCALING", "0"}, {"QT_SCALE_FACTOR", "2"}, {"QT_FONT_DPI", "96"}};
  const Case cases[] = {
      {std::nullopt, {}, {}, "nothing stored: the screen's own, rounded"},
      {200, {}, at200, "200 %"},
      {300, {"QT_ENABLE_HIGHDPI_SCALING"}, {at200[0], {"QT_SCALE_FACTOR", "3"}, at200[2]}, "300 %"},
      {100, {"QT_FONT_DPI"}, {at200[0], {"QT_SCALE_FACTOR", "1"}}, "the user's font DPI"},
      {200, {"QT_SCALE_FACTOR"}, {}, "the user's factor"},
      {200, {"QT_SCREEN_SCALE_FACTORS"}, {}, "the user's screen factors"},
  };
  for (const Case& c : cases) {
    const auto userSet = [&c](const char* name) {
      return std::ranges::find(c.UserSet, std::string(name)) != c.UserSet.end();
    };
    EXPECT_EQ(ScaleEnvironment(c.Percent, userSet), c.Want) << c.What;
  }
}

}  // namespace
}  // namespace kstv
