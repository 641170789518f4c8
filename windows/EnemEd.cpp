// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/EnemEd.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolTip>
#include <algorithm>

#include "config/Errors.h"
#include "game/DescribedRead.h"
#include "game/Enemies.h"
#include "game/EnemyEdits.h"
#include "game/LevelEdits.h"
#include "game/PaletteColours.h"
#include "game/Program.h"
#include "platform/Fonts.h"
#include "platform/Frame.h"
#include "platform/Guard.h"
#include "platform/ListBox.h"
#include "platform/PaintBatch.h"
#include "platform/PictureBox.h"
#include "platform/TextBoxStyle.h"
#include "platform/UpDown.h"
#include "views/EnemyView.h"
#include "views/Overlays.h"
#include "windows/HoverFacts.h"
#include "windows/WindowHost.h"

namespace kstv {

namespace {

constexpr PictureDesign TilePicDesign{3920, 3920};
constexpr PictureDesign PalPicDesign{4140, 915};
constexpr int ScrollLimit = 32767;  // a scroll bar's value is a 16-bit integer
constexpr int LeftButton = 1, RightButton = 2;

// The rows of the frame: label, text box and spinner at frame row y, and the
// selected enemy's field they show and change.
struct FrameRow {
  const char* Label;
  const char* LabelName;
  const char* Box;
  const char* Spinner;
  int Y;
  EnemyField Field;
};
// CreateFrame builds one row of controls from each entry, and Field ties the row to its byte.
// Field also indexes fieldBoxes_, which has four slots, so another field needs a longer array
// there as well as an entry here. The rows start at y 24 to clear CurEnemTB, which takes the
// frame's first 19 pixels.
constexpr std::array<FrameRow, 4> FrameRows{{
    {"Type", "Label2", "TypeTB", "UpDown3", 24, EnemyField::Type},
    {"X Position", "Label3", "XTB", "UpDown4", 48, EnemyField::X},
    {"Y Position", "Label4", "YTB", "UpDown5", 72, EnemyField::Y},
    {"Screen", "Label5", "ScrTB", "UpDown6", 96, EnemyField::Screen},
}};

// Returns the widget it was given, with its own type, so creating, naming and placing fit in one
// expression. The callers create the widget with a parent, which then owns and deletes it.
template <class W>
W* Placed(W* widget, const char* name, QRect geometry) {
  widget->setObjectName(name);
  widget->setGeometry(geometry);
  return widget;
}

// Sets only the position, because the box takes its size from design; Placed would overwrite that
// size with a rectangle's.
platform::PictureBox* PictureAt(QWidget* parent, const char* name, PictureDesign design,
                                QPoint at) {
  auto* box = new platform::PictureBox(design, parent);
  box->setObjectName(name);
  box->move(at);
  return box;
}

QLineEdit* TextBox(QWidget* parent, const char* name, QRect geometry) {
  return Placed(new QLineEdit(parent), name, geometry);
}

// The frame's boxes change at every step of a drag: their panels are kept painted.
QLineEdit* FieldBox(QWidget* frame, const char* name, QRect geometry) {
  QLineEdit* box = TextBox(frame, name, geometry);
  platform::KeepPanelPainted(*box);
  return box;
}

platform::UpDown* Spinner(QWidget* parent, const char* name, QRect geometry) {
  return Placed(new platform::UpDown(parent, geometry), name, geometry);
}

// Each byte becomes the one character with the same code. The length is passed along, so a zero
// byte would not cut the text short.
QString Latin1(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Rewriting a box with its own text would only lay the text out again.
void SetText(QLineEdit* box, const QString& text) {
  // setText also drops the box's selection and undo history and puts the cursor at the end, so
  // skipping an equal text leaves those as the user had them.
  if (box->text() != text) box->setText(text);
}

}  // namespace

template <class Step>
void EnemEd::Hold(const Step& step) {
  // Only a KstvError is kept; any other exception passes through and ends the handler at once.
  // Since held_ keeps the first failure and ignores later ones, a handler that uses Hold has to
  // clear held_ at its start, or a failure left from an earlier run would hide its own.
  try {
    step();
  } catch (const KstvError&) {
    if (!held_) held_ = std::current_exception();
  }
}

// Two paths lead to a redraw. A change of screen goes through scrnScroll_ to ScrnScroll_Change and
// on to the host. A change of bytes is written inside an edit step, and the listener registered
// below redraws when the edits touch the screen shown. CreateControls has to run before
// ShowPickedColour, which uses palPic_, a null pointer until then.
EnemEd::EnemEd(Program& program, WindowHost& host)
    : SurfaceWindow("Enemy Editor", QSize(554, 491)),
      program_(program),
      host_(host),
      drag_(program.RomImage.History()) {
  setObjectName("EnemEd");
  setFont(platform::MsSansSerif(8.25, false));
  CreateControls();
  FixSize();
  CreateSurfaces(program_);
  SetKeyPreview(true, &host_.Guard());
  ShowPickedColour();
  // Only what its screen is drawn from: a block no structure of it uses is not there.
  ListenToChanges(program_, host, [this](std::span<const ByteEdit> edits) {
    if (TouchesScreen(LevelOf(program_), program_.CurScreen, edits)) RedrawScreen();
  });
}

// The controls are children of the client area. Those used again later are kept in members; the
// others, such as the two spinners and the chart button, are needed here only to connect their
// signals.
void EnemEd::CreateControls() {
  QWidget* client = Client();
  screenPic_ = PictureAt(client, "ScreenPic", EnemyScreenDesign, {8, 8});
  tilePic_ = PictureAt(client, "TilePic", TilePicDesign, {280, 8});
  palPic_ = PictureAt(client, "PalPic", PalPicDesign, {272, 288});
  ShowFactsOnHover(*screenPic_, host_, PictureId::EnemyScreen);
  ShowFactsOnHover(*tilePic_, host_, PictureId::EnemyTiles);
  ShowFactsOnHover(*palPic_, host_, PictureId::EnemyPalettes);
  scrnScroll_ = Placed(new QScrollBar(Qt::Horizontal, client), "ScrnScroll", {32, 272, 233, 17});
  // Its change event: once the slider is let go, not while it is dragged; a
  // click beside the slider moves one screen, as the arrows do.
  scrnScroll_->setTracking(false);
  scrnScroll_->setPageStep(1);
  text1_ = TextBox(client, "Text1", {8, 272, 25, 19});
  Placed(new QLabel("Screen Preset:", client), "Label1", {136, 296, 73, 17});
  platform::UpDown* upDown1 = Spinner(client, "UpDown1", {216, 296, 17, 17});
  text2_ = TextBox(client, "Text2", {232, 296, 33, 19});
  platform::UpDown* upDown2 = Spinner(client, "UpDown2", {96, 304, 17, 25});
  CreateFrame();
  // A drag rewrites one item's text at every step.
  list1_ = Placed(new platform::ListBox(client), "List1", {376, 384, 169, 95});
  auto* pcShowCmd =
      Placed(new QPushButton("Palette Chart..", client), "PCShowCmd", {408, 360, 145, 17});

  const platform::Guard& guard = host_.Guard();
  screenPic_->OnMouseDown =
      guard.Wrap([this](int b, int s, double x, double y) { ScreenPicMouseDown(b, s, x, y); });
  screenPic_->OnMouseMove = guard.WrapRepeating(
      [this](int b, int s, double x, double y) { ScreenPicMouseMove(b, s, x, y); });
  palPic_->OnMouseDown =
      guard.Wrap([this](int b, int s, double x, double y) { PalPicMouseDown(b, s, x, y); });
  screenPic_->OnMouseUp =
      guard.Wrap([this](int b, int s, double x, double y) { ScreenPicMouseUp(b, s, x, y); });
  connect(scrnScroll_, &QScrollBar::valueChanged, this,
          guard.Wrap([this] { ScrnScroll_Change(); }));
  // A press on the screen takes the focus from a text box, so the arrows nudge.
  screenPic_->setFocusPolicy(Qt::ClickFocus);
  // Qt reports row -1 when the list has no current row, which names no enemy and must not reach
  // List1_Click.
  connect(list1_, &QListWidget::currentRowChanged, this, guard.Wrap([this](int row) {
    if (row >= 0) List1_Click(row);
  }));
  connect(curEnemTB_, &QLineEdit::returnPressed, this, guard.Wrap([this] { CurEnemTB_Enter(); }));
  connect(pcShowCmd, &QPushButton::clicked, this, guard.Wrap([this] { PCShowCmd_Click(); }));
  connect(text1_, &QLineEdit::returnPressed, this, guard.Wrap([this] { Text1_Enter(); }));
  connect(text2_, &QLineEdit::returnPressed, this, guard.Wrap([this] { Text2_Enter(); }));
  // The direction is captured by value because the loop variable is gone by the time a spinner is
  // clicked.
  for (const bool up : {true, false}) {
    const auto signal = up ? &platform::UpDown::UpClicked : &platform::UpDown::DownClicked;
    connect(upDown1, signal, this, guard.Wrap([this, up] { UpDown1_Click(up); }));
    connect(upDown2, signal, this, guard.Wrap([this, up] { UpDown2_Click(up); }));
  }
}

void EnemEd::CreateFrame() {
  // The caption leaves room for CurEnemTB, which sits in the caption line.
  auto* frame = Placed(new platform::Frame(QString("Enemy") + QString(12, ' '), Client()), "Frame1",
                       {16, 312, 145, 129});
  curEnemTB_ = FieldBox(frame, "CurEnemTB", {48, 0, 33, 19});
  const platform::Guard& guard = host_.Guard();
  for (const FrameRow& row : FrameRows) {
    Placed(new QLabel(row.Label, frame), row.LabelName, {16, row.Y, 56, 17});
    QLineEdit* box = FieldBox(frame, row.Box, {72, row.Y, 41, 19});
    platform::UpDown* spinner = Spinner(frame, row.Spinner, {112, row.Y, 17, 19});
    // The designed box reaches a pixel under its spinner.
    platform::LeaveOverlapToSpinner(*box, *spinner);
    // BoxOf reads this array, so it gives a null pointer for a field until that field's row has
    // been built. The named pointers set after the loop are the same four widgets.
    fieldBoxes_[static_cast<size_t>(row.Field)] = box;
    const EnemyField field = row.Field;
    connect(box, &QLineEdit::returnPressed, this,
            guard.Wrap([this, field] { FieldTB_Enter(field); }));
    connect(spinner, &platform::UpDown::UpClicked, this,
            guard.Wrap([this, field] { FieldUpDown_Click(field, true); }));
    connect(spinner, &platform::UpDown::DownClicked, this,
            guard.Wrap([this, field] { FieldUpDown_Click(field, false); }));
  }
  typeTB_ = BoxOf(EnemyField::Type);
  xTB_ = BoxOf(EnemyField::X);
  yTB_ = BoxOf(EnemyField::Y);
  scrTB_ = BoxOf(EnemyField::Screen);
}

// The order matters: the background has to be composed before ListEnemies draws the enemies onto
// it, and both have to be done before the surfaces are copied to the pictures. A failure in the
// layout text or in an enemy is held until the pictures are up to date, while one in the three
// background composers leaves at once.
void EnemEd::Update() {
  held_ = nullptr;
  {
    // Setting the range is no change by the user: CurScreen stays as it is.
    const QSignalBlocker quiet(scrnScroll_);
    const int64_t lastScreen = LevelOf(program_).Value(LevelEntry::LastScreen);
    // The clamp is done in 64 bits before the cast, so a large value cannot turn into a wrong
    // small one: 40000 gives the range 0 to 32767, and a negative value gives 0 to 0, a single
    // screen.
    scrnScroll_->setRange(0, static_cast<int>(std::clamp<int64_t>(lastScreen, 0, ScrollLimit)));
    scrnScroll_->setValue(program_.CurScreen);
  }
  const GameLevel level = LevelOf(program_);
  ComposeEnemyPalettes(program_.SurfEnemPal);
  ComposeEnemyTiles(level, program_.SurfEnemTile);
  ComposeEnemyScreen(level, program_.CurScreen, program_.SurfEnemScreen, program_.SurfEnemBack);
  SetText(text1_, Latin1(Hex(static_cast<uint32_t>(program_.CurScreen))));
  Hold([&] { ShowScreenLayout(); });
  ListEnemies(false);
  {
    const platform::PaintBatch batch({screenPic_, tilePic_, palPic_});
    SurfBlit(*screenPic_, program_.SurfEnemScreen);
    SurfBlit(*tilePic_, program_.SurfEnemTile);
    SurfBlit(*palPic_, program_.SurfEnemPal);
  }
  RaiseHeld();
}

// Text2 is refreshed along with the picture, since the changed byte may be the screen's layout
// number. The scroll bar and Text1 are left alone because CurScreen has not changed.
void EnemEd::RedrawScreen() {
  held_ = nullptr;
  ComposeEnemyScreen(LevelOf(program_), program_.CurScreen, program_.SurfEnemScreen,
                     program_.SurfEnemBack);
  Hold([&] { ShowScreenLayout(); });
  ListEnemies(false);
  SurfBlit(*screenPic_, program_.SurfEnemScreen);
  RaiseHeld();
}

// The one place in this class that writes CurScreen. Text1, UpDown2 and CurEnemTB move the scroll
// bar instead and arrive here through its signal. Update sets the bar with its signals blocked, so
// a redraw does not lead back here.
void EnemEd::ScrnScroll_Change() {
  program_.CurScreen = scrnScroll_->value();
  host_.Update_Scrn();
}

void EnemEd::PCShowCmd_Click() { host_.ShowPalChart(); }

void EnemEd::ShowScreenLayout() {
  SetText(text2_, Latin1(Hex(LevelOf(program_).ScreenLayout(program_.CurScreen))));
}

void EnemEd::Text2_Enter() {
  const std::string text = text2_->text().toStdString();
  if (const std::optional<uint8_t> layout = ParseHexByte(text))
    SetScreenLayoutTo(*layout);
  else
    RefuseAt(text2_, Latin1(Hex(LevelOf(program_).ScreenLayout(program_.CurScreen))),
             NotAByteReason(text));
}

void EnemEd::UpDown1_Click(bool up) {
  const GameLevel level = LevelOf(program_);
  // The clamp keeps the number of layouts between 1 and 256, so the remainder below never divides
  // by zero and its result fits a byte.
  const int count =
      static_cast<int>(std::clamp<int64_t>(level.Value(LevelEntry::LastLayout), 0, 255)) + 1;
  const int stored = level.ScreenLayout(program_.CurScreen);
  // In C++ the remainder of a negative number is negative, hence the added count and the second
  // remainder. With 16 layouts, down from 0 gives -1, then 15, then 15; up from 15 gives 0, then
  // 16, then 0. A stored number beyond the layouts also lands inside: up from 20 gives 5.
  SetScreenLayoutTo(((up ? stored + 1 : stored - 1) % count + count) % count);
}

void EnemEd::SetScreenLayoutTo(int layout) {
  const int screen = program_.CurScreen;
  const GameLevel level = LevelOf(program_);
  // Checked before the step is opened, so a refused layout adds nothing to the undo history.
  if (const std::optional<std::string> refusal = ScreenLayoutRefusal(level, screen, layout)) {
    RefuseAt(text2_, Latin1(Hex(level.ScreenLayout(screen))), *refusal);
    return;
  }
  {
    // The step's notice redraws the screen, as every window that shows it.
    const EditStep step(program_.RomImage.History(), ScreenStepName(screen));
    // The cast loses nothing: Text2 passes a parsed byte and UpDown1 a number from 0 to 255.
    SetScreenLayout(program_, screen, static_cast<uint8_t>(layout));
  }
  ShowScreenLayout();  // "01" for the layout it had already reads "1"
}

void EnemEd::UpDown2_Click(bool up) {
  // Within its range the scroll bar's own step runs its change event.
  scrnScroll_->setValue(scrnScroll_->value() + (up ? 1 : -1));
}

void EnemEd::Text1_Enter() {
  const std::string text = text1_->text().toStdString();
  const QString shown = Latin1(Hex(static_cast<uint32_t>(program_.CurScreen)));
  const std::optional<uint8_t> screen = ParseHexByte(text);
  if (!screen) {
    RefuseAt(text1_, shown, NotAByteReason(text));
    return;
  }
  // Without this check the scroll bar would clamp a number that is too large and quietly go to the
  // last screen.
  if (const std::optional<std::string> refusal = ScreenRefusal(LevelOf(program_), *screen)) {
    RefuseAt(text1_, shown, *refusal);
    return;
  }
  // Setting the bar to its present value emits no signal, so nothing would rewrite the box: "07"
  // typed on screen 7 would stay instead of becoming "7".
  if (*screen == scrnScroll_->value()) {
    SetText(text1_, shown);
    return;
  }
  scrnScroll_->setValue(*screen);
}

void EnemEd::RefuseAt(QLineEdit* box, const QString& text, const std::string& reason) {
  box->setText(text);
  // The tooltip takes screen coordinates; the point is the box's lower left corner, so the reason
  // appears by the box it concerns.
  QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), Latin1(reason), box);
}

