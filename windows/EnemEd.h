// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Enemy Editor window: one screen of the level with its enemies drawn over
// the dimmed background, the section's sprite tile sheet and two sprite
// palettes; the enemies of the screen in List1 and the selected one's fields in
// the frame's text boxes. Hovering selects an enemy, the left button drags it,
// the right button snaps it to the 8-pixel grid; a press through its release
// is one undo step ("Move Enemy 3", "Snap Enemy 3"). The frame's boxes take
// typed values and their spinners step them (game/EnemyEdits.h), each commit
// one undo step ("Enemy 3 X"). Text1 shows CurScreen and takes a typed one;
// UpDown2 steps it. Text2 shows the layout of CurScreen and takes a typed one
// ("Screen 7 Layout"); UpDown1 steps it. A row of List1, or an index typed
// into CurEnemTB, selects an enemy; the arrow keys nudge the selected one
// ("Nudge Enemy 3") while no text box has the focus.
#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "game/EditHistory.h"
#include "game/EnemyEdits.h"
#include "views/EnemyDrawing.h"
#include "windows/SurfaceWindow.h"

class QLineEdit;
class QListWidget;
class QScrollBar;

namespace kstv {

class WindowHost;
struct Program;

namespace platform {
class PictureBox;
}

class EnemEd : public SurfaceWindow {
  Q_OBJECT

 public:
  // Creates the window, hidden, and runs its load handler (creates the four
  // surfaces).
  EnemEd(Program& program, WindowHost& host);

  // Redraws every picture from the game image and copies it to the screen.
  void Update();

  // Handlers. Mouse coordinates are ScreenPic's inside pixels; button 1 left,
  // 2 right (for moves: the set held). A press, or a move with the left
  // button held when no drag is open, begins the drag's edit step; the held
  // moves write within it and the release ends it (the picture reports a
  // release wherever the drag ends, platform/PictureBox.h).
  void ScreenPicMouseDown(int button, int shift, double x, double y);
  void ScreenPicMouseMove(int button, int shift, double x, double y);
  void ScreenPicMouseUp(int button, int shift, double x, double y);
  // CurScreen := the scroll bar's value, then the main window's screen update.
  void ScrnScroll_Change();
  // Enter in a field's box (TypeTB, XTB, YTB, ScrTB): one or two hexadecimal
  // digits become the selected enemy's field, redrawn as a drag step redraws.
  // Other text, or a screen outside the neighbours', puts the stored value
  // back and says why in a tooltip at the box.
  void FieldTB_Enter(EnemyField field);
  // A click on a field's spinner (UpDown3..UpDown6): the stored value plus or
  // minus one, 00 and FF wrapping, committed as a typed value is.
  void FieldUpDown_Click(EnemyField field, bool up);
  void PCShowCmd_Click();
  // Enter in Text2: one or two hexadecimal digits become the layout CurScreen
  // shows (refused beyond the level's layouts, as the fields are refused).
  void Text2_Enter();
  // UpDown1: the layout CurScreen shows plus or minus one, wrapping within the
  // level's layouts (00 and FF where it has 256).
  void UpDown1_Click(bool up);
  // UpDown2: CurScreen plus or minus one within the scroll bar's range, as the
  // scroll bar would move it.
  void UpDown2_Click(bool up);
  // Enter in Text1: a screen number in hexadecimal becomes CurScreen, as the
  // scroll bar would move it; a number outside the level's screens is refused.
  void Text1_Enter();
  // A row of List1 chosen (a click, or Page Up, Page Down, Home, End in it):
  // its enemy becomes CurEnemy, the boxes and the outline show it; nothing moves.
  void List1_Click(int row);
  // Enter in CurEnemTB: a decimal enemy index becomes CurEnemy; on another
  // screen of the level, the window goes there as the scroll bar would.
  // Anything else puts CurEnemy back and says why in a tooltip at the box.
  void CurEnemTB_Enter();
  // The arrow keys (37 Left .. 40 Down) while no text box has the focus (List1
  // included): the selected enemy nudged by one pixel, with Shift by eight,
  // one step per key as a drag step is drawn. Other keys are left to the controls.
  bool KeyDownTaken(int keyCode, int shift) override;
  // Ctrl + press on a swatch of PalPic (colours 1..3, 5..7 of the section's
  // sprite palettes): it is picked, and the Palette Chart's next press writes
  // its colour there.
  void PalPicMouseDown(int button, int shift, double x, double y);
  // The picked palette entry framed on PalPic when it is a sprite palette's.
  void ShowPickedColour();
  // The selected enemy.
  std::optional<ClipPlace> ClipTarget() const override;

