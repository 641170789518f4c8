// SPDX-License-Identifier: GPL-3.0-or-later
// The caves' screen layouts, drawn as block keys (see DemoCave.cpp; R, X and H
// are rock masses of stone, crystal and hot stone), and the screen table. The
// floor is the top of block row 13 (pixel row 209) unless the screen steps.
#include "tools/demo/DemoCave.h"

namespace kstv::demo {
// Hand-aligned tables and pictures: kept as drawn.
// clang-format off
namespace {

constexpr LayoutMap Maps[] = {
    {// 0: the mine's first gallery, timbered, a cart on the rails
     "RRRRRRRRRRRRRRRR",
     "RRRRRRRRRRRRVRRR",
     "RRRVRRRRRRR.vRRR",
     "R..vqQ..qQ......",
     "...qQqQ.QqQq..qQ",
     "..F--f.qQF--f.Qq",
     "..|.LIQqQ|L.IqQ.",
     "..|..IqQq|..I...",
     "..|..I.Qq|..I.q.",
     "..|..I...|..I...",
     "..|..I...|..I...",
     "..|..I...|..I...",
     "S_!__J_Kk!__J___",
     "RRRRRRRRRRRRRRRR",
     "RRRRRRRRRRRRRRRR",
     "RRRRRRRRRRRRRRRR"},
    {// 1: the rails end at a pit of spikes; a ledge with a chest
     "RRRRRRRRRRRRRRRR",
     "RRRRRRRRRRRRRRRR",
     "RRRRVRRRRRRRRVRR",
     "RRR.v..RRRR..v.R",
     "R....qQ...qQq...",
     "F--f.qQq..Qq&...",
     "|.LI.Qq....RRRR.",
     "|..I.qQ.....q=Q.",
     "|..I........Q=q.",
     "|..I.?#?.....=..",
     "|..I.........=..",
     "|..I.........=..",
     "!__J.....%,..=..",
     "RRRR....RRRRRRRR",
     "RRRR^^^^RRRRRRRR",
     "RRRRRRRRRRRRRRRR"},
    {// 2: a cavern of dripstone and a still pool
     "RRRRRRRRRRRRRRRR",
     "RRRRRVRRRRRRVRRR",
     "RRR..v.RRVR.v.RR",
     "R......qQv......",
     "..qQ....qQ$$..qQ",
     "..Qq:.....RRRR.Q",
     "...q:.qQ......:.",
     ".......qQ.qQ..:.",
     "...qQ...Qq......",
     "....Qq.......qQ.",
     ".............Qq.",
     "................",
     "..a......,..a...",
     "RRARRRRRR~~~ARRR",
     "RRRRRRRRRwwwRRRR",
     "RRRRRRRRRRRRRRRR"},
    {// 3: down into the depths, a lava pool and a bridge of planks
     "RRRRRRRRRRRRRRRR",
     "RRRRRRRRRRRRRRHH",
     "RRRRRRRVRRRRRHHH",
     "RRRRRR.v..RRHHHH",
     "...qQ.....zZ.HHH",
     "....qQ...zZz.zZ.",
     "..qQ......Zze.zZ",
     "...Qq...zZ....8.",
     "........Zz....HH",
     "..........zZ....",
     "...........Zz...",
     "................",
     "................",
     "RRRRHbbbbbbHHHHH",
     "RRRHHllllllHHHHH",
     "RRRHHWWWWWWHHHHH"},
    {// 4: falls of lava and stepping stones
     "HHHHHHHHHHHHHHHH",
     "HHHHHjHHHHHHjHHH",
     "HHH..j.....Hj.HH",
     "H..zZj..zZ..j...",
     "..zZzj.zZz..jzZ.",
     "...Zzj..e...jZz.",
     ".....j..zZ..j...",
     "..zZ.j..ZzHHj.zZ",
     "...e.j......j.Zz",
     ".....jzZ....j...",
     "HH...jZz.HH.j.HH",
     "HHH..j...HH.j.HH",
     "HHH..j...HH.j.HH",
     "HHHllllHHllllHHH",
     "HHHWWWWHHWWWWHHH",
     "HHHHHHHHHHHHHHHH"},
    {// 5: the lava lake and the way up to the grotto
     "HHHHHHHHHHHHHHHH",
     "HHHHHHHHHHHHHHHH",
     "HH.....HHHH.....",
     "H..zZ.....zZ....",
     "...Zz..e..Zz.zZ.",
     "......zZ.....Zz.",
     "..zZ..ZzHHH.....",
     "..Zze........zZ.",
     "........zZ...Zze",
     "....HH..Zz......",
     ".............8..",
     "HH..........HHHH",
     "HHH.........HHHH",
     "HHHllllllllllHHH",
     "HHHWWWWWWWWWWHHH",
     "HHHHHHHHHHHHHHHH"},
    {// 6: the crystal grotto, mushrooms by a pool
     "RRRRRXXRRRRRRRRR",
     "RRRRYXRRRRRXXYRR",
     "RR.....RRX......",
     "R...pP....Y..pP.",
     "...pPp..pP...Pp.",
     "....$P$.Pp......",
     "...RXXRR....C.pP",
     "..pP........c.Pp",
     ".pPp.....RXXR...",
     "..Pp..pP........",
     "...C..Pp.....C..",
     "...c......pP.c..",
     ".*.m......Pp.*m.",
     "RRXRRR~~~~RXXRRR",
     "RXXXRRwwwwRRXRRR",
     "RRRRRRRRRRRRRRRR"},
    {// 7: the crystal gate, the way out
     "RRRRRRRXXRRRRRRR",
     "RRRYRRRXRRRYRRRR",
     "RR......X.....RR",
     "R..pP...X..pP.RR",
     "..pPp..XXX.Pp.RX",
     "...Pp.........XX",
     ".......pP.....RX",
     "...?u?.Pp.....RR",
     "..pP..........RR",
     "..Pp.....pP...XR",
     ".........12...XR",
     "..C.RX...34...RR",
     ".mc.XR.*.56.*mRR",
     "RRRRXXRRRRRRXRRR",
     "RRXXXRRRRRRXXXRR",
     "RRRRRRRRRRRRRRRR"},
};

// The mine 0..2, the depths 3..5, the grotto 6, 7.
constexpr uint8_t Screens[] = {0, 1, 2, 3, 4, 5, 6, 7};

}  // namespace

std::span<const LayoutMap> CaveDrawnLayouts() { return Maps; }

std::span<const uint8_t> CaveScreens() { return Screens; }

// clang-format on
}  // namespace kstv::demo
