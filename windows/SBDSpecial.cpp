/*
 * Builds a window that draws one screen layout of the level, chosen with a scroll bar, beside two
 * pictures composed without level data. The constructor makes the controls, then the surfaces, and
 * last asks for a redraw when blocks, structures or layouts change. Update starts again at layout
 * 0, while a scroll change stores the new number in ScrnNum. Both, like the change notice, go
 * through DrawSbdScreen, which composes ScrnNum's layout into a surface held by the program and
 * copies it to the picture.
 */
#include "windows/SBDSpecial.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <array>

#include "game/Program.h"
#include "platform/Fonts.h"
#include "platform/Guard.h"
#include "platform/PaintBatch.h"
#include "platform/PictureBox.h"
#include "platform/WrappedButton.h"
#include "views/SbdView.h"
#include "windows/HoverFacts.h"
#include "windows/WindowHost.h"

namespace kstv {

namespace {

constexpr PictureDesign ScreenPicDesign{3920, 3930};
constexpr PictureDesign ObjPicDesign{3940, 3930};
constexpr PictureDesign ObjBrowsePicDesign{PictureDesign::TwipsOf(521),
                                           PictureDesign::TwipsOf(145)};

constexpr int LastLayout = 255;              // layout numbers are 8 bits wide
constexpr int DefaultScrollMaximum = 32767;  // a scroll bar as the toolkit makes it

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

// The parent owns the picture and deletes it, so callers keep a plain pointer.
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
    : SurfaceWindow("SBD (Structure/Screen) Special Editor", QSize(625, 465)), program_(program) {
  setObjectName("SBDSpecial");
  BuildControls(host);
  BuildMenus();
  FixSize();
  // The surfaces have to exist before a redraw or Update composes into them.
  CreateSurfaces(program_);
  // The layout shown stays: an undo of a paint shows the layout it painted.
  RedrawOnChanges(program_, host,
                  {LevelEntry::BlockTiles, LevelEntry::BlockAttributes, LevelEntry::Structures,
                   LevelEntry::Layouts},
                  [this] { DrawSbdScreen(); });
}

void SBDSpecial::BuildControls(WindowHost& host) {
  QWidget* client = Client();
  screenPic_ = NewPicture(ScreenPicDesign, "ScreenPic", QPoint(8, 8), client);
  objPic_ = NewPicture(ObjPicDesign, "ObjPic", QPoint(352, 8), client);
  objBrowsePic_ = NewPicture(ObjBrowsePicDesign, "ObjBrowsePic", QPoint(8, 312), client);
  // ScrnNum is read at the time of the call, so the hover report follows the scroll bar without a
  // new connection.
  ShowFactsOnHover(*screenPic_, host, PictureId::SbdScreen, [this] { return int{ScrnNum}; });
  // Layout 0 only, until Update gives the level's range.
  scrnScroll_ = NewScrollBar(Qt::Horizontal, "ScrnScroll", QRect(8, 280, 265, 25), 0, client);
  // valueChanged also fires when code sets the value, which is why Update blocks the bar's
  // signals.
  connect(scrnScroll_, &QScrollBar::valueChanged, this,
          host.Guard().Wrap([this] { ScrnScroll_Change(); }));
  scrnLab_ = new QLabel(client);
  scrnLab_->setObjectName("ScrnLab");
  scrnLab_->setGeometry(280, 280, 33, 25);
  scrnLab_->setFont(platform::MsSansSerif(12, true));
  scrnLab_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Nothing is connected to this bar, and client owns it, so the pointer is not kept.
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
    // addAction returns the new item, which is named at once because no pointer to it is kept.
    for (const auto& [name, caption] : m.Items) menu->addAction(caption)->setObjectName(name);
  }
}

void SBDSpecial::Update() {
  // Declared first and alive to the end of the function, so that it spans the drawing of all three
  // pictures.
  const platform::PaintBatch batch({objBrowsePic_, screenPic_, objPic_});
  ScrnNum = 0;
  // A maximum beyond the 8-bit layout numbers would name layouts that do not exist.
  const int64_t lastLayout = LevelOf(program_).Value(LevelEntry::LastLayout);
  {
    // The thumb goes back with the layout shown; no change event draws it twice.
    const QSignalBlocker quiet(scrnScroll_);
    // The value is clamped while still 64 bits wide, so the cast cannot cut it: 300 gives 255, and
    // -1 gives 0. A smaller range can itself move the thumb and fire valueChanged, so this call
    // too has to be under the blocker.
    scrnScroll_->setRange(0, static_cast<int>(std::clamp<int64_t>(lastLayout, 0, LastLayout)));
    scrnScroll_->setValue(0);
  }
  ComposeSbdObjBrowser(*objBrowsePic_);
  objBrowsePic_->RepaintNow();
  // With the bar's signals blocked, no change event draws layout 0, so it is drawn here.
  DrawSbdScreen();
  ComposeSbdObjects(program_.SurfSbdObj);
  SurfBlit(*objPic_, program_.SurfSbdObj);
}

void SBDSpecial::ScrnScroll_Change() {
  // The clamp keeps the narrowing to 8 bits from wrapping; 256 would otherwise become layout 0.
  ScrnNum = static_cast<uint8_t>(std::clamp(scrnScroll_->value(), 0, LastLayout));
  DrawSbdScreen();
}

void SBDSpecial::DrawSbdScreen() {
  // The number is shown in upper-case hexadecimal without padding: layout 26 reads 1A, layout 5
  // reads 5.
  scrnLab_->setText(QString::number(ScrnNum, 16).toUpper());
  ComposeSbdScreen(LevelOf(program_), ScrnNum, program_.SurfSbdScreen);
  SurfBlit(*screenPic_, program_.SurfSbdScreen);
}

}  // namespace kstv
