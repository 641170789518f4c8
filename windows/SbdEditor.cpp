// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/SbdEditor.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <array>

#include "game/LevelEdits.h"
#include "game/Program.h"
#include "platform/Fonts.h"
#include "platform/Guard.h"
#include "platform/PaintBatch.h"
#include "platform/PictureBox.h"
#include "platform/WrappedButton.h"
#include "render/Cells.h"
#include "views/BlockDrawing.h"
#include "views/SbdView.h"
#include "windows/HoverFacts.h"
#include "windows/WindowHost.h"

namespace kstv {

namespace {

constexpr PictureDesign ScreenPicDesign{3920, 3930};
constexpr PictureDesign ObjPicDesign{3940, 3930};
constexpr PictureDesign ObjBrowsePicDesign{PictureDesign::TwipsOf(521),
                                           PictureDesign::TwipsOf(145)};

constexpr int LastLayout = 255;  // layout numbers are 8 bits wide
constexpr int LeftButton = 1, RightButton = 2;
constexpr int CtrlKey = 2, AltKey = 4;

// Buttons without handlers.
struct ButtonDesign {
  const char* Name;
  const char* Caption;
  QRect Geometry;
};
const std::array<ButtonDesign, 4> Buttons{{
    {"Command1", "View Blocks..", QRect(368, 280, 121, 25)},
    {"Command2", "Import Base BG", QRect(280, 16, 65, 41)},
    {"Command3", "Convert to normal data!", QRect(496, 280, 121, 25)},
    {"Command4", "Fill Base BG With Current Block", QRect(280, 64, 65, 65)},
}};

// Menus whose items have no handlers.
struct MenuDesign {
  const char* Name;
  const char* Caption;
  std::array<std::pair<const char*, const char*>, 4> Items;
};
const std::array<MenuDesign, 2> Menus{{
    {"Menu_Obj",
     "Object Data",
     {{{"Menu_ObjNew", "New"},
       {"Menu_ObjOpen", "Open"},
       {"Menu_ObjSave", "Save"},
       {"Menu_ObjSaveAS", "Save AS.."}}}},
    {"Menu_Scr",
     "Screen Data",
     {{{"Menu_ScrNew", "New"},
       {"Menu_ScrOpen", "Open"},
       {"Menu_ScrSave", "Save"},
       {"Menu_ScrSaveAS", "Save AS.."}}}},
}};

// The parent widget owns the picture, so the pointer returned is for use only and must not be
// deleted.
platform::PictureBox* NewPicture(PictureDesign design, const char* name, QPoint at,
                                 QWidget* parent) {
  auto* picture = new platform::PictureBox(design, parent);
  picture->setObjectName(name);
  picture->move(at);
  return picture;
}

// A scroll bar moving by 1 in either step, within 0..maximum.
QScrollBar* NewScrollBar(Qt::Orientation orientation, const char* name, QRect geometry, int maximum,
                         QWidget* parent) {
  auto* bar = new QScrollBar(orientation, parent);
  bar->setObjectName(name);
  bar->setGeometry(geometry);
  bar->setRange(0, maximum);
  bar->setSingleStep(1);
  bar->setPageStep(1);
  bar->setTracking(false);  // the change event comes when the thumb is let go
  return bar;
}

}  // namespace

SBDSpecial::SBDSpecial(Program& program, WindowHost& host)
    : SurfaceWindow("SBD (Structure/Screen) Special Editor", QSize(625, 465)),
      host_(host),
      program_(program),
      drag_(program.RomImage.History()) {
  setObjectName("SBDSpecial");
  BuildControls(host);
  BuildMenus();
  FixSize();
  CreateSurfaces(program_);
  // The layout shown stays: an undo of a paint shows the layout it painted.
  RedrawOnChanges(program_, host,
                  {LevelEntry::BlockTiles, LevelEntry::BlockAttributes, LevelEntry::Structures,
                   LevelEntry::Layouts},
                  [this] {
                    DrawSbdScreen();
                    DrawBrowser();
                  });
}

void SBDSpecial::BuildControls(WindowHost& host) {
  QWidget* client = Client();
  screenPic_ = NewPicture(ScreenPicDesign, "ScreenPic", QPoint(8, 8), client);
  objPic_ = NewPicture(ObjPicDesign, "ObjPic", QPoint(352, 8), client);
  objBrowsePic_ = NewPicture(ObjBrowsePicDesign, "ObjBrowsePic", QPoint(8, 312), client);
  ShowFactsOnHover(*screenPic_, host, PictureId::SbdScreen, [this] { return int{ScrnNum}; });
  // Layout 0 only, until Update gives the level's range.
  scrnScroll_ = NewScrollBar(Qt::Horizontal, "ScrnScroll", QRect(8, 280, 265, 25), 0, client);
  connect(scrnScroll_, &QScrollBar::valueChanged, this,
          host.Guard().Wrap([this] { ScrnScroll_Change(); }));
  scrnLab_ = new QLabel(client);
  scrnLab_->setObjectName("ScrnLab");
  scrnLab_->setGeometry(280, 280, 33, 25);
  scrnLab_->setFont(platform::MsSansSerif(12, true));
  scrnLab_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // One page of 16 structures for each position.
  vScroll1_ =
      NewScrollBar(Qt::Vertical, "VScroll1", QRect(528, 312, 17, 145), BrowserPages - 1, client);
  connect(vScroll1_, &QScrollBar::valueChanged, this,
          host.Guard().Wrap([this] { VScroll1_Change(); }));
  ShowFactsOnHover(*objBrowsePic_, host, PictureId::SbdBrowser,
                   [this] { return vScroll1_->value(); });
  // The designed scroll bar lies over the browser's last column: the browser
  // goes on top, so that all of what it paints shows.
  objBrowsePic_->raise();
  const platform::Guard& guard = host.Guard();
  screenPic_->OnMouseDown =
      guard.Wrap([this](int b, int s, double x, double y) { ScreenPicMouseDown(b, s, x, y); });
  screenPic_->OnMouseMove = guard.WrapRepeating(
      [this](int b, int s, double x, double y) { ScreenPicMouseMove(b, s, x, y); });
  screenPic_->OnMouseUp =
      guard.Wrap([this](int b, int s, double x, double y) { ScreenPicMouseUp(b, s, x, y); });
  objBrowsePic_->OnMouseDown =
      guard.Wrap([this](int b, int s, double x, double y) { ObjBrowsePicMouseDown(b, s, x, y); });
  for (const ButtonDesign& b : Buttons) {
    auto* button = new platform::WrappedButton(b.Caption, client);
    button->setObjectName(b.Name);
    button->setGeometry(b.Geometry);
  }
}

void SBDSpecial::BuildMenus() {
  for (const MenuDesign& m : Menus) {
    QMenu* menu = MenuBar()->addMenu(m.Caption);
    menu->setObjectName(m.Name);
    // The menu owns each action it adds. The object name is set on the action returned, as nothing
    // else here keeps a pointer to it.
    for (const auto& [name, caption] : m.Items) menu->addAction(caption)->setObjectName(name);
  }
}

void SBDSpecial::Update() {
  const platform::PaintBatch batch({objBrowsePic_, screenPic_, objPic_});
  ScrnNum = 0;
  // A maximum beyond the 8-bit layout numbers would name layouts that do not exist.
  const int64_t lastLayout = LevelOf(program_).Value(LevelEntry::LastLayout);
  {
    // The thumb goes back with the layout shown; no change event draws it twice.
    const QSignalBlocker quiet(scrnScroll_);
    scrnScroll_->setRange(0, static_cast<int>(std::clamp<int64_t>(lastLayout, 0, LastLayout)));
    scrnScroll_->setValue(0);
  }
  DrawBrowser();
  DrawSbdScreen();
  ComposeSbdObjects(program_.SurfSbdObj);
  SurfBlit(*objPic_, program_.SurfSbdObj);
}

void SBDSpecial::ScrnScroll_Change() {
  // The clamp keeps the value within 0 to 255 before it is narrowed; 256 would otherwise turn into
  // layout 0.
  ScrnNum = static_cast<uint8_t>(std::clamp(scrnScroll_->value(), 0, LastLayout));
  DrawSbdScreen();
}

void SBDSpecial::DrawSbdScreen() {
  scrnLab_->setText(QString::number(ScrnNum, 16).toUpper());
  ComposeSbdScreen(LevelOf(program_), ScrnNum, program_.SurfSbdScreen);
  SurfBlit(*screenPic_, program_.SurfSbdScreen);
}

void SBDSpecial::DrawBrowser() {
  ComposeSbdBrowser(LevelOf(program_), vScroll1_->value(), program_.SurfSbdBrowse);
  SurfBlit(*objBrowsePic_, program_.SurfSbdBrowse);
  FrameCurrent();
}

void SBDSpecial::FrameCurrent() {
  const int s = program_.CurStructure;
  std::optional<QRect> frame;
  if (BrowserPageOf(s) == vScroll1_->value())
    // The outline goes round the rectangle: onto the square's red lines.
    frame =
        QRect(BrowserSquareX(s) + 1, BrowserSquareY(s) + 1, BrowserSquare - 1, BrowserSquare - 1);
  objBrowsePic_->SetSelectionOutline(frame);
}

void SBDSpecial::VScroll1_Change() { DrawBrowser(); }

void SBDSpecial::MakeCurrent(int structure) {
  program_.CurStructure = structure;
  if (vScroll1_->value() != BrowserPageOf(structure))
    vScroll1_->setValue(BrowserPageOf(structure));  // its change event draws the page
  else
    FrameCurrent();
}

std::optional<ClipPlace> SBDSpecial::ClipTarget() const {
  if (focusWidget() == screenPic_) return ClipPlace{ClipKind::Layout, ScrnNum};
  return ClipPlace{ClipKind::Structure, program_.CurStructure};
}

void SBDSpecial::ScreenPicMouseDown(int button, int, double x, double y) {
  screenPic_->setFocus(Qt::MouseFocusReason);
  const int row = CellOf(y, StructurePixels), col = CellOf(x, StructurePixels);
  const bool inside = row >= 0 && row < LayoutSide && col >= 0 && col < LayoutSide;
  if (button == RightButton && inside) {
    MakeCurrent(LevelOf(program_).LayoutStructures(ScrnNum)[LayoutSide * row + col]);
    return;
  }
  if (button != LeftButton) return;
  // The drag's step, or a new one when the drag has none open.
  const Drag::Handler step = drag_.Step(LayoutStepName(ScrnNum));
  PaintCell(row, col);
}

void SBDSpecial::ScreenPicMouseMove(int button, int, double x, double y) {
  if (button != LeftButton) return;
  // A move with the left button held paints as a press would, into each cell entered.
  const int row = CellOf(y, StructurePixels), col = CellOf(x, StructurePixels);
  if (row == paintedRow_ && col == paintedCol_) return;
  const Drag::Handler step = drag_.Step(LayoutStepName(ScrnNum));
  PaintCell(row, col);
}

void SBDSpecial::ScreenPicMouseUp(int, int, double, double) {
  drag_.End();
  paintedRow_ = paintedCol_ = -1;
}

void SBDSpecial::PaintCell(int row, int col) {
  paintedRow_ = row;
  paintedCol_ = col;
  if (row < 0 || row >= LayoutSide || col < 0 || col >= LayoutSide) return;
  SetLayoutStructure(program_, ScrnNum, row, col, static_cast<uint8_t>(program_.CurStructure));
  DrawSbdScreen();
}

void SBDSpecial::ObjBrowsePicMouseDown(int button, int shift, double x, double y) {
  // The browser focused, Copy and Paste take the current structure again.
  objBrowsePic_->setFocus(Qt::MouseFocusReason);
  const std::optional<BrowserSpot> spot = BrowserSpotAt(vScroll1_->value(), x, y);
  if (!spot || button != LeftButton) return;
  if (shift & AltKey) {
    host_.SelectBlock(LevelOf(program_).StructureTable(
        256,
        GameLevel::TableName(
            LevelEntry::Structures))[static_cast<size_t>(4 * spot->Structure + spot->Quarter)]);
    return;
  }
  MakeCurrent(spot->Structure);
  if (shift & CtrlKey) {
    const int block = 16 * program_.TsaSelRow + program_.TsaSelCol;
    // The step's notice draws the browser and the layout again.
    const EditStep step(program_.RomImage.History(), StructureStepName(spot->Structure));
    SetStructureBlock(program_, spot->Structure, spot->Quarter, static_cast<uint8_t>(block));
  }
}

}  // namespace kstv
