// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/LevelMap.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "config/Errors.h"
#include "game/DescribedRead.h"
#include "game/Program.h"
#include "game/ScreenUpdate.h"
#include "platform/Guard.h"
#include "views/LevelMapView.h"
#include "windows/WindowHost.h"

namespace kstv {

namespace {

constexpr QSize SmallestClient(160, 120);
// The frame of CurScreen: the overlays' selection colour, two pixels wide
// inside the screen's edges, so that no neighbour is covered.
const QColor FrameColour(0, 255, 255);
constexpr int FrameRings = 2;

// Rethrows the stored exception to get at its message, so failure must not be null.
QString WhatFailed(int screen, const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return QString("Screen %1 is not drawn whole: %2")
        .arg(QString::fromStdString(Hex(static_cast<uint32_t>(screen))),
             QString::fromStdString(e.what()));
  }
}

}  // namespace

// The map's pixels, scaled without smoothing, and the frame; presses and the
// pointer go to the window.
class LevelMap::MapPic : public QWidget {
 public:
  explicit MapPic(LevelMap& map) : QWidget(nullptr), map_(map) {
    setObjectName("MapPic");
    setMouseTracking(true);
    // Qt then clears nothing before a paint, so paintEvent has to fill every pixel of the exposed
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const int s = map_.scale_;
    const QRect shown(0, 0, map_.map_.width() * s, map_.map_.height() * s);
    // What lies outside the scaled map gets the window colour; with a null map that is the whole
    // area.
    for (const QRect& r : QRegion(event->rect()).subtracted(shown))
      painter.fillRect(r, palette().window());
    // Only the map pixels the paint reaches, each whole.
    if (const QRect part = event->rect() & shown; !part.isEmpty()) {
      // Dividing the corners by the scale widens the part to whole map pixels. At scale 2, columns
      // 5 to 8 give map columns 2 to 4, which are then drawn over columns 4 to 9.
      const QRect source(QPoint(part.left() / s, part.top() / s),
                         QPoint(part.right() / s, part.bottom() / s));
      painter.drawImage(QRect(source.topLeft() * s, source.size() * s), map_.map_, source);
    }
    if (map_.framed_) {
      const int side = MapScreenSide * s;
      const QRect frame(*map_.framed_ * side, 0, side, side);
      for (int ring = 0; ring < FrameRings; ++ring) {
        const QRect r = frame.adjusted(ring, ring, -ring, -ring);
        painter.fillRect(r.left(), r.top(), r.width(), 1, FrameColour);
        // QRect's bottom() and right() name the last row and column inside the rectangle, so these
        // lines stay within the screen.
        painter.fillRect(r.left(), r.bottom(), r.width(), 1, FrameColour);
        painter.fillRect(r.left(), r.top(), 1, r.height(), FrameColour);
        painter.fillRect(r.right(), r.top(), 1, r.height(), FrameColour);
      }
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton)
      map_.host_.Guard().Run([&] { map_.PressAt(event->position().toPoint()); });
  }
  void mouseMoveEvent(QMouseEvent* event) override { map_.HoverAt(event->position().toPoint()); }
  // No position stands for the pointer being off the map, which brings the resting text back.
  void leaveEvent(QEvent*) override { map_.HoverAt(std::nullopt); }

 private:
  LevelMap& map_;
};

// MapPic receives *this before map_ and the members after it are constructed, so its constructor
// may only store the reference.
LevelMap::LevelMap(Program& program, WindowHost& host)
    : FixedWindow("Level Map", StartSize),
      program_(program),
      host_(host),
      scroll_(new QScrollArea(Client())),
      pic_(new MapPic(*this)),
      status_(new QLabel(Client())) {
  setObjectName("LevelMap");
  LetResize(SmallestClient);
  scroll_->setObjectName("MapScroll");
  scroll_->setWidget(pic_);
  // FitScale sets the picture's size; a resizable widget would be stretched by the scroll area
  // instead.
  scroll_->setWidgetResizable(false);
  // Always there, so that the height the map fits does not change with it.
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  status_->setObjectName("MapStatus");
  auto* layout = new QVBoxLayout(Client());
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(scroll_, 1);
  layout->addWidget(status_);
  // As first opened, the view is one screen high at scale 1.
  const int view = MapScreenSide + 2 * scroll_->frameWidth() +
                   scroll_->horizontalScrollBar()->sizeHint().height();
  resize(width(), view + layout->spacing() + status_->sizeHint().height());
  scroll_->viewport()->installEventFilter(this);
  SetKeyPreview(true, &host_.Guard());
  // The list of edits is ignored: any notice composes all screens again.
  changes_ = program_.RomImage.History().Listen(
      host_.Guard().Wrap([this](std::span<const ByteEdit>) { Update(); }));
}