// Draws in three passes: erase the enemies, change the bytes, draw them again. Erasing has to come
// first because it works from the stored positions, and the old one is lost once the new one is
// written. The write is held, so the enemies are drawn again even when it fails. The picture is
// copied once, at the end, so the erased state is not shown. The step object lives until the
// function returns, which puts the write inside it.
void EnemEd::ScreenPicMouseDown(int button, int, double x, double y) {
  if (button != LeftButton && button != RightButton) return;
  // The drag's step, or a new one when the drag has none open.
  const Drag::Handler step = drag_.Step((button == LeftButton ? "Move Enemy " : "Snap Enemy ") +
                                        std::to_string(program_.CurEnemy));
  held_ = nullptr;
  ListEnemies(true);
  Hold([&] {
    if (button == LeftButton)
      PlaceEnemy(program_, program_.CurEnemy, x, y);
    else
      SnapEnemy(program_, program_.CurEnemy);
  });
  ListEnemies(false);
  SurfBlit(*screenPic_, program_.SurfEnemScreen);
  RaiseHeld();
}

void EnemEd::ScreenPicMouseMove(int button, int shift, double x, double y) {
  // A move with only the left button held drags: the press again, at the pointer.
  if (button == LeftButton) {
    // No hit test is made during a drag, so passing over another enemy does not change which one
    // is dragged.
    ScreenPicMouseDown(button, shift, x, y);
    return;
  }
  // Over empty ground there is no hit and the last selected enemy stays selected.
  if (const std::optional<int> hit = EnemyUnderPointer(LevelOf(program_), program_.CurScreen, x, y))
    Select(*hit);
}

