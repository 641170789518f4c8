#include "windows/DumpRes.h"

#include "game/KSTV_Main.h"
#include "game/Program.h"

namespace kstv {

DumpRes::DumpRes(Program& program, KSTV_Main& main)
    : FixedWindow("Resource Dump", QSize(446, 346)), program_(program), main_(main) {
  FixSize();
}


}  // namespace kstv
