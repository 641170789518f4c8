// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The input of startup_fuzz: a config, a palette choice and edits of the demo
// game image, in the compact form described at the top of fuzz/startup_fuzz.cpp.
// Decoding is the target's; encoding makes its seeds.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/Startup.h"
#include "tools/demo/DemoData.h"

namespace kstv::fuzz {

constexpr uint32_t ConfigAppendFlag = 0x8000;  // config length field: append to the demo config
constexpr uint32_t MaxConfigBytes = 0x7FFF;
constexpr uint8_t DemoPalette = 0;       // palette choice: the demo palette
constexpr uint8_t PaletteFromInput = 1;  // palette choice: the next 768 input bytes
constexpr uint32_t CutEdit = 0x800000;   // edit offset: cut the image to offset - CutEdit
constexpr uint32_t FillEdit = 0xFFFFFF;  // edit offset: every byte := the value

// One image edit: a poke at a 0-based file offset (below CutEdit), a cut or a fill.
struct ImageEdit {
  uint32_t Offset = 0;  // 24 bits
  uint8_t Value = 0;
};

// What a user does after start-up, in the order of the input.
enum class ActionKind : uint8_t {
  Update,   // Select: the window (Windows), created if needed, then its Update
  Close,    // Select: the window the user closes (the next use creates it anew)
  Down,     // Select: picture (Pictures) + 8 x button; X, Y: the pointer
  Move,     // the same for a mouse move with those buttons held
  Scroll,   // Select: even the Enemy Editor's, odd the SBD Special's bar; X: the value
  Choose,   // Select: the TSA Table's block type row (any, outside too)
  Key,      // Select: the window + 8 x key (PageKeys, then other codes)
  Click,    // Select: the button (Buttons)
  Ticks,    // Select: 1 + Select % 32 palette timer ticks
  Undo,     // Edit -> Undo
  Redo,     // Edit -> Redo
  Release,  // the Enemy Editor's screen: a button let go (the end of a drag's step)
  Count
};
constexpr int WindowCount = 6;  // TileTable, TSATable, SBDSpecial, EnemEd, PalChart, DumpRes
constexpr int PictureCount =
    4;  // TileTable.pic1, TSATable.tsapic, TSATable.PalPic, EnemEd.ScreenPic
constexpr int ButtonCount =
    6;  // DumpRes Hexdo, Ascdo, Dumpdo; EnemEd PCShowCmd; KSTV_Main Command1; none

// One action: 6 bytes [K][S][X: 2 bytes][Y: 2 bytes], X and Y little-endian
// signed sixteenths of a pixel (or the scroll value). K is taken modulo
// ActionKind::Count.
struct UserAction {
  ActionKind Kind = ActionKind::Update;
  uint8_t Select = 0;
  int16_t X = 0, Y = 0;
};

struct StartupInput {
  bool AppendToDemoConfig = false;
  std::string Config;  // the config alone, or what follows the demo config
  uint8_t PaletteChoice = DemoPalette;
  std::vector<uint8_t> Palette;  // with PaletteFromInput
  std::vector<ImageEdit> Edits;  // applied to the demo image in order
  std::vector<UserAction> Actions;
};

struct DecodedInput {
  StartupFiles Files;
  std::vector<UserAction> Actions;
};

// The three files' bytes and the actions an input stands for; every input
// decodes to some.
DecodedInput DecodeStartupInput(std::span<const uint8_t> input, const DemoFiles& demo);
// The bytes of input (Config is cut to MaxConfigBytes).
std::string EncodeStartupInput(const StartupInput& input);

}  // namespace kstv::fuzz
