#include "bench/Figures.h"

#include <array>

namespace kstv::bench {

namespace {

constexpr const char* B = "B.memcpy";

constexpr auto FigureRows = std::to_array<Figure>({
    {"B: memcpy of one 257 x 258 x 4-byte image", B, B, 0},
    {"SetDIBits of a 257 x 258 picture", "SetDIBits", B, 4},
    {"  the same, the portable row loop", "SetDIBits.portable", B, 4},
    {"DrawSbdScreen: 1,024 tiles into the surface, no blit", "DrawSbdScreen", B, 3},
    {"Tile Table Update", "TileTable.Update", B, 8},
    {"  the same, the window shown", "TileTable.Update.shown", B, 0},
    {"TSA Table Update", "TSATable.Update", B, 8},
    {"  the same, the window shown", "TSATable.Update.shown", B, 0},
    {"Enemy Editor Update", "EnemEd.Update", B, 12},
    {"  the same, the window shown", "EnemEd.Update.shown", B, 0},
    {"enemy drag step, 64 four-piece enemies", "DragStep/64", B, 6},
    {"  the same as a mouse-move event, repaint included", "DragStep.event/64", B, 20},
    {"palette tick, four slots changing (20 blits)", "PalAnimT.tick", B, 80},
    {"  the same, the four windows shown", "PalAnimT.tick.shown", B, 0},
    {"LoadConfig of 32,767 cells, to a byte scan", "LoadConfig/32767", "ByteScan/32767", 3},
    {"start-up to the first Update_Scrn, to reading", "Startup", "ReadStartupFiles", 3},
    {"  reading the three files, to B", "ReadStartupFiles", B, 0},
});

constexpr auto GrowthRows = std::to_array<Growth>({
    {"LoadConfig at 1K, 8K, 32K cells", "LoadConfig"},
    {"drag step at 1, 16, 64, 255 enemies", "DragStep"},
    {"replay of 50, 200, 800 open/close", "Replay"},
});

}  // namespace

std::span<const Figure> Figures() { return FigureRows; }
std::span<const Growth> Growths() { return GrowthRows; }

}  // namespace kstv::bench
