#include "windows/TileTable.h"

#include "game/KSTV_Main.h"
#include "game/Program.h"

namespace kstv {

TileTable::TileTable(Program& program, KSTV_Main& main)
    : FixedWindow("Tile Table", QSize(265, 284)), program_(program), main_(main) {
  FixSize();
}

void TileTable::Update() {}

}  // namespace kstv
