// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/ScreenSession.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <functional>

#include "game/Program.h"
#include "platform/PictureBox.h"
#include "platform/UpDown.h"
#include "tests/uisupport/PictureMouse.h"
#include "tests/uisupport/RealInput.h"
#include "tests/uisupport/ScreenGrab.h"
#include "windows/SurfaceWindow.h"

namespace kstv::test {

// One kind of user action. Weight is its share in the draw relative to the other rows. Act
// performs it and returns the words for the report, or an empty string when there was nothing to
// act on, such as a closed window.
struct ScreenSession::ActionRow {
  int Weight;
  std::function<std::string(ScreenSession&)> Act;
};

namespace {

// The windows checked, the main window last.
constexpr const char* Windows[] = {"TileTable", "TSATable", "SBDSpecial", "EnemEd",
                                   "PalChart",  "DumpRes",  "LevelMap",   "KSTV_Main"};
constexpr const char* FieldBoxes[] = {"TypeTB", "XTB", "YTB", "ScrTB"};
constexpr const char* Spinners[] = {"UpDown3", "UpDown4", "UpDown5", "UpDown6"};

// The grid the windows are placed on, logical pixels: wider and taller than
// the largest window with its frame.
constexpr QSize GridCell{700, 600};

// True when the windows are real ones on an X server. Moves and exposures then arrive later from
// outside the process, so Arrange and Drain wait a little longer.
bool OnX() { return QGuiApplication::platformName() == "xcb"; }

// The controls' antialiased edges may round apart by one where a scroll's
// strip is painted over them; the pictures' pixels are compared exactly.
constexpr int ControlsBlendTolerance = 1;

// Where a window's pictures lie, in device pixels.
QRegion PicturesOf(QWidget& window) {
  // Widget positions are logical while grabs are in device pixels, so corner and size are both
  // scaled: at ratio 2 a picture at (8, 8) of 261 x 262 covers (16, 16) with 522 x 524.
  QRegion pictures;
  const qreal ratio = window.devicePixelRatioF();
  for (const platform::PictureBox* picture : window.findChildren<platform::PictureBox*>()) {
    const QRect logical(picture->mapTo(&window, QPoint(0, 0)), picture->size());
    pictures += QRect(logical.topLeft() * ratio, logical.size() * ratio);
  }
  return pictures;
}

std::string Point(QPoint at) {
  return "(" + std::to_string(at.x()) + ", " + std::to_string(at.y()) + ")";
}

}  // namespace

const std::vector<ScreenSession::ActionRow>& ScreenSession::Actions() {
  using S = ScreenSession;
  // Built once and shared by all sessions. The weights add up to 80, so a row of weight 6 comes up
  // in about 7.5 % of the draws. A seed picks rows by their index, so adding, removing or
  // reordering rows or changing a weight alters what that seed replays.
  static const std::vector<ActionRow> actions{
      {6, [](S& s) { return s.PictureClick("TSATable", "tsapic"); }},
      {2, [](S& s) { return s.PictureDrag("TSATable", "tsapic"); }},
      {2, [](S& s) { return s.PictureHover("TSATable", "tsapic"); }},
      {6, [](S& s) { return s.PaletteClick(); }},
      {4, [](S& s) { return s.ListClick("TSATable", "BlockTypeList"); }},
      {1, [](S& s) { return s.ListWheel(); }},
      {4, [](S& s) { return s.PictureClick("TileTable", "pic1"); }},
      {2, [](S& s) { return s.PictureDrag("TileTable", "pic1"); }},
      {2, [](S& s) { return s.PictureHover("TileTable", "pic1"); }},
      {3, [](S& s) { return s.ScrollClick("SBDSpecial", "ScrnScroll"); }},
      {1, [](S& s) { return s.ScrollWheel("SBDSpecial", "ScrnScroll"); }},
      {1, [](S& s) { return s.PictureHover("SBDSpecial", "ScreenPic"); }},
      {4, [](S& s) { return s.PictureHover("EnemEd", "ScreenPic"); }},
      {4, [](S& s) { return s.EnemyDrag(); }},
      {1, [](S& s) { return s.EnemySnap(); }},
      {1, [](S& s) { return s.PictureHover("EnemEd", "TilePic"); }},
      {3, [](S& s) { return s.ScrollClick("EnemEd", "ScrnScroll"); }},
      {2, [](S& s) { return s.ScrollWheel("EnemEd", "ScrnScroll"); }},
      {4, [](S& s) { return s.TypedField(); }},
      {3, [](S& s) { return s.Spinner(); }},
      {2, [](S& s) { return s.ListClick("EnemEd", "List1"); }},
      {1, [](S& s) { return s.PictureHover("PalChart", "PalChartPic"); }},
      {2, [](S& s) { return s.DumpKey(); }},
      {1, [](S& s) { return s.DumpButton(); }},
      {6, [](S& s) { return s.Ticks(); }},
      {5, [](S& s) { return s.UndoRedo(); }},
      {2, [](S& s) { return s.LevelChange(); }},
      {2, [](S& s) { return s.Overlays(); }},
      {1, [](S& s) { return s.CloseAndOpen(); }},
      {2, [](S& s) { return s.MapClick(); }},
  };
  return actions;
}

// The seed is kept beside the generator because the report has to name it. The caret's flash time
// is read here, before the body sets it to 0, so that the destructor can put it back.
ScreenSession::ScreenSession(uint32_t seed)
    : seed_(seed),
      rng_(seed),
      main_(*editor_.Main),
      oldFlashTime_(QApplication::cursorFlashTime()) {
  // A blinking caret would change a window between its two grabs.
  QApplication::setCursorFlashTime(0);
  main_.show();
  OpenAll();
}

// The flash time belongs to the whole application, so without this later tests would run with a
// caret that doesn't blink.
ScreenSession::~ScreenSession() { QApplication::setCursorFlashTime(oldFlashTime_); }

// Checks the windows once after opening and again after each action, and stops at the first
// difference, so what the report describes appeared with the last action listed. Returns nothing
// when all checks agreed.
std::optional<std::string> ScreenSession::Run(int actions) {
  const std::vector<ActionRow>& rows = Actions();
  std::vector<int> weights;
  for (const ActionRow& row : rows) weights.push_back(row.Weight);
  std::discrete_distribution<int> choose(weights.begin(), weights.end());
  // About half the sessions start by sending Ctrl+G to one of the windows, so the opening state
  // differs between seeds as well.
  if (Pick(2) == 0) done_.push_back(Overlays());
  if (std::optional<std::string> first = Check())
    return "seed " + std::to_string(seed_) + ", on opening: " + *first;
  for (int index = 0; index < actions; ++index) {
    std::string what = rows[static_cast<size_t>(choose(rng_))].Act(*this);
    // An action that found nothing to act on is still listed and still followed by a check.
    done_.push_back(what.empty() ? "(nothing)" : what);
    if (std::optional<std::string> difference = Check()) {
      std::string report = "seed " + std::to_string(seed_) + ", action " + std::to_string(index) +
                           " (" + done_.back() + "): " + *difference + "\n  actions:";
      // The whole list goes into the report, since the state compared was built up by all the
      // actions before it, not by the last alone.
      for (size_t k = 0; k < done_.size(); ++k) report += "\n   " + done_[k];
      for (const std::string& failure : editor_.Failures) report += "\n  failure: " + failure;
      return report;
    }
  }
  return std::nullopt;
}

void ScreenSession::OpenAll() {
  for (std::string_view name : KSTV_Main::ToolWindowNames) main_.OpenWindow(name);
  Arrange();
}

// Gives each shown window a cell of its own, so that none covers another when their pixels are
// taken. Check calls it every time, because an action may have closed and reopened a window; if
// nothing has to move, it costs no wait on X.
void ScreenSession::Arrange() {
  bool moved = false;
  for (size_t i = 0; i < std::size(Windows); ++i) {
    QWidget* window = ShownWindow(Windows[i]);
    if (!window) continue;
    // The main window in the first cell, the tool windows after it.
    const size_t cell = (i + 1) % std::size(Windows);
    const QPoint place(static_cast<int>(cell % 3) * GridCell.width() + 20,
                       static_cast<int>(cell / 3) * GridCell.height() + 20);
    // The Level Map, as wide as a cell: the user sizes it.
    if (window->width() > GridCell.width() - 60 && window->minimumWidth() < window->maximumWidth())
      window->resize(GridCell.width() - 60, window->height());
    if (window->pos() != place) {
      window->move(place);
      moved = true;
    }
  }
  for (const char* name : Windows)
    if (QWidget* window = ShownWindow(name)) (void)QTest::qWaitForWindowExposed(window);
  if (moved && OnX()) QTest::qWait(100);  // the window manager's moves
}

void ScreenSession::Drain() {
  // Handling one event may post others, such as a repaint after a change, so one pass would not be
  // enough. The number of rounds is fixed, so this ends even if events keep coming.
  for (int round = 0; round < 3; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  // On X, what the server sent in reply (exposures, focus) as well.
  if (OnX()) QTest::qWait(2);
}

// Returns the first difference found, pictures before windows. The order of the opening steps
// matters: the windows are placed, the pending paints done, the tool tips hidden, and events
// drained again so that what hiding them set off is finished before any pixel is read.
std::optional<std::string> ScreenSession::Check() {
  Arrange();
  Drain();
  test::HideToolTips();
  Drain();
  // The pictures first: a stale image is painted whole as it is.
  for (const SurfaceRow& row : SurfaceTable) {
    if (!row.Shown) continue;
    // A closed window gives null here, and the cast of null is null as well, so one test skips
    // both a closed window and one that holds no surfaces.
    auto* window = dynamic_cast<SurfaceWindow*>(ShownWindow(row.Window.data()));
    if (!window) continue;
    platform::PictureBox& picture = window->PictureOf(row.Id);
    // The QImage below only points into this buffer and copies nothing, so the bitmap must live as
    // long as the image does.
    const ImageBitmap bits = picture.PersistentImage();
    const QImage shown(reinterpret_cast<const uchar*>(bits.Bits.data()), bits.Width, bits.Height,
                       QImage::Format_RGB32);
    // Converted afresh from the surface at the picture's own size. If the two differ, the surface
    // was drawn on and the picture was not brought up to date.
    const QImage whole = ConvertedWhole(SurfaceOf(editor_.Prog(), row.Id), bits.Width, bits.Height);
    if (const std::optional<PixelDifference> d = FirstDifference(shown, whole))
      return "the picture " + std::string(row.Window) + "." + std::string(row.Picture) +
             " differs from " + std::string(row.Name) + " converted whole at " + Describe(*d);
  }
  for (const char* name : Windows) {
    QWidget* window = ShownWindow(name);
    if (!window) continue;
    // What reached the screen piece by piece against the same window painted in one go. Outside
    // the pictures a channel may be off by one, so #414040 passes for #404040 on a control's edge;
    // inside a picture it counts as a difference.
    const QImage flushed = FlushedPixels(window);
    const QImage whole = PaintedWhole(window);
    if (const std::optional<PixelDifference> d =
            FirstDifference(flushed, whole, ControlsBlendTolerance, PicturesOf(*window)))
      return "the screen of " + WidgetNameAt(window, d->X, d->Y) + " differs from " + name +
             " painted whole at " + Describe(*d);
  }
  return std::nullopt;
}

QWidget* ScreenSession::Window(const char* name) { return main_.ExistingWindow(name); }

// Null both for a window that was never made and for one that is hidden, so an action on a closed
// window does nothing.
QWidget* ScreenSession::ShownWindow(const char* name) {
  QWidget* window = Window(name);
  return window && window->isVisible() ? window : nullptr;
}

template <class W>
W* ScreenSession::Child(const char* window, const char* child) {
  // Null when the window isn't shown, or when it has no child with this name and of type W.
  QWidget* shown = ShownWindow(window);
  return shown ? shown->findChild<W*>(child) : nullptr;
}

QPoint ScreenSession::Anywhere(const QWidget& widget) {
  // The braces fix the order of evaluation, x first and then y, so a seed gives the same point on
  // every compiler.
  return {Pick(widget.width()), Pick(widget.height())};
}

void ScreenSession::Keys(QWidget& window, int key, int modifiers) {
  // The key goes to the widget that holds the window's focus, as a typed key would, and to the
  // window itself when there is none.
  QWidget* focus = window.focusWidget();
  QTest::keyClick(focus && focus->window() == &window ? focus : &window, static_cast<Qt::Key>(key),
                  Qt::KeyboardModifiers(modifiers));
}

void ScreenSession::Wheel(QWidget& widget, int steps) {
  const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
  // An angle of 120 is one notch of a wheel, and a positive one turns away from the user, so steps
  // = 1 scrolls up. sendEvent delivers before it returns, so the event can live on the stack and
  // the caller can read the new value at once.
  QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&widget, &event);
}

// A point of a picture's image: the border is the mouse's.
static QPointF ImagePoint(std::mt19937& rng, const platform::PictureBox& picture) {
  // Needs an image at least one pixel wide and high, or the range would be upside down. The floor
  // turns the draw into whole pixel coordinates inside the image.
  std::uniform_real_distribution<double> x(0, picture.InsideWidth() - 1);
  std::uniform_real_distribution<double> y(0, picture.InsideHeight() - 1);
  return {std::floor(x(rng)), std::floor(y(rng))};
}

static std::string At(QPointF at) { return Point(at.toPoint()); }

std::string ScreenSession::PictureClick(const char* window, const char* name) {
  auto* picture = Child<platform::PictureBox>(window, name);
  if (!picture) return {};
  const QPointF at = ImagePoint(rng_, *picture);
  PictureMouse mouse(*picture);
  // The pointer arrives before it presses, so whatever a hover selects or shows is already in
  // place when the click comes.
  mouse.Hover(at);
  mouse.Click(Qt::LeftButton, at);
  return std::string("click ") + window + "." + name + " " + At(at);
}

std::string ScreenSession::MapClick() {
  QWidget* map = ShownWindow("LevelMap");
  auto* scroll = map ? map->findChild<QAbstractScrollArea*>("MapScroll") : nullptr;
  if (!scroll) return {};
  QWidget* view = scroll->viewport();
  // The point is drawn in the viewport, so only the visible part of the map is clicked. Mapping it
  // to the picture adds the scroll offset: 50 in a view scrolled by 300 is 350 on the map. A view
  // larger than the map can give a point beside it, and then nothing is clicked.
  const QPoint inView(Pick(view->width()), Pick(view->height()));
  QWidget* pic = map->findChild<QWidget*>("MapPic");
  const QPoint at = pic->mapFrom(view, inView);
  if (!pic->rect().contains(at)) return {};
  RealClick(pic, at);
  return "click LevelMap.MapPic " + std::to_string(at.x()) + "," + std::to_string(at.y());
}

std::string ScreenSession::PictureDrag(const char* window, const char* name) {
  auto* picture = Child<platform::PictureBox>(window, name);
  if (!picture) return {};
  const QPointF from = ImagePoint(rng_, *picture);
  QPointF at = from;
  PictureMouse mouse(*picture);
  mouse.Hover(from);
  mouse.Press(Qt::LeftButton, from);
  // Two to seven moves with the button held, each to an unrelated point, so the drag jumps across
  // the picture. The release comes where the last move ended.
  const int moves = 2 + Pick(6);
  for (int step = 0; step < moves; ++step) {
    at = ImagePoint(rng_, *picture);
    mouse.Move(at, Qt::LeftButton);
  }
  mouse.Release(Qt::LeftButton, at);
  return std::string("drag ") + window + "." + name + " " + At(from) + " to " + At(at);
}

std::string ScreenSession::PictureHover(const char* window, const char* name) {
  auto* picture = Child<platform::PictureBox>(window, name);
  if (!picture) return {};
  const QPointF at = ImagePoint(rng_, *picture);
  PictureMouse(*picture).Hover(at);
  return std::string("hover ") + window + "." + name + " " + At(at);
}

std::string ScreenSession::EnemyDrag() {
  auto* picture = Child<platform::PictureBox>("EnemEd", "ScreenPic");
  if (!picture) return {};
  // From an enemy when one is under the pointer: a hover selects it first.
  return PictureDrag("EnemEd", "ScreenPic");
}

std::string ScreenSession::EnemySnap() {
  auto* picture = Child<platform::PictureBox>("EnemEd", "ScreenPic");
  if (!picture) return {};
  const QPointF at = ImagePoint(rng_, *picture);
  PictureMouse mouse(*picture);
  mouse.Hover(at);
  mouse.Click(Qt::RightButton, at);
  return "right click EnemEd.ScreenPic " + At(at);
}

std::string ScreenSession::PaletteClick() {
  // A block first, now and then: the palette applies to the selected one.
  if (Pick(3) == 0) PictureClick("TSATable", "tsapic");
  // Only this click's words are returned, so the report shows a block click and the palette click
  // after it as one action.
  return PictureClick("TSATable", "PalPic");
}

std::string ScreenSession::ListClick(const char* window, const char* name) {
  auto* list = Child<QListWidget>(window, name);
  // An empty list has no row to draw, so it is left alone.
  if (!list || list->count() == 0) return {};
  const int row = Pick(list->count());
  list->scrollToItem(list->item(row));
  // The item's rectangle is relative to the viewport and moves with scrolling, so the scroll must
  // be finished before the rectangle is asked for.
  Drain();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(row)).center());
  return std::string("click ") + window + "." + name + " item " + std::to_string(row);
}