void EnemEd::Select(int enemy) {
  program_.CurEnemy = enemy;
  ShowEnemy();
  OutlineSelected();
}

// Rows carry no enemy index. The list follows the order of the screen's enemies, so row 2 is the
// third index returned here. The bounds check covers a list with more rows than the level now
// gives.
void EnemEd::List1_Click(int row) {
  const std::vector<int> listed = EnemiesOnScreen(LevelOf(program_), program_.CurScreen);
  if (row < static_cast<int>(listed.size())) Select(listed[static_cast<size_t>(row)]);
}

void EnemEd::CurEnemTB_Enter() {
  const GameLevel level = LevelOf(program_);
  const EnemyChoice choice = ParseEnemyIndex(level, curEnemTB_->text().toStdString());
  if (!choice.Enemy) {
    RefuseAt(curEnemTB_, QString::number(program_.CurEnemy), choice.Refusal);
    return;
  }
  const int screen = FieldValue(level, *choice.Enemy, EnemyField::Screen);
  // Set before the scroll bar moves: setValue runs ScrnScroll_Change before it returns, and the
  // redraw shows whichever enemy CurEnemy names at that moment.
  program_.CurEnemy = *choice.Enemy;
  // Its screen, when the level has it: the move redraws the boxes and the outline.
  if (screen != program_.CurScreen && screen <= scrnScroll_->maximum())
    scrnScroll_->setValue(screen);
  else
    Select(*choice.Enemy);
}

