#include "windows/SBDSpecial.h"

#include "game/KSTV_Main.h"
#include "game/Program.h"

namespace kstv {

SBDSpecial::SBDSpecial(Program& program, KSTV_Main& main)
    : FixedWindow("SBD (Structure/Screen) Special Editor", QSize(625, 465)), program_(program), main_(main) {
  FixSize();
}

void SBDSpecial::Update() {}

}  // namespace kstv
