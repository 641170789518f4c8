// SPDX-License-Identifier: GPL-3.0-or-later
// The main window shows a changed byte where the user edits it: the thing it
// belongs to selected in its tool window, the window opened.
#include <QScrollBar>
#include <array>

#include "game/ByteNames.h"
#include "game/Program.h"
#include "shell/KSTV_Main.h"
#include "windows/EnemEd.h"
#include "windows/SbdEditor.h"
#include "windows/TSATable.h"

namespace kstv {

namespace {

void SelectBlock(KSTV_Main& main, Program& program, int64_t block) {
  program.TsaSelRow = static_cast<int>(block % 256 / 16);
  program.TsaSelCol = static_cast<int>(block % 16);
  main.View_TSAT_Click();
}

// The window's scroll bar moved as the user would move it.
void Scroll(QWidget& window, int64_t value, const char* bar = "ScrnScroll") {
  if (auto* scroll = window.findChild<QScrollBar*>(bar)) scroll->setValue(static_cast<int>(value));
}

void ShowLayout(KSTV_Main& main, Program&, int64_t cell) {
  main.View_SBDS_Click();
  Scroll(main.SBDSpecialWnd(), cell / 64);
}

void ShowScreen(KSTV_Main& main, Program&, int64_t screen) {
  main.View_EnemEd_Click();
  Scroll(main.EnemEdWnd(), screen);
}

void ShowEnemy(KSTV_Main& main, Program& program, int64_t enemy) {
  ShowScreen(main, program, LevelOf(program).Byte(LevelEntry::EnemyScreens, enemy));
  program.CurEnemy = static_cast<int>(enemy);
  main.EnemEdWnd().Update();
}

// The structure made current, its page of the browser shown.
void ShowStructure(KSTV_Main& main, Program& program, int64_t quarter) {
  program.CurStructure = static_cast<int>(quarter / 4);
  main.View_SBDS_Click();
  Scroll(main.SBDSpecialWnd(), quarter / 4 / 16, "VScroll1");
}
void ShowPalette(KSTV_Main& main, Program&, int64_t) { main.View_TSAT_Click(); }
void ShowSpritePalette(KSTV_Main& main, Program&, int64_t) { main.View_EnemEd_Click(); }

struct Shower {
  LevelEntry Table;
  void (*Show)(KSTV_Main& main, Program& program, int64_t index);
};
constexpr std::array<Shower, 11> Showers{{
    {LevelEntry::BlockTiles, &SelectBlock},
    {LevelEntry::BlockAttributes, &SelectBlock},
    {LevelEntry::Structures, &ShowStructure},
    {LevelEntry::Layouts, &ShowLayout},
    {LevelEntry::Screens, &ShowScreen},
    {LevelEntry::EnemyScreens, &ShowEnemy},
    {LevelEntry::EnemyXs, &ShowEnemy},
    {LevelEntry::EnemyYs, &ShowEnemy},
    {LevelEntry::EnemyTypes, &ShowEnemy},
    {LevelEntry::PaletteSets, &ShowPalette},
    {LevelEntry::SpritePalettes, &ShowSpritePalette},
}};

}  // namespace

void KSTV_Main::ShowChangedByte(int64_t offset) {
  const std::optional<ByteOwner> owner = OwnerOfByte(LevelOf(*program_), offset);
  if (!owner) return;
  for (const Shower& s : Showers)
    if (s.Table == owner->Table) s.Show(*this, *program_, owner->Index);
}

}  // namespace kstv
