#include "windows/EnemEd.h"

#include "game/KSTV_Main.h"
#include "game/Program.h"

namespace kstv {

EnemEd::EnemEd(Program& program, KSTV_Main& main)
    : FixedWindow("Enemy Editor", QSize(554, 491)), program_(program), main_(main) {
  FixSize();
}

void EnemEd::Update() {}

}  // namespace kstv