// Defined here because unique_ptr needs the complete MapScreens to delete it, and the header only
// declares that class.
LevelMap::~LevelMap() = default;

QWidget& LevelMap::MapPicture() const { return *pic_; }

QString LevelMap::Status() const { return status_->text(); }

// Composes each screen into map_, then refits the scale, moves the frame and writes the status. A
// KstvError empties the map but still reaches those last steps, so that the window shows the
// failure.
void LevelMap::Update() {
  failure_.clear();
  try {
    const int screens = MapScreenCount(LevelOf(program_));
    if (!screens_) screens_ = std::make_unique<MapScreens>(program_);
    screens_->Recolour();
    // The image is allocated again only when the number of screens changes; otherwise the old
    // pixels are overwritten.
    if (map_.size() != QSize(MapScreenSide * screens, MapScreenSide)) {
      map_ = QImage(MapScreenSide * screens, MapScreenSide, QImage::Format_RGB32);
      if (map_.isNull())
        throw KstvError("no memory for a map of " + std::to_string(screens) + " screens");
    }
    // Written in place; a copy taken earlier keeps what it showed.
    uint32_t* pixels = reinterpret_cast<uint32_t*>(map_.bits());
    // Counted in pixels, not bytes, because the spans below hold 32-bit pixels.
    const size_t stride = static_cast<size_t>(map_.bytesPerLine()) / sizeof(uint32_t);
    const std::span<uint32_t> all(pixels, stride * MapScreenSide);
    for (int s = 0; s < screens; ++s) {
      const std::exception_ptr failure = screens_->Compose(s);
      // Only the first failure is kept for the status line; the loop goes on, so the later screens
      // are still drawn.
      if (failure && failure_.isEmpty()) failure_ = WhatFailed(s, failure);
      // A screen starts in the map's first row at its own column, and its next rows follow one
      // stride apart. With a side of 256, screen 2 starts at pixel 512.
      screens_->CopyPixels(all.subspan(static_cast<size_t>(MapScreenSide * s)), stride);
    }
  } catch (const KstvError& e) {
    // A null image has width 0, so the code that derives the screen count from it finds none: no
    // frame, no hit, no key taken here.
    map_ = QImage();
    failure_ = QString::fromStdString(e.what());
  }
  // The scale comes first, since ShowCurrent works out the scroll position from scale_ and the
  // picture's size.
  FitScale();
  ShowCurrent();
  // ShowCurrent writes the status only when the frame moves, so a new failure or screen count
  // needs this call.
  Say(Resting());
}

QString LevelMap::Resting() const {
  if (!failure_.isEmpty()) return failure_;
  const int screens = map_.width() / MapScreenSide;
  return QString("%1 screens; screen %2 is current. A click on a screen makes it current.")
      .arg(screens)
      .arg(QString::fromStdString(Hex(static_cast<uint32_t>(program_.CurScreen))));
}

void LevelMap::ShowCurrent() {
  const int screens = map_.width() / MapScreenSide;
  std::optional<int> framed;
  // A CurScreen outside the map leaves no frame, and the view is then not scrolled.
  if (program_.CurScreen >= 0 && program_.CurScreen < screens) framed = program_.CurScreen;
  if (framed != framed_) {
    framed_ = framed;
    pic_->update();
    Say(Resting());
  }
  if (framed_) {
    const int side = MapScreenSide * scale_;
    // Aims at the screen's middle with a margin of half a side plus one, so its full width comes
    // into view. With side 256, screen 2 has its middle at 640 and the margin of 129 reaches from
    // 511 to 769.
    scroll_->ensureVisible(*framed_ * side + side / 2, side / 2, side / 2 + 1, 0);
  }
}

