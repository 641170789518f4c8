#include "windows/PalChart.h"

#include "game/KSTV_Main.h"
#include "game/Program.h"

namespace kstv {

PalChart::PalChart(Program& program, KSTV_Main& main)
    : FixedWindow("NES Palette Chart", QSize(282, 272)), program_(program), main_(main) {
  FixSize();
}


}  // namespace kstv