  // The pictures the palette timer copies to.
  platform::PictureBox& ScreenPic() { return *screenPic_; }
  platform::PictureBox& TilePic() { return *tilePic_; }
  platform::PictureBox& PalPic() { return *palPic_; }

 private:
  void CreateControls();
  void CreateFrame();

  // Refills List1 with the enemies of CurScreen and draws (or erases) them,
  // then ShowEnemy. A failure of one enemy is held (see Hold) and the others
  // are still listed and drawn.
  void ListEnemies(bool erase);
  // The selected enemy's fields into the frame's text boxes.
  void ShowEnemy();
  QLineEdit* BoxOf(EnemyField field) const { return fieldBoxes_[static_cast<size_t>(field)]; }
  // value into the selected enemy's field as one step, or refused.
  void SetField(EnemyField field, uint8_t value);
  // The stored values back in the boxes, and reason at the field's box.
  void Refuse(EnemyField field, const std::string& reason);
  // The selected enemy's outline over ScreenPic (an overlay), when the screen
  // lists it.
  void OutlineSelected();
  // enemy becomes CurEnemy, shown in the boxes and outlined; no byte changes.
  void Select(int enemy);
  // The selected enemy moved by (dx, dy), clamped, as one step drawn as a drag
  // step is.
  void Nudge(int dx, int dy);
  // The screen and its enemies drawn again, as Update draws them: what an edit
  // of the level's tables changes (the sprite sheet and swatches stay).
  void RedrawScreen();
  // The layout CurScreen shows, as Text2 shows it and the spinner steps it.
  void ShowScreenLayout();
  void SetScreenLayoutTo(int layout);
  // text back at box, and reason in a tooltip there.
  void RefuseAt(QLineEdit* box, const QString& text, const std::string& reason);
  // List1's items for (type, Y, X) triples; only changed items are rewritten.
  void ShowItems(const std::vector<EnemyItem>& items);

  // Runs step; its failure is kept (the first one of a handler) instead of
  // ending the handler, so a screen with one broken enemy stays usable. Every
  // handler ends with RaiseHeld, which reports the kept failure once.
  template <class Step>
  void Hold(const Step& step);
  void RaiseHeld();

  Program& program_;
  WindowHost& host_;
  platform::PictureBox* screenPic_ = nullptr;
  platform::PictureBox* tilePic_ = nullptr;
  platform::PictureBox* palPic_ = nullptr;
  QScrollBar* scrnScroll_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QLineEdit* text2_ = nullptr;
  QLineEdit* curEnemTB_ = nullptr;
  QLineEdit* typeTB_ = nullptr;
  QLineEdit* xTB_ = nullptr;
  QLineEdit* yTB_ = nullptr;
  QLineEdit* scrTB_ = nullptr;
  std::array<QLineEdit*, 4> fieldBoxes_{};  // by EnemyField
  QListWidget* list1_ = nullptr;
  EnemyPass pass_;                     // the last pass over the screen's enemies
  std::vector<EnemyItem> shownItems_;  // what List1 holds
  std::exception_ptr held_;
  Drag drag_;  // the step of the drag on ScreenPic
};

}  // namespace kstv