std::string ScreenSession::ListWheel() {
  auto* list = Child<QListWidget>("TSATable", "BlockTypeList");
  if (!list) return {};
  const int steps = Pick(2) == 0 ? 1 : -1;
  Wheel(*list->viewport(), steps);
  return "wheel TSATable.BlockTypeList " + std::to_string(steps);
}

std::string ScreenSession::ScrollClick(const char* window, const char* name) {
  auto* bar = Child<QScrollBar>(window, name);
  if (!bar) return {};
  // Near either end: an arrow; elsewhere: beside the thumb, or on it.
  const QPoint at = Pick(2) == 0 ? QPoint(Pick(2) == 0 ? 3 : bar->width() - 4, bar->height() / 2)
                                 : Anywhere(*bar);
  QTest::mouseClick(bar, Qt::LeftButton, {}, at);
  return std::string("click ") + window + "." + name + " " + Point(at) + ", now " +
         std::to_string(bar->value());
}

std::string ScreenSession::ScrollWheel(const char* window, const char* name) {
  auto* bar = Child<QScrollBar>(window, name);
  if (!bar) return {};
  const int steps = Pick(2) == 0 ? 1 : -1;
  Wheel(*bar, steps);
  return std::string("wheel ") + window + "." + name + " " + std::to_string(steps) + ", now " +
         std::to_string(bar->value());
}

