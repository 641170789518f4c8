// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The demo set spoiled the ways a user's own files go wrong, in memory: each
// spoiler changes a few config lines or image bytes and says in its name what
// now lies outside. Qt-free; the window tests and the fuzz seeds use them.
#include <cstdint>
#include <string_view>

#include "game/GameImage.h"
#include "game/Startup.h"
#include "tools/demo/DemoData.h"

namespace kstv::test {

// The demo files as start-up reads them.
StartupFiles StartupFilesOf(const DemoFiles& demo);

// The first `from` in the config becomes `to` (the first is level 0's table).
void ReplaceInConfig(DemoFiles& demo, std::string_view from, std::string_view to);

uint8_t& ImageByte(DemoFiles& demo, RomPos pos);

// Level 0's palette set moved to the image's last 16 bytes: its colours are
// read, the animation flags after them lie past the end.
void AnimationFlagsOutside(DemoFiles& demo);

// Every animated slot's record starts rewriting at entry 240: with the Enemy
// Editor's copies 16 higher, its entries go past 255.
void AnimationEntriesPast255(DemoFiles& demo);

// The demo's enemy type that only later screens show (11 to 13), in table set 1.
constexpr uint8_t LateEnemyType = 0x0D;

// Table set 1's chain bank moved 51 banks up, to the image's bank 62 (its page
// base 0x160 becomes 0x7C0), where every other type of the set still finds its
// headers and frames; LateEnemyType's frame pointer then leads to page
// 0xFF - 0x80 + 0x7C0 = 0x83F, past the image's 0x800 pages.
void LateSpriteChainOutside(DemoFiles& demo);

}  // namespace kstv::test
