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

struct StartupInput {
  bool AppendToDemoConfig = false;
  std::string Config;  // the config alone, or what follows the demo config
  uint8_t PaletteChoice = DemoPalette;
  std::vector<uint8_t> Palette;  // with PaletteFromInput
  std::vector<ImageEdit> Edits;  // applied to the demo image in order
};

// The three files' bytes an input stands for; every input decodes to some.
StartupFiles DecodeStartupInput(std::span<const uint8_t> input, const DemoFiles& demo);
// The bytes of input (Config is cut to MaxConfigBytes).
std::string EncodeStartupInput(const StartupInput& input);

}  // namespace kstv::fuzz
