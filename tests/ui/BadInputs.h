// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bad inputs every way into the editor must survive: the three files
// missing, empty, a folder or short, each limit of the config language crossed,
// tables outside the game image. Start-up inputs stop the program with one
// message; later ones are met by a step after start-up (a screen of the Enemy
// Editor, the palette timer) and reported once while the editor goes on. The
// export test and the editor test walk the same table.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/support/SpoiledDemo.h"
#include "tools/demo/DemoData.h"

namespace kstv::test {

// The step after start-up that meets a later bad input.
enum class LaterStep {
  None,         // a start-up failure
  Screen11,     // the Enemy Editor's scroll bar moved to screen 11
  PaletteTicks  // the palette timer running
};
constexpr int LaterScreen = 11;  // the first screen that shows LateEnemyType
constexpr int PaletteTicks = 200;

struct BadInput {
  const char* Label;
  void (*SpoilData)(DemoFiles&);                      // before the files are written, or null
  void (*SpoilFolder)(const std::filesystem::path&);  // after, or null
  LaterStep Step;
  const char* AtFault;            // the file the message starts with, or null
  std::vector<std::string> Says;  // each part of the one message
};

namespace bad {

namespace fs = std::filesystem;

inline void Remove(const fs::path& folder, const char* name) { fs::remove(folder / name); }
inline void MakeFolder(const fs::path& folder, const char* name) {
  fs::remove(folder / name);
  fs::create_directory(folder / name);
}
inline void Cut(const fs::path& folder, const char* name, std::uintmax_t size) {
  fs::resize_file(folder / name, size);
}

}  // namespace bad

inline std::vector<BadInput> BadInputs() {
  namespace fs = std::filesystem;
  using bad::Cut, bad::MakeFolder, bad::Remove;
  constexpr auto None = LaterStep::None;
  // clang-format off
  constexpr const char* Cfg = "kestrova.dat";
  constexpr const char* Pal = "dravin31.pal";
  constexpr const char* Img = "velbrand.nes";
  return {
      {"config missing", nullptr, [](const fs::path& f) { Remove(f, "kestrova.dat"); }, None, Cfg,
       {"kestrova.dat\": the file is missing"}},
      {"palette missing", nullptr, [](const fs::path& f) { Remove(f, "dravin31.pal"); }, None, Pal,
       {"dravin31.pal\": the file is missing"}},
      {"image missing", nullptr, [](const fs::path& f) { Remove(f, "velbrand.nes"); }, None, Img,
       {"velbrand.nes\": the file is missing"}},
      {"all three missing: one message names them all", nullptr,
       [](const fs::path& f) {
         for (const char* name : {"kestrova.dat", "dravin31.pal", "velbrand.nes"}) Remove(f, name);
       },
       None, Cfg,
       {"kestrova.dat\": the file is missing; also \"", "dravin31.pal\": the file is missing; also \"",
        "velbrand.nes\": the file is missing"}},
      {"config missing, palette a folder, image short", nullptr,
       [](const fs::path& f) {
         Remove(f, "kestrova.dat");
         MakeFolder(f, "dravin31.pal");
         Cut(f, "velbrand.nes", 100);
       },
       None, Cfg,
       {"kestrova.dat\": the file is missing; also \"", "dravin31.pal\": is a folder, not a file; also \"",
        "velbrand.nes\": is 100 bytes long; the game image must hold at least 524304 bytes"}},
      {"config empty", nullptr, [](const fs::path& f) { Cut(f, "kestrova.dat", 0); }, None, Cfg,
       {"kestrova.dat\": the file is empty"}},
      {"palette empty", nullptr, [](const fs::path& f) { Cut(f, "dravin31.pal", 0); }, None, Pal,
       {"dravin31.pal\": is 0 bytes long"}},
      {"image empty", nullptr, [](const fs::path& f) { Cut(f, "velbrand.nes", 0); }, None, Img,
       {"velbrand.nes\": is 0 bytes long"}},
      {"config a folder", nullptr, [](const fs::path& f) { MakeFolder(f, "kestrova.dat"); }, None,
       Cfg, {"kestrova.dat\": is a folder"}},
      {"palette a folder", nullptr, [](const fs::path& f) { MakeFolder(f, "dravin31.pal"); }, None,
       Pal, {"dravin31.pal\": is a folder"}},
      {"image a folder", nullptr, [](const fs::path& f) { MakeFolder(f, "velbrand.nes"); }, None,
       Img, {"velbrand.nes\": is a folder"}},
      {"image one byte short", nullptr, [](const fs::path& f) { Cut(f, "velbrand.nes", 524303); },
       None, Img, {"velbrand.nes\": is 524303 bytes long"}},
      {"palette one byte short", nullptr, [](const fs::path& f) { Cut(f, "dravin31.pal", 767); },
       None, Pal, {"dravin31.pal\": is 767 bytes long"}},
      {"more than 32767 cells", [](DemoFiles& d) { d.Config += std::string(32768, '!'); },
       nullptr, None, Cfg, {"kestrova.dat\", byte offset ", ": more than 32767 cells"}},
      {"the 256th label close", [](DemoFiles& d) { d.Config += std::string(256, '}'); }, nullptr,
       None, Cfg, {"kestrova.dat\", byte offset ", ": the 256th label close"}},
      {"the 257th mark",
       [](DemoFiles& d) { d.Config += "\n{marks\n" + std::string(257, '&') + "\n}\n"; }, nullptr,
       None, Cfg, {"kestrova.dat\", byte offset ", ": the 257th & mark in one label"}},
      {"a binding of ID 300", [](DemoFiles& d) { d.Config += "\n%300=level0\n"; }, nullptr, None,
       Cfg, {"kestrova.dat\", byte offset ", ": config ID 300 is outside 0..255"}},
      {"digits beyond 2^31 - 1", [](DemoFiles& d) { d.Config += "\n!80000000\n"; }, nullptr,
       None, Cfg, {"kestrova.dat\", byte offset ", ": a number's digits exceed 2147483647"}},
      {"a config of random bytes: no table is bound",
       [](DemoFiles& d) { d.Config = "\x01\x02\x7F random bytes \xFE\xFF without a directive"; },
       nullptr, None, Cfg,
       {"kestrova.dat\": level 0 (config ID 0 is never bound, its table is read from cell 0), "
        "entry 26 gives position 0, outside \"velbrand.nes\" (1..524304), for the bank number of "
        "the second bank"}},
      {"level tables outside the image",
       [](DemoFiles& d) {
         // Level 0 rebound to a table whose 45 entries all lie far outside.
         d.Config += "\n{far\n";
         for (int k = 0; k < 45; ++k) d.Config += "!FFFFFF";
         d.Config += "\n}%0=far\n";
       },
       nullptr, None, Cfg,
       {"kestrova.dat\": level 0 (label \"far\"), entry 26 gives position 16777232 (0xFFFFFF from "
        "bank 0 at 17), outside \"velbrand.nes\" (1..524304), for the bank number of the second "
        "bank"}},
      {"entry 26 of type code 2",
       [](DemoFiles& d) { ReplaceInConfig(d, "!1 / entry 26 /", "!2 / entry 26 /"); }, nullptr,
       None, Cfg,
       {"kestrova.dat\": level 0 (label \"level0\"), entry 26 gives position 0 (its type code 2 "
        "counts from the second bank, which this entry names), outside \"velbrand.nes\" "
        "(1..524304), for the bank number of the second bank"}},
      {"the image names a second bank past its end",
       [](DemoFiles& d) { ImageByte(d, 0x113) = 0x40; }, nullptr, None, Cfg,
       {"kestrova.dat\": level 0 (label \"level0\"), entry 7 gives position 527633 (0xD00 from "
        "bank 64 at 524305, named by the byte at offset 0x112 of \"velbrand.nes\"), outside "
        "\"velbrand.nes\" (1..524304), for the layout of screen 0"}},
      {"the image names a background page past its end",
       [](DemoFiles& d) { ImageByte(d, 0x111) = 0xFF; }, nullptr, None, Img,
       {"velbrand.nes\": the byte at offset 0x110 gives background pattern page 255, counted "
        "from page 0 at file offset 0x40010 (entry 2 of level 0 in \"",
        "kestrova.dat\"), and positions ", " are outside \"velbrand.nes\" (1..524304), for the "
        "pattern of background tile "}},
      {"a sprite chain leading outside", LateSpriteChainOutside, nullptr, LaterStep::Screen11, Img,
       {"velbrand.nes\": the frame pointer of enemy type D, the bytes at offsets 0x16059 and "
        "0x16079, gives position 540543 (page base 0x7C0, entry 37 of level 0 in \"",
        "kestrova.dat\"), and positions 540543..540544 are outside \"velbrand.nes\" (1..524304), "
        "for the frame record of enemy type D (frame 9, set 1)"}},
      {"animation entries past 255", AnimationEntriesPast255, nullptr, LaterStep::PaletteTicks,
       nullptr,
       {"colour-table entry 258 is outside the 256 entries: animation 0 rewrites entries from 240"}},
      {"animation flags outside the image", AnimationFlagsOutside, nullptr,
       LaterStep::PaletteTicks, Cfg,
       {"kestrova.dat\": level 0 (label \"level0\"), entry 15 gives position 524289 (0x7FFF0 from "
        "bank 0 at 17), and position 524305 is outside \"velbrand.nes\" (1..524304), for the "
        "animation flag of slot 0 of palette set 0"}},
  };
  // clang-format on
}

// Every entry of folder by name, with its length and a digest of its bytes.
inline std::map<std::string, std::string> FolderDigest(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string& shown = files[entry.path().filename().string()];
    if (entry.is_directory()) {
      shown = "a folder";
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    shown = std::to_string(bytes.size()) + " bytes, digest " +
            std::to_string(std::hash<std::string>()(bytes));
  }
  return files;
}

// Each part of the message, and the file at fault's path (as read from
// folder) at its start.
inline std::string MissingParts(const std::string& message, const BadInput& input,
                                const std::filesystem::path& folder) {
  std::string missing;
  for (const std::string& part : input.Says)
    if (message.find(part) == std::string::npos) missing += "\n  missing: " + part;
  if (input.AtFault && message.rfind("\"" + (folder / input.AtFault).string() + "\"", 0) != 0)
    missing += "\n  not first: " + std::string(input.AtFault);
  return missing;
}

// The demo folder of input: the demo files, spoiled, written into folder.
inline void WriteBadInput(const BadInput& input, const std::filesystem::path& folder) {
  DemoFiles files = MakeDemoFiles();
  if (input.SpoilData) input.SpoilData(files);
  WriteDemoFiles(files, folder);
  if (input.SpoilFolder) input.SpoilFolder(folder);
}

}  // namespace kstv::test