void LevelMap::FitScale() {
  const int height = scroll_->viewport()->height();
  // Whole-number division: with a side of 256, a view 600 high gives scale 2. One 200 high gives
  // 0, raised to 1, and the map is then taller than the view.
  scale_ = std::max(1, height / MapScreenSide);
  // A wheel's notch (three steps) goes three eighths of a screen.
  scroll_->horizontalScrollBar()->setSingleStep(MapScreenSide * scale_ / 8);
  const QSize size = map_.size() * scale_;
  if (pic_->size() != size) pic_->resize(size);
  // Needed even when the size is unchanged, because Update may have written new pixels.
  pic_->update();
}

bool LevelMap::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_->viewport() && event->type() == QEvent::Resize) {
    const int before = scale_;
    FitScale();
    // Only a new scale moves the screens; at the same scale the user's scroll position is left
    // alone.
    if (scale_ != before) ShowCurrent();
  }
  // The wheel goes along the strip while the map fits the view's height.
  if (watched == scroll_->viewport() && event->type() == QEvent::Wheel &&
      scroll_->verticalScrollBar()->maximum() == 0) {
    // Returning true afterwards keeps the viewport from handling the same wheel event a second
    // time.
    QCoreApplication::sendEvent(scroll_->horizontalScrollBar(), event);
    return true;
  }
  return FixedWindow::eventFilter(watched, event);
}

std::optional<int> LevelMap::ScreenAt(QPoint at) const {
  const int side = MapScreenSide * scale_;
  // Negative positions are refused before the division, which rounds toward zero and would turn -5
  // into screen 0.
  if (at.x() < 0 || at.y() < 0 || at.y() >= side) return std::nullopt;
  const int screen = at.x() / side;
  if (screen >= map_.width() / MapScreenSide) return std::nullopt;
  return screen;
}

void LevelMap::PressAt(QPoint at) {
  if (const std::optional<int> screen = ScreenAt(at)) MakeCurrent(*screen);
}

// Expects a screen on the map: PressAt gets it from ScreenAt, and KeyDownTaken clamps it. The
// frame is not moved here but by ShowCurrent.
void LevelMap::MakeCurrent(int screen) {
  if (screen == program_.CurScreen) return;
  program_.CurScreen = screen;
  host_.Update_Scrn();
}

// The target is clamped to the map, so Left on screen 0 aims at -1, stays at 0 and still counts as
// taken. With no map, last is -1 and the key goes to the base class, before std::clamp could get
// an upper bound below its lower one.
bool LevelMap::KeyDownTaken(int keyCode, int shift) {
  const int last = map_.width() / MapScreenSide - 1;
  struct Key {
    int Code;
    int Screen;
  };
  const int now = program_.CurScreen;
  const std::array<Key, 4> keys{{{37, now - 1}, {39, now + 1}, {36, 0}, {35, last}}};
  const auto* key =
      std::find_if(keys.begin(), keys.end(), [keyCode](const Key& k) { return k.Code == keyCode; });
  if (key == keys.end() || last < 0) return FixedWindow::KeyDownTaken(keyCode, shift);
  MakeCurrent(std::clamp(key->Screen, 0, last));
  return true;
}

void LevelMap::HoverAt(std::optional<QPoint> at) {
  const std::optional<int> screen = at ? ScreenAt(*at) : std::nullopt;
  if (!screen) {
    Say(Resting());
    return;
  }
  QString text = "Screen " + QString::fromStdString(Hex(static_cast<uint32_t>(*screen)));
  try {
    const GameLevel level = LevelOf(program_);
    // The right side is evaluated in full before it is appended, so an exception on the way leaves
    // text with the screen number alone.
    text += ", layout " + QString::fromStdString(Hex(level.ScreenLayout(*screen))) + ", section " +
            QString::number(FindSection(level, *screen));
  } catch (const KstvError&) {
    // The status line names the screen only; the map says what failed.
  }
  // A failure of the last drawing stays readable while the pointer moves over the map.
  Say(failure_.isEmpty() ? text : text + " — " + failure_);
}

void LevelMap::Say(const QString& text) { status_->setText(text); }

}  // namespace kstv
