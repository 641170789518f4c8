/*
 * Builds the window for viewing screen layouts and draws its contents. The constructor makes the
 * controls first and then initialises two Program surfaces for their pictures. Update returns to
 * layout 0, sets the scroll range and draws the browser, the screen and the object grid; a scroll
 * change redraws the screen alone. The browser's lines go straight onto its picture, while the
 * screen and the object grid pass through their surfaces and need a copy to become visible.
 * ScrnNum is the layout that both the label and the drawing use.
 */
#include "windows/SbdEditor.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <algorithm>
#include <array>

#include "game/KSTV_Main.h"
#include "game/Program.h"
#include "game/SbdScreen.h"
#include "platform/Fonts.h"
#include "platform/PictureBox.h"
#include "platform/WrappedButton.h"
#include "render/KVR_Render.h"

namespace kstv {

namespace {

constexpr PictureDesign ScreenPicDesign{3920, 3930};
constexpr PictureDesign ObjPicDesign{3940, 3930};
constexpr PictureDesign ObjBrowsePicDesign{PictureDesign::TwipsOf(521),
                                           PictureDesign::TwipsOf(145)};

constexpr int LayoutSide = 8;  // structures per row and column
// Eight structures of 32 pixels make a side of 256 pixels.
constexpr int StructurePixels = 32;
constexpr int LastLayout = 255;              // layout numbers are 8 bits wide
constexpr int DefaultScrollMaximum = 32767;  // a scroll bar as the toolkit makes it

constexpr uint32_t Black = 0x000000;  // system colour layout
// Red is the lowest byte in this layout, the reverse of the usual RRGGBB notation.
constexpr uint32_t Red = 0x0000FF;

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

SBDSpecial::SBDSpecial(Program& program, KSTV_Main& main)
    : FixedWindow("SBD (Structure/Screen) Special Editor", QSize(625, 465)),
      program_(program),
      main_(main) {
  setObjectName("SBDSpecial");
  BuildControls();
  BuildMenus();
  FixSize();
  // Both calls dereference picture pointers that are null until BuildControls has run, so they
  // must stay after it.
  SurfInit(*screenPic_, program_.SurfSbdScreen, program_);
  SurfInit(*objPic_, program_.SurfSbdObj, program_);
}

void SBDSpecial::BuildControls() {
  QWidget* client = Client();
  screenPic_ = NewPicture(ScreenPicDesign, "ScreenPic", QPoint(8, 8), client);
  objPic_ = NewPicture(ObjPicDesign, "ObjPic", QPoint(352, 8), client);
  objBrowsePic_ = NewPicture(ObjBrowsePicDesign, "ObjBrowsePic", QPoint(8, 312), client);
  // Layout 0 only, until Update gives the level's range.
  scrnScroll_ = NewScrollBar(Qt::Horizontal, "ScrnScroll", QRect(8, 280, 265, 25), 0, client);
  // The connection is made after NewScrollBar has set the range, so setting up the bar does not
  // call the handler.
  connect(scrnScroll_, &QScrollBar::valueChanged, this,
          main_.Guard().Wrap([this] { ScrnScroll_Change(); }));
  scrnLab_ = new QLabel(client);
  scrnLab_->setObjectName("ScrnLab");
  scrnLab_->setGeometry(280, 280, 33, 25);
  scrnLab_->setFont(platform::MsSansSerif(12, true));
  scrnLab_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // This bar is connected to nothing; its parent keeps it alive, so the result is dropped.
  NewScrollBar(Qt::Vertical, "VScroll1", QRect(528, 312, 17, 145), DefaultScrollMaximum, client);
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
  ScrnNum = 0;
  // A maximum beyond the 8-bit layout numbers would name layouts that do not exist.
  scrnScroll_->setRange(0, static_cast<int>(std::clamp<int64_t>(program_.E(17), 0, LastLayout)));
  DrawObjBrowser();
  DrawSbdScreen();
  DrawObjGrid();
  // DrawObjGrid only draws into the surface, unlike DrawSbdScreen, which copies its own, so the
  // copy has to follow here.
  SurfBlit(*objPic_, program_.SurfSbdObj);
}

void SBDSpecial::ScrnScroll_Change() {
  // The clamp keeps the value within 0 to 255 before it is narrowed; 256 would otherwise turn into
  // layout 0.
  ScrnNum = static_cast<uint8_t>(std::clamp(scrnScroll_->value(), 0, LastLayout));
  DrawSbdScreen();
}

void SBDSpecial::DrawObjBrowser() {
  // 2 x 8 red squares of 4 x 4 black-lined cells; the picture's image keeps them.
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 32; ++c)
      objBrowsePic_->DrawRect(16 * c, 16 * r, 16 * c + 16, 16 * r + 16, Black);
  // The red squares come after the black cells because their edges share pixels: square 1 starts
  // at x = 64, just where cell 4 does. In the other order black would cover the red. Both grids
  // span 512 x 128 pixels, as 32 x 16 and 8 x 64 are both 512.
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 8; ++c)
      objBrowsePic_->DrawRect(64 * c, 64 * r, 64 * c + 64, 64 * r + 64, Red);
  objBrowsePic_->RepaintNow();
}

// Each cell draws only its top and left edges, and the next cell's lines close it. The cell in row
// 0, column 7 has its left line at x = 224 and its top line running towards 256; no line is drawn
// at 256 itself, so the grid has no closing right or bottom edge.
void SBDSpecial::DrawObjGrid() {
  Surface& surface = program_.SurfSbdObj;
  for (int r = 0; r < LayoutSide; ++r)
    for (int c = 0; c < LayoutSide; ++c) {
      const int x = StructurePixels * c, y = StructurePixels * r;
      SurfHLine(surface, x, x + StructurePixels, y, SelectionColour);
      SurfVLine(surface, x, y, y + StructurePixels, SelectionColour);
    }
}

void SBDSpecial::DrawSbdScreen() {
  // Upper-case hexadecimal without padding, so layout 26 is labelled 1A.
  scrnLab_->setText(QString::number(ScrnNum, 16).toUpper());
  DrawSbdLayout(program_, ScrnNum);
  SurfBlit(*screenPic_, program_.SurfSbdScreen);
}

}  // namespace kstv
