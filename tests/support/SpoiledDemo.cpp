// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/SpoiledDemo.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/Enemies.h"
#include "game/GameLevel.h"
#include "game/PalAnim.h"
#include "game/Program.h"

namespace kstv::test {

// Breaks a demo set in memory by editing its config text or image bytes. Where the place to change
// depends on level 0's tables, a spoiler first starts a program on the still intact files and
// looks it up there, so the lookup comes before the edits.
StartupFiles StartupFilesOf(const DemoFiles& demo) {
  return {std::vector<uint8_t>(demo.Config.begin(), demo.Config.end()), demo.Palette, demo.Image};
}

void ReplaceInConfig(DemoFiles& demo, std::string_view from, std::string_view to) {
  const size_t at = demo.Config.find(from);
  // Throwing keeps a reworded demo config from leaving the set unspoiled unnoticed.
  if (at == std::string::npos)
    throw std::logic_error("not in the demo config: " + std::string(from));
  demo.Config.replace(at, from.size(), to);
}

uint8_t& ImageByte(DemoFiles& demo, RomPos pos) {
  // Positions count from 1: position 0x113 is offset 0x112.
  return demo.Image.at(static_cast<size_t>(OffsetOfPos(pos)));
}

void AnimationFlagsOutside(DemoFiles& demo) {
  // 0x7FFF0 counts from position 17, giving 524289, so the 16 colours end at 524304 and the first
  // flag falls on 524305.
  ReplaceInConfig(demo, "!120 / entry 15", "!7FFF0 / entry 15");
}

void AnimationEntriesPast255(DemoFiles& demo) {
  const auto program = StartProgram(StartupFilesOf(demo), "/demo");
  const RomPos flags = LevelOf(*program).PaletteSetPosition() + 16;
  for (int slot = 0; slot < PalAnimSlots; ++slot) {
    const uint8_t flag = ImageByte(demo, flags + slot);
    // A flag of 128 + k takes its record through entry k of the offset table; lower flags have
    // none.
    if (flag < 128) continue;
    const uint8_t r = ImageByte(demo, AnimRecordOffsetTable + (flag - 128));
    ImageByte(demo, AnimRecordBase + r + 2) = 0xF0;
  }
}

void LateSpriteChainOutside(DemoFiles& demo) {
  const auto program = StartProgram(StartupFilesOf(demo), "/demo");
  const GameLevel level = LevelOf(*program);
  const SpriteChain chain = FollowSpriteChain(level, LateEnemyType);
  // Entry 37 is set 1's page base, so moving it would not touch a type of another set.
  if (chain.Set != 1) throw std::logic_error("the late enemy type is not of table set 1");
  constexpr int64_t OldBase = 0x160, NewBase = 0x7C0, BankBytes = 8192;
  const size_t from = static_cast<size_t>(256 * OldBase + 16),
               to = from + 256 * (NewBase - OldBase);
  std::copy_n(demo.Image.begin() + from, BankBytes, demo.Image.begin() + to);
  ReplaceInConfig(demo, "!160 / entry 37", "!7C0 / entry 37");
  ImageByte(demo, level.Position(InSet(LevelEntry::FramePointersHigh, 1), chain.Frame)) = 0xFF;
}

}  // namespace kstv::test
