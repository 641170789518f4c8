// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/FuzzSeeds.h"

#include "fuzz/StartupInput.h"
#include "game/BpsPatch.h"
#include "game/Clip.h"
#include "game/GameImage.h"
#include "game/Recovery.h"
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

// Every kind of action on every window, picture and button once or more: the
// pointer on the grids, at their edges, outside; an enemy hovered, dragged out
// of the picture and snapped; other screens and layouts, a late screen among
// them; windows closed and used again; the dump; ticks.
std::vector<UserAction> EveryActionOnce() {
  using K = ActionKind;
  std::vector<UserAction> actions;
  auto at = [](double x) { return static_cast<int16_t>(x * 16); };
  for (uint8_t w = 0; w < WindowCount; ++w) actions.push_back({K::Update, w});
  const double points[][2] = {{0, 0},       {40.5, 200.25}, {144, 208}, {255.9, 255.9},
                              {263, 264.5}, {-3, 17},       {600, -40}, {128.5, 127.5}};
  for (const auto& [x, y] : points)
    for (uint8_t picture = 0; picture < PictureCount; ++picture)
      for (K kind : {K::Down, K::Move})
        actions.push_back({kind, static_cast<uint8_t>(picture + PictureCount), at(x), at(y)});
  for (uint8_t row : {0, 5, 15}) actions.push_back({K::Choose, static_cast<uint8_t>(row + 2)});
  constexpr uint8_t Screen = 3;  // EnemEd.ScreenPic
  actions.push_back({K::Move, Screen, at(144), at(208)});
  actions.push_back({K::Down, Screen + PictureCount, at(144), at(208)});
  for (const auto& [x, y] : points)
    actions.push_back({K::Move, Screen + PictureCount, at(x), at(y)});
  actions.push_back({K::Down, Screen + 2 * PictureCount, at(17), at(250)});
  actions.push_back({K::Move, Screen + 3 * PictureCount, at(50), at(50)});
  for (int16_t value : {1, 11, 32767})
    for (uint8_t bar : {0, 1}) actions.push_back({K::Scroll, bar, value});
  for (uint8_t key = 0; key < 6; ++key)
    actions.push_back({K::Key, static_cast<uint8_t>(5 + WindowCount * key)});  // DumpRes
  for (uint8_t button = 0; button < ButtonCount; ++button) actions.push_back({K::Click, button});
  for (uint8_t w = 0; w < WindowCount; ++w) {
    actions.push_back({K::Close, w});
    actions.push_back({K::Update, w});
  }
  actions.push_back({K::Ticks, 31});
  // The drag let go, then its steps taken back and applied again.
  for (K kind : {K::Release, K::Undo, K::Undo, K::Redo, K::Down, K::Undo})
    actions.push_back({kind, Screen + PictureCount, at(60), at(60)});
  return actions;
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
  input.Actions = EveryActionOnce();
  return EncodeStartupInput(input);
}