bool EnemEd::KeyDownTaken(int keyCode, int shift) {
  struct Arrow {
    int Code, Dx, Dy;
  };
  constexpr std::array<Arrow, 4> Arrows{{{37, -1, 0}, {38, 0, -1}, {39, 1, 0}, {40, 0, 1}}};
  const auto* arrow = std::find_if(Arrows.begin(), Arrows.end(),
                                   [keyCode](const Arrow& a) { return a.Code == keyCode; });
  constexpr int ShiftKey = 1;
  // Any modifier besides Shift hands the key on: a shift value of 3 leaves 2 after the mask, so it
  // is not a nudge. With no focused widget the cast gives null, which counts as no text box.
  if (arrow == Arrows.end() || (shift & ~ShiftKey) != 0 ||
      qobject_cast<QLineEdit*>(focusWidget()) != nullptr)
    return SurfaceWindow::KeyDownTaken(keyCode, shift);
  const int by = (shift & ShiftKey) ? 8 : 1;
  // One of the two components is zero, so a nudge runs along one axis: Shift with Left gives (-8,
  // 0).
  Nudge(arrow->Dx * by, arrow->Dy * by);
  return true;
}

void EnemEd::PalPicMouseDown(int, int shift, double x, double y) {
  constexpr int CtrlKey = 2, Pitch = 32, Swatch = 30;
  // Negative coordinates are refused before the cast, which rounds toward zero and would turn -0.5
  // into a hit on the first swatch.
  if (!(shift & CtrlKey) || x < 0 || y < 0 || y >= Swatch) return;
  const int n = static_cast<int>(x) / Pitch;
  const PickedColour picked{true, n};
  // Swatches are 30 pixels wide and start every 32, so a press in the two-pixel gap picks nothing.
  // At x 70 the entry is 2 with remainder 6, a hit; at x 62 it is 1 with remainder 30, the gap.
  if (static_cast<int>(x) % Pitch >= Swatch || !IsPaletteEntry(picked)) return;
  program_.Picked = picked;
  host_.ShowPickedColour();
}