std::string ScreenSession::TypedField() {
  const char* name = FieldBoxes[Pick(std::size(FieldBoxes))];
  auto* box = Child<QLineEdit>("EnemEd", name);
  if (!box) return {};
  // Mostly a byte; now and then what is no byte.
  static constexpr const char* Digits = "0123456789ABCDEF";
  // The braces make a string of these two characters. Parentheses would read them as a count and a
  // character to repeat.
  std::string text{Digits[Pick(16)], Digits[Pick(16)]};
  if (Pick(8) == 0) text = "G";
  QTest::mouseClick(box, Qt::LeftButton);
  // Selects the old text, so that the typed text replaces it instead of being added to it. Return
  // then enters the value.
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(box, QString::fromStdString(text));
  QTest::keyClick(box, Qt::Key_Return);
  return std::string("type ") + text + " Enter in EnemEd." + name;
}

std::string ScreenSession::Spinner() {
  const char* name = Spinners[Pick(std::size(Spinners))];
  auto* spinner = Child<platform::UpDown>("EnemEd", name);
  if (!spinner) return {};
  const bool up = Pick(2) == 0;
  // The arrow is a widget of its own, so the click goes to it and not to the spinner around it.
  QTest::mouseClick(&spinner->Arrow(up), Qt::LeftButton);
  return std::string("click EnemEd.") + name + (up ? " up" : " down");
}

