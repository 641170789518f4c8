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
  return {
      {"config missing", nullptr, [](const fs::path& f) { Remove(f, "kestrova.dat"); }, None,
       {"kestrova.dat\": the file is missing"}},
      {"palette missing", nullptr, [](const fs::path& f) { Remove(f, "dravin31.pal"); }, None,
       {"dravin31.pal\": the file is missing"}},
      {"image missing", nullptr, [](const fs::path& f) { Remove(f, "velbrand.nes"); }, None,
       {"velbrand.nes\": the file is missing"}},
      {"config empty", nullptr, [](const fs::path& f) { Cut(f, "kestrova.dat", 0); }, None,
       {"kestrova.dat\": the file is empty"}},
      {"palette empty", nullptr, [](const fs::path& f) { Cut(f, "dravin31.pal", 0); }, None,
       {"dravin31.pal\": is 0 bytes long"}},
      {"image empty", nullptr, [](const fs::path& f) { Cut(f, "velbrand.nes", 0); }, None,
       {"velbrand.nes\": is 0 bytes long"}},
      {"config a folder", nullptr, [](const fs::path& f) { MakeFolder(f, "kestrova.dat"); }, None,
       {"kestrova.dat\": is a folder"}},
      {"palette a folder", nullptr, [](const fs::path& f) { MakeFolder(f, "dravin31.pal"); }, None,
       {"dravin31.pal\": is a folder"}},
      {"image a folder", nullptr, [](const fs::path& f) { MakeFolder(f, "velbrand.nes"); }, None,
       {"velbrand.nes\": is a folder"}},
      {"image one byte short", nullptr, [](const fs::path& f) { Cut(f, "velbrand.nes", 524303); },
       None, {"velbrand.nes\": is 524303 bytes long"}},
      {"palette one byte short", nullptr, [](const fs::path& f) { Cut(f, "dravin31.pal", 767); },
       None, {"dravin31.pal\": is 767 bytes long"}},
      {"more than 32767 cells", [](DemoFiles& d) { d.Config += std::string(32768, '!'); },
       nullptr, None, {"\"kestrova.dat\", byte offset ", ": more than 32767 cells"}},
      {"the 256th label close", [](DemoFiles& d) { d.Config += std::string(256, '}'); }, nullptr,
       None, {"\"kestrova.dat\", byte offset ", ": the 256th label close"}},
      {"the 257th mark",
       [](DemoFiles& d) { d.Config += "\n{marks\n" + std::string(257, '&') + "\n}\n"; }, nullptr,
       None, {"\"kestrova.dat\", byte offset ", ": the 257th & mark in one label"}},
      {"a binding of ID 300", [](DemoFiles& d) { d.Config += "\n%300=level0\n"; }, nullptr, None,
       {"\"kestrova.dat\", byte offset ", ": config ID 300 is outside 0..255"}},
      {"digits beyond 2^31 - 1", [](DemoFiles& d) { d.Config += "\n!80000000\n"; }, nullptr,
       None, {"\"kestrova.dat\", byte offset ", ": a number's digits exceed 2147483647"}},
      {"level tables outside the image",
       [](DemoFiles& d) {
         // Level 0 rebound to a table whose 45 entries all lie far outside.
         d.Config += "\n{far\n";
         for (int k = 0; k < 45; ++k) d.Config += "!FFFFFF";
         d.Config += "\n}%0=far\n";
       },
       nullptr, None,
       {"position 16777232 is outside the game image \"velbrand.nes\" (1..524304): the bank "
        "number of the second bank (level table entry 26)"}},
      {"a sprite chain leading outside", LateSpriteChainOutside, nullptr, LaterStep::Screen11,
       {"is outside the game image \"velbrand.nes\"", ": the frame record of enemy type D (frame "}},
      {"animation entries past 255", AnimationEntriesPast255, nullptr, LaterStep::PaletteTicks,
       {"colour-table entry 258 is outside the 256 entries: animation 0 rewrites entries from 240"}},
      {"animation flags outside the image", AnimationFlagsOutside, nullptr,
       LaterStep::PaletteTicks,
       {"position 524305 is outside the game image \"velbrand.nes\" (1..524304): a palette "
        "slot's animation flag (level table entry 15)"}},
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

// The demo folder of input: the demo files, spoiled, written into folder.
inline void WriteBadInput(const BadInput& input, const std::filesystem::path& folder) {
  DemoFiles files = MakeDemoFiles();
  if (input.SpoilData) input.SpoilData(files);
  WriteDemoFiles(files, folder);
  if (input.SpoilFolder) input.SpoilFolder(folder);
}

}  // namespace kstv::test