std::optional<ClipPlace> EnemEd::ClipTarget() const {
  return ClipPlace{ClipKind::Enemy, program_.CurEnemy};
}

// With nothing picked, or an entry that is not a sprite palette's, frame stays empty and the old
// outline goes.
void EnemEd::ShowPickedColour() {
  std::optional<QRect> frame;
  if (const std::optional<PickedColour>& picked = program_.Picked; picked && picked->Sprite)
    frame = QRect(QPoint(32 * picked->Entry, 0), QPoint(32 * picked->Entry + 29, 29));
  palPic_->SetSelectionOutline(frame);
}

// Uses the same erase, write and draw order as ScreenPicMouseDown, for the same reason.
void EnemEd::Nudge(int dx, int dy) {
  const int enemy = program_.CurEnemy;
  drag_.End();  // a key ends a drag: the nudge is a step of its own
  EditStep step(program_.RomImage.History(), NudgeStepName(enemy));
  held_ = nullptr;
  ListEnemies(true);
  Hold([&] { NudgeEnemy(program_, enemy, dx, dy); });
  ListEnemies(false);
  SurfBlit(*screenPic_, program_.SurfEnemScreen);
  RaiseHeld();
}

void EnemEd::ScreenPicMouseUp(int, int, double, double) { drag_.End(); }