std::vector<std::string> StartupSeeds() {
  const DemoFiles demo = MakeDemoFiles();
  std::vector<std::string> seeds;
  auto add = [&](StartupInput input) {
    if (input.Actions.empty()) input.Actions = EveryActionOnce();
    seeds.push_back(EncodeStartupInput(input));
  };
  const auto image = static_cast<uint32_t>(GameImage::Size);

  seeds.push_back(EncodeStartupInput({.AppendToDemoConfig = true}));  // the demo set alone
  add({.AppendToDemoConfig = true});
  add({.Config = demo.Config});  // its config, to mutate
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

// Scripts of every action, the README's session among them.
const char* const EventSeeds[] = {
    "# give block 0x21 palette 2, drag the first enemy\nopen TSATable\n"
    "down TSATable.tsapic 1 20 35\ndown TSATable.PalPic 1 5 40\nopen EnemEd\n"
    "move EnemEd.ScreenPic 0 144 208\ndown EnemEd.ScreenPic 1 144 200\n"
    "move EnemEd.ScreenPic 1 120 192\n",
    "open TileTable\ndown TileTable.pic1 1 40.5 200.25\nmove TileTable.pic1 1 263 -3\n"
    "close TileTable\nopen TileTable\r\n\f\n",
    "open TSATable\nchoose TSATable.BlockTypeList 5\nopen SBDSpecial\n"
    "scroll SBDSpecial.ScrnScroll 3\nopen EnemEd\nscroll EnemEd.ScrnScroll 11\n"
    "click EnemEd.PCShowCmd\nclose PalChart\n",
    "open DumpRes\nkey DumpRes 34\nkey DumpRes 35\nclick DumpRes.Ascdo\n"
    "click DumpRes.Dumpdo\nclose DumpRes\nopen DumpRes\nkey DumpRes 33\n",
    "tick 30\nopen EnemEd\nmove EnemEd.ScreenPic 3 50 50\ndown EnemEd.ScreenPic 2 17 250\n",
    "open EnemEd\ndown EnemEd.ScreenPic 1 144 200\nmove EnemEd.ScreenPic 1 120 192\nundo\nredo\n"
    "open TSATable\ndown TSATable.PalPic 1 5 40\nundo\nundo\nredo\n",
    "open EnemEd\nenter EnemEd.XTB 3A\nspin EnemEd.UpDown6 up\nenter EnemEd.ScrTB zz\n"
    "open TSATable\nlevel 1\nspin EnemEd.UpDown4 down\nundo\nlevel 2\nundo\nredo\n",
};

// Words joined by NUL bytes, as args_fuzz splits its input.
std::string Joined(std::initializer_list<std::string_view> words) {
  std::string joined;
  for (std::string_view w : words)
    joined.append(joined.empty() ? "" : std::string(1, '\0')).append(w);
  return joined;
}

// Command lines, the last word also a path.
std::vector<std::string> ArgumentSeeds() {
  return {Joined({"--dir", "d", "--ticks", "0x10", "view", "tile-table", "out.png"}),
          Joined({"--events", "e.txt", "enemies", "3"}),
          Joined({"--image", "my game.nes", "--dir", "d", "listing"}),
          Joined({"--ticks", "1", "--help"}),
          Joined({"--level", "0x2", "enemies", "0"}),
          Joined({"dump-page", "511", "text"}),
          Joined({"--ticks", "1000000", "ips", "-"}),
          Joined({"image", "\x03\x0d\x0f"}),
          Joined({"show", "TileTable.pic1", "\x0b\x0d\x0f"})};
}

// IPS inputs: [size][seed][edits], an edit [offset][count][value][mode], all
// big-endian: a few bytes set, a run beyond one record, both refusals.
std::vector<std::string> IpsSeeds() {
  using namespace std::string_literals;
  const std::string small = "\x00\x10\x00\x07"s, large = "\x02\x00\x00\x01"s;
  return {small + "\x00\x00\x10\x00\x00\x04\xFF\x00"s,
          large + "\x00\x00\x01\x01\x20\x00\x5A\x01"s + "\x01\x00\x00\x00\x00\x03\x00\x00"s,
          "\x80\x00\x01\x00"s, "\xC0\x00\x00\x00"s};
}

// Patches: a BPS of a few changed bytes (a zero mode byte: its footer made to
// match), one with the copy actions, an IPS with a run-length record.
std::vector<std::string> PatchSeeds() {
  using namespace std::string_literals;
  std::vector<uint8_t> image(300), edited;
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7 + 3);
  edited = image;
  edited[5] = 0, edited[200] = 1, edited[201] = 2;
  const std::vector<uint8_t> bps = BpsPatch(image, edited, "block 21");
  const std::string footer(12, '\0');
  return {"\x00"s + std::string(bps.begin(), bps.end()),
          "\x00BPS1\x2C\x81\x8A\x80\x86\x88\x81"
          "x\x9B\x80"s +
              footer,
          "\x01PATCH\x00\x00\x03\x00\x02\xAA\xBB\x00\x00\x0A\x00\x00\x00\x06\x5C"
          "EOF"s};
}

// Recovery files: edits of the demo image, none, and every offset's edge.
std::vector<std::string> RecoverySeeds() {
  const auto text = [](const RecoveryRecord& record) {
    const std::vector<uint8_t> bytes = RecoveryFileBytes(record);
    return std::string(bytes.begin(), bytes.end());
  };
  const std::string path = "/home/user/hacks/velbrand.nes";
  const auto size = static_cast<uint64_t>(GameImage::Size);
  return {text({path, size, 0x1234ABCD, {{0x4431, 0x62}, {0x8210, 0x78}, {0x8110, 0xC0}}}),
          text({path, size + 8192, 0, {}}),
          text({"/x", size, 0xFFFFFFFF, {{0, 0}, {GameImage::Size - 1, 0xFF}}}),
          // Names in the recovery folder.
          "1234ABCD-4242-DEADBEEF.recovery", "1234ABCD-4242-DEADBEEF.lock", "1234ABCD.recovery",
          "1234ABCD-4242-DEADBEEF-kept-1.recovery"};
}

// Edits and outside changes: apart, on one byte to other values, on one byte
// alike, at the image's last byte.
std::vector<std::string> RebaseSeeds() {
  using namespace std::string_literals;
  return {"\x00\x31\x62\x82\x10\x78"s, "\x01\x00\x05\xC0\x00\x06\x02\x00\x07\xC0\x00\x07"s,
          "\x0F\xFF\xAA\xCF\xFF\x55"s};
}

// A record of each kind, as a copy puts it on the clipboard.
std::vector<std::string> ClipSeeds() {
  std::vector<std::string> seeds;
  const std::pair<ClipKind, size_t> kinds[] = {
      {ClipKind::Block, 5}, {ClipKind::Structure, 4}, {ClipKind::Layout, 64}, {ClipKind::Enemy, 3}};
  for (const auto& [kind, bytes] : kinds) {
    std::vector<uint8_t> record(bytes);
    for (size_t k = 0; k < bytes; ++k) record[k] = static_cast<uint8_t>(0x89 + k);
    const std::vector<uint8_t> data = ClipData({{kind, 0x21}, record});
    seeds.emplace_back(data.begin(), data.end());
  }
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
  } else if (target == "events_fuzz") {
    seeds.assign(std::begin(EventSeeds), std::end(EventSeeds));
  } else if (target == "args_fuzz") {
    seeds = ArgumentSeeds();
  } else if (target == "ips_fuzz") {
    seeds = IpsSeeds();
  } else if (target == "patch_fuzz") {
    seeds = PatchSeeds();
  } else if (target == "recovery_fuzz") {
    seeds = RecoverySeeds();
  } else if (target == "rebase_fuzz") {
    seeds = RebaseSeeds();
  } else if (target == "clip_fuzz") {
    seeds = ClipSeeds();
  }
  return seeds;
}

}  // namespace kstv::fuzz
