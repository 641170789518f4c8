#include "windows/TSATable.h"

#include "game/KSTV_Main.h"
#include "game/Program.h"

namespace kstv {

TSATable::TSATable(Program& program, KSTV_Main& main)
    : FixedWindow("TSA Table", QSize(407, 273)), program_(program), main_(main) {
  FixSize();
}

void TSATable::Update() {}

}  // namespace kstv