void EnemEd::FieldTB_Enter(EnemyField field) {
  const std::string text = BoxOf(field)->text().toStdString();
  if (const std::optional<uint8_t> value = ParseHexByte(text))
    SetField(field, *value);
  else
    Refuse(field, NotAByteReason(text));
}

void EnemEd::FieldUpDown_Click(EnemyField field, bool up) {
  // Starts from the stored byte, not from the box, so text typed without Enter is ignored.
  const uint8_t stored = FieldValue(LevelOf(program_), program_.CurEnemy, field);
  // The sum is made as an int and the cast keeps its low byte: FF plus one is 256, which becomes
  // 00, and 00 minus one is -1, which becomes FF.
  SetField(field, static_cast<uint8_t>(up ? stored + 1 : stored - 1));
}

void EnemEd::SetField(EnemyField field, uint8_t value) {
  const int enemy = program_.CurEnemy;
  // Asked before the step opens and before anything is erased, so a refusal leaves both the
  // picture and the undo history untouched.
  if (const std::optional<std::string> refusal =
          FieldRefusal(LevelOf(program_), enemy, field, value)) {
    Refuse(field, *refusal);
    return;
  }
  // As a drag step: every enemy erased, the byte written, every enemy drawn again.
  EditStep step(program_.RomImage.History(), FieldStepName(enemy, field));
  held_ = nullptr;
  ListEnemies(true);
  Hold([&] { SetEnemyField(program_, enemy, field, value); });
  ListEnemies(false);
  SurfBlit(*screenPic_, program_.SurfEnemScreen);
  RaiseHeld();
}

