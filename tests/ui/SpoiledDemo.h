#pragma once
// The demo set spoiled the ways a user's own files go wrong, in memory: each
// spoiler changes a few config lines or image bytes and says in its name what
// now lies outside. Qt-free; the fuzz seeds use them too.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "game/Enemies.h"
#include "game/PalAnim.h"
#include "game/Program.h"
#include "game/Startup.h"
#include "tools/demo/DemoData.h"

namespace kstv::testing {

inline StartupFiles StartupFilesOf(const DemoFiles& demo) {
  return {std::vector<uint8_t>(demo.Config.begin(), demo.Config.end()), demo.Palette, demo.Image};
}

// The first `from` in the config becomes `to` (the first is level 0's table).
inline void ReplaceInConfig(DemoFiles& demo, std::string_view from, std::string_view to) {
  const size_t at = demo.Config.find(from);
  if (at == std::string::npos)
    throw std::logic_error("not in the demo config: " + std::string(from));
  demo.Config.replace(at, from.size(), to);
}

inline uint8_t& ImageByte(DemoFiles& demo, RomPos pos) {
  return demo.Image.at(static_cast<size_t>(OffsetOfPos(pos)));
}

// Level 0's palette set moved to the image's last 16 bytes: its colours are
// read, the animation flags after them lie past the end.
inline void AnimationFlagsOutside(DemoFiles& demo) {
  ReplaceInConfig(demo, "!120 / entry 15", "!7FFF0 / entry 15");
}

// Every animated slot's record starts rewriting at entry 240: with the Enemy
// Editor's copies 16 higher, its entries go past 255.
inline void AnimationEntriesPast255(DemoFiles& demo) {
  const auto program = StartProgram(StartupFilesOf(demo), "/demo");
  const RomPos flags = program->E(15) + 16;
  for (int slot = 0; slot < PalAnimSlots; ++slot) {
    const uint8_t flag = ImageByte(demo, flags + slot);
    if (flag < 128) continue;
    const uint8_t r = ImageByte(demo, AnimRecordOffsetTable + (flag - 128));
    ImageByte(demo, AnimRecordBase + r + 2) = 0xF0;
  }
}

// The demo's enemy type that only later screens show (11 to 13), in table set 1.
constexpr uint8_t LateEnemyType = 0x0D;

// Table set 1's chain bank moved 51 banks up, to the image's bank 62 (its page
// base 0x160 becomes 0x7C0), where every other type of the set still finds its
// headers and frames; LateEnemyType's frame pointer then leads to page
// 0xFF - 0x80 + 0x7C0 = 0x83F, past the image's 0x800 pages.
inline void LateSpriteChainOutside(DemoFiles& demo) {
  const auto program = StartProgram(StartupFilesOf(demo), "/demo");
  const SpriteChain chain = FollowSpriteChain(*program, LateEnemyType);
  if (chain.Set != 1) throw std::logic_error("the late enemy type is not of table set 1");
  constexpr int64_t OldBase = 0x160, NewBase = 0x7C0, BankBytes = 8192;
  const size_t from = static_cast<size_t>(256 * OldBase + 16),
               to = from + 256 * (NewBase - OldBase);
  std::copy_n(demo.Image.begin() + from, BankBytes, demo.Image.begin() + to);
  ReplaceInConfig(demo, "!160 / entry 37", "!7C0 / entry 37");
  ImageByte(demo, program->E(31) + chain.Frame) = 0xFF;
}

}  // namespace kstv::testing