std::string ScreenSession::DumpKey() {
  QWidget* dump = ShownWindow("DumpRes");
  if (!dump) return {};
  static constexpr std::pair<Qt::Key, const char*> PageKeys[] = {{Qt::Key_PageDown, "Page Down"},
                                                                 {Qt::Key_PageUp, "Page Up"},
                                                                 {Qt::Key_Home, "Home"},
                                                                 {Qt::Key_End, "End"}};
  const auto& [key, name] = PageKeys[Pick(std::size(PageKeys))];
  // Sent through Keys, so the page key reaches whichever control of the window has the focus.
  Keys(*dump, key, Qt::NoModifier);
  return std::string("key ") + name + " on DumpRes";
}

std::string ScreenSession::DumpButton() {
  const char* name = Pick(2) == 0 ? "Hexdo" : "Ascdo";
  auto* button = Child<QAbstractButton>("DumpRes", name);
  if (!button) return {};
  QTest::mouseClick(button, Qt::LeftButton);
  return std::string("click DumpRes.") + name;
}

std::string ScreenSession::Ticks() {
  // What the palette timer does, between the user's events.
  const int ticks = 1 + Pick(12);
  // The timer's handler is called directly, so 1 to 12 steps pass without waiting. No events are
  // handled between them, so the repaints of several steps may fall together, and only the final
  // state is checked.
  for (int tick = 0; tick < ticks; ++tick) main_.PalAnimT_Timer();
  return std::to_string(ticks) + " palette ticks";
}