void EnemEd::Refuse(EnemyField field, const std::string& reason) {
  // ShowEnemy rewrites all the frame's boxes, so the text read from the box below is already the
  // stored value.
  ShowEnemy();  // the stored value back
  QLineEdit* box = BoxOf(field);
  RefuseAt(box, box->text(), reason);
}

// The erasing and the drawing pass share this code; each refills pass_, from which List1 is
// refreshed. After a write it is the drawing pass that brings the new values into the list and the
// boxes.
void EnemEd::ListEnemies(bool erase) {
  ComposeEnemies(LevelOf(program_), program_.CurScreen, program_.SurfEnemScreen,
                 program_.SurfEnemBack, erase, pass_);
  // A failure already held came earlier in the handler and takes precedence over the pass's own.
  if (!held_) held_ = pass_.Failure;
  ShowItems(pass_.Items);
  Hold([&] { ShowEnemy(); });
  // An erasing pass is followed by a drawing one in the same handler, so the outline is moved
  // once, to the enemy's final place.
  if (!erase) OutlineSelected();
}

void EnemEd::OutlineSelected() {
  // Stays empty when EnemyOutline finds no box, which removes the outline left by the enemy
  // selected before.
  std::optional<QRect> rect;
  if (const auto box = EnemyOutline(LevelOf(program_), program_.CurScreen, program_.CurEnemy))
    rect = QRect(QPoint(box->Left, box->Top), QPoint(box->Right, box->Bottom));
  screenPic_->SetSelectionOutline(rect);
}

// The enemy is read before any box is written, so a failed read leaves the boxes as they were. The
// index is shown in decimal and the fields in hexadecimal, as the boxes accept them.
void EnemEd::ShowEnemy() {
  const EnemyFields e = ReadEnemy(LevelOf(program_), program_.CurEnemy);
  SetText(curEnemTB_, QString::number(program_.CurEnemy));
  SetText(typeTB_, Latin1(Hex(e.Type)));
  SetText(xTB_, Latin1(Hex(e.X)));
  SetText(yTB_, Latin1(Hex(e.Y)));
  SetText(scrTB_, Latin1(Hex(e.Screen)));
}

void EnemEd::ShowItems(const std::vector<EnemyItem>& items) {
  // As a list refilled from nothing: no item selected, scrolled to the top.
  // Items that did not change keep their entries (a drag rewrites one). The
  // refill is no choice of a row.
  const QSignalBlocker quiet(list1_);
  // With equal counts, row k of the list still stands for entry k of shownItems_, so items can be
  // compared one by one. A different count means rows came or went, and the list is built anew.
  if (items.size() != shownItems_.size() || list1_->count() != static_cast<int>(items.size())) {
    list1_->clear();
    for (const auto& [type, y, x] : items) list1_->addItem(Latin1(EnemyItemText(type, y, x)));
  } else {
    if (list1_->currentRow() != -1) list1_->setCurrentRow(-1);
    if (!list1_->selectedItems().isEmpty()) list1_->clearSelection();
    if (list1_->verticalScrollBar()->value() != 0) list1_->scrollToTop();
    for (size_t k = 0; k < items.size(); ++k)
      if (items[k] != shownItems_[k]) {
        const auto& [type, y, x] = items[k];
        list1_->item(static_cast<int>(k))->setText(Latin1(EnemyItemText(type, y, x)));
      }
  }
  // Has to match what the list now holds, because the next call compares against this copy and not
  // against the texts in the list.
  shownItems_ = items;
}

// Comes last in a handler because it may leave by exception, and the picture has to be copied
// before that. held_ is emptied before the rethrow, so the same failure is not raised twice.
// Catching it here gives Failing the exception, and the bare throw passes it on with its original
// type.
void EnemEd::RaiseHeld() {
  std::exception_ptr failure = std::exchange(held_, nullptr);
  if (!failure) return;
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    Failing(e);
    throw;
  }
}

}  // namespace kstv
