#include "fuzz/FuzzSeeds.h"

#include "fuzz/StartupInput.h"
#include "game/GameImage.h"
#include "tests/support/SpoiledDemo.h"
#include "tools/demo/DemoData.h"

namespace kstv::fuzz {

namespace {

// Small configs in the spirit of the loader's tests: every directive and quirk.
const char* const ConfigFixtures[] = {
    ("/ level one tables /\n{lvlone\n!1F!10!3C0!-2!#.#\n&\"AB\"&\"C\"\n}\n{types\n!0!1!2\n}\n"
     "%0=lvlone\n%3=types\n%7=lvlone&index\n"),
    "!!5 !- !1f !#..#\n{a}\n}{b\n{c\n}}%5=c&index\n%2.5=b\n\"open text",
    "{x\n&&&\"\"}\n}\n%255=x\n%0 1=x&index\n",
};

// The demo config without its comments: a tenth of the bytes to mutate.
std::string WithoutComments(const std::string& config) {
  std::string kept;
  bool comment = false;
  for (char c : config) {
    if (c == '/')
      comment = !comment;
    else if (!comment)
      kept.push_back(c);
  }
  return kept;
}

// The image edits that turn the demo image into spoiled's.
std::vector<ImageEdit> EditsBetween(const DemoFiles& demo, const DemoFiles& spoiled) {
  std::vector<ImageEdit> edits;
  for (size_t i = 0; i < demo.Image.size(); ++i)
    if (demo.Image[i] != spoiled.Image[i])
      edits.push_back({static_cast<uint32_t>(i), spoiled.Image[i]});
  return edits;
}

// A spoiler's result as an input: its own config, the demo palette, its pokes.
std::string SpoiledInput(const DemoFiles& demo, void (*spoil)(DemoFiles&)) {
  DemoFiles spoiled = demo;
  spoil(spoiled);
  StartupInput input;
  input.Config = spoiled.Config == demo.Config ? "" : spoiled.Config;
  input.AppendToDemoConfig = spoiled.Config == demo.Config;
  input.Edits = EditsBetween(demo, spoiled);
  return EncodeStartupInput(input);
}

std::vector<std::string> StartupSeeds() {
  const DemoFiles demo = MakeDemoFiles();
  std::vector<std::string> seeds;
  auto add = [&](StartupInput input) { seeds.push_back(EncodeStartupInput(input)); };
  const auto image = static_cast<uint32_t>(GameImage::Size);

  add({.AppendToDemoConfig = true});  // the demo set
  add({.Config = demo.Config});       // its config, to mutate
  add({.Config = WithoutComments(demo.Config)});
  for (const char* config : ConfigFixtures) add({.Config = config});
  // Level 0 rebound to a table far outside; config limits just crossed.
  std::string far = "\n{far\n";
  for (int k = 0; k < 45; ++k) far += "!FFFFFF";
  add({.AppendToDemoConfig = true, .Config = far + "\n}%0=far\n"});
  add({.AppendToDemoConfig = true, .Config = "%300=level0\n!80000000"});
  add({.AppendToDemoConfig = true, .Config = "{m\n" + std::string(257, '&') + "}"});
  // Palettes: 64 colours, one byte short, the input's own colours.
  add({.AppendToDemoConfig = true, .PaletteChoice = 64});
  add({.AppendToDemoConfig = true,
       .PaletteChoice = PaletteFromInput,
       .Palette = std::vector<uint8_t>(demo.Palette.begin(), demo.Palette.end() - 1)});
  // Images: one byte short, blank, all 0xFF, a few bytes of the tables changed.
  add({.AppendToDemoConfig = true, .Edits = {{CutEdit + image - 1, 0}}});
  add({.AppendToDemoConfig = true, .Edits = {{FillEdit, 0}}});
  add({.AppendToDemoConfig = true, .Edits = {{FillEdit, 0xFF}}});
  add({.AppendToDemoConfig = true,
       .Edits = {{0x110, 0xFF}, {0x112, 0x7F}, {0x4410, 0xFF}, {0x8010, 0xFF}}});
  seeds.push_back(SpoiledInput(demo, test::AnimationFlagsOutside));
  seeds.push_back(SpoiledInput(demo, test::AnimationEntriesPast255));
  // The chain bank's copy is 8 KiB of pokes: only the frame pointer and the
  // page base are kept, so set 1's headers lie outside.
  DemoFiles late = demo;
  test::LateSpriteChainOutside(late);
  StartupInput chain{.Config = late.Config};
  for (const ImageEdit& e : EditsBetween(demo, late))
    if (e.Offset < 0x7C010) chain.Edits.push_back(e);
  add(chain);
  return seeds;
}

}  // namespace

std::vector<std::string> SeedsFor(std::string_view target) {
  std::vector<std::string> seeds;
  if (target == "config_loader_fuzz") {
    seeds.push_back(MakeDemoFiles().Config);
    seeds.insert(seeds.end(), std::begin(ConfigFixtures), std::end(ConfigFixtures));
  } else if (target == "startup_fuzz") {
    seeds = StartupSeeds();
  }
  return seeds;
}

}  // namespace kstv::fuzz
