// SPDX-License-Identifier: GPL-3.0-or-later
// The peaks' screen layouts, drawn as block keys (see DemoPeaks.cpp; S and I
// are masses of snow and ice), and the screen table. The ground is the top of
// block row 13 (pixel row 209).
#include "tools/demo/DemoPeaks.h"

namespace kstv::demo {
// Hand-aligned tables and pictures: kept as drawn.
// clang-format off
namespace {

constexpr LayoutMap Maps[] = {
    {// 0: the cabin at the foot of the peaks
     "..*......+...*..",
     ".+RrRrRrRr......",
     "..QqQqQqQq*..o..",
     "*.........RrRrRr",
     "...+..*...QqQqQq",
     "..............*.",
     ".*....+.........",
     "..........*.....",
     "...../\\....*....",
     "..+./SS\\........",
     "....LlLL....A...",
     "....LLLD..A.aMN.",
     "..h.LLLd.Fa.,mn.",
     "SSSSSSSSSSSSSSSS",
     "SSSSSSSSSSSSSSSS",
     "SSSSSSSSSSSSSSSS"},
    {// 1: the frozen lake
     "....*....+......",
     "RrRr....*....*..",
     "QqQqRrRrRr......",
     "*...QqQqQq+...*.",
     "..........RrRrRr",
     ".*...+....QqQqQq",
     "..............+.",
     "....$.$.........",
     "...IIII....?u?..",
     "................",
     "..............A.",
     "..p.MN..MN....a.",
     ".Ah.mn,.mn....ah",
     "Sa~~~~~~~~~~~SSS",
     "SSwwwwwwwwwwwSSS",
     "SSSSSSSSSSSSSSSS"},
    {// 2: the climb, a bridge over a chasm
     "..+.....*.....+.",
     "*.....+.....*...",
     "....RrRr........",
     "..+.QqQq...*....",
     "..........+..*..",
     "*..SSSS.........",
     "................",
     "........A.......",
     "..$.$...a$p.....",
     "......./SS===\\..",
     "....../SSS...S\\.",
     "...../SSSS...SS\\",
     "..../SSSSS^^^SSS",
     "SSSSSSSSSSSSSSSS",
     "SSSSSSSSSSSSSSSS",
     "SSSSSSSSSSSSSSSS"},
    {// 3: the gate of the ice palace
     ".*....+......*..",
     "....+...B.B.B.B.",
     "..*.....BBBBBBBB",
     "........BEBBBBEB",
     "...+....BeBBBBeB",
     "*.......BBBBBBBB",
     "........BBBBBBBB",
     "........BBBBBBBB",
     ".....*..BBBBBBBB",
     "........vvvYYYWW",
     "..p.....t..WWWWW",
     ".pA........WWWWW",
     "\\.a.,.......WWWW",
     "SSSSSSSSBBBBBBBB",
     "SSSSSSSSBBBBBBBB",
     "SSSSSSSSBBBBBBBB"},
    {// 4: the palace hall
     "BBBBBBBBBBBBBBBB",
     "BBBBBBBBBBBBBBBB",
     "YYWWYYYWWYYYWWYY",
     "WKWWWWWKWWWWWKWW",
     "WkWWEWWkWWEWWkWW",
     "WkWWeWWkWWeWWkWW",
     "WkWWWWWkWWWWWkWW",
     "WkWW$WWkWBBWWkWW",
     "WkWWWWWkWWWWWkWW",
     "WkWBBWWkWWWWWkWW",
     "WkWWWWWkWWWW$kWW",
     "WkWWWWWkWWWWWkWW",
     "WZWTTWWZWWTTWZWW",
     "BBBBBBBBBBBBBBBB",
     "BBBBBBBBBBBBBBBB",
     "BBBBBBBBBBBBBBBB"},
    {// 5: the summit hall and its beacon
     "BBBBBBBBBBBBBBBB",
     "BBBBBBBBBBBBBBBB",
     "YYWWWYYYYYYWWWBB",
     "WWWWWWWWWWWWWWBB",
     "WWEWWWWWWWWWEWBB",
     "WWeWWWWWWWWWeWBB",
     "WWWWWWWWWWWWWWBB",
     "WWWWWWWWWWWWWWBB",
     "WWWW?u?WWWWWWWBB",
     "WWWWWWWWWWWXWWBB",
     "WWWWWWWWWWWxWWBB",
     "WWWWWWWWWBBBBBBB",
     "WWWWWWWBBBBBBBBB",
     "BBBBBBBBBBBBBBBB",
     "BBBBBBBBBBBBBBBB",
     "BBBBBBBBBBBBBBBB"},
};

// The foot of the peaks 0..2, the palace 3..5.
constexpr uint8_t Screens[] = {0, 1, 2, 3, 4, 5};

}  // namespace

std::span<const LayoutMap> PeaksDrawnLayouts() { return Maps; }

std::span<const uint8_t> PeaksScreens() { return Screens; }

// clang-format on
}  // namespace kstv::demo