std::string ScreenSession::UndoRedo() {
  const char* name = Windows[Pick(std::size(Windows))];
  QWidget* window = ShownWindow(name);
  if (!window) return {};
  // Undo is twice as likely as redo, which has something to do only after an undo. The window is
  // drawn at random, as the keys can be pressed in each of them.
  const bool undo = Pick(3) != 0;
  Keys(*window, undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
  return std::string(undo ? "Ctrl+Z" : "Ctrl+Y") + " on " + name;
}

std::string ScreenSession::LevelChange() {
  const int level = Pick(3);
  // The digit keys have consecutive codes, so levels 0, 1 and 2 are reached with Ctrl+1, Ctrl+2
  // and Ctrl+3.
  Keys(main_, Qt::Key_1 + level, Qt::ControlModifier);
  return "Ctrl+" + std::to_string(level + 1) + " (level " + std::to_string(level) + ")";
}

std::string ScreenSession::Overlays() {
  const char* name = Windows[Pick(std::size(Windows))];
  QWidget* window = ShownWindow(name);
  if (!window) return {};
  Keys(*window, Qt::Key_G, Qt::ControlModifier);
  return std::string("Ctrl+G on ") + name;
}

std::string ScreenSession::CloseAndOpen() {
  const std::string_view name = KSTV_Main::ToolWindowNames[static_cast<size_t>(
      Pick(static_cast<int>(KSTV_Main::ToolWindowNames.size())))];
  QWidget* window = ShownWindow(std::string(name).c_str());
  if (!window) return {};
  Keys(*window, Qt::Key_Escape, Qt::NoModifier);
  // Lets the closing finish before the window is opened again; otherwise the two could run into
  // each other. The next Check puts the window back in its cell if it came up elsewhere.
  Drain();
  main_.OpenWindow(name);
  return "Esc on " + std::string(name) + ", opened again";
}

}  // namespace kstv::test
