// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Program: the program-wide state, one plain struct owned by the main window
// and handed to every window by reference. Members keep the system's names.
// Below it, the surface table: which window makes each surface, the picture
// that shows it, and which colours the palette animation and the screen
// update write into it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/Common.h"
#include "config/ConfigLabels.h"
#include "game/ColourTables.h"
#include "game/FileRead.h"
#include "game/GameImage.h"
#include "game/GameLevel.h"
#include "game/ImageFile.h"
#include "game/LevelTables.h"
#include "render/KVR_Render.h"

namespace kstv {

// Palette animation counters per slot 0..3.
struct PalAnimState {
  std::array<int, 4> AnimDelay{};  // ticks since the slot's last frame change
  std::array<int, 4> AnimFrame{};  // the slot's current frame
};

// A palette entry picked by Ctrl + press on a window's palette picture.
struct PickedColour {
  bool Sprite = false;  // the section's sprite palettes, else the palette set
  int Entry = 0;
  bool operator==(const PickedColour&) const = default;
};

struct Program {
  std::filesystem::path Folder;       // the config file's folder: "tarvik.pad" is written there
  std::vector<InputFile> InputFiles;  // the files read; no write ever lands on them
  std::vector<std::string> Listing;   // the loader's label lines

  ConfigStore Cfg;         // CfgData, CfgIndex, CfgLength, CfgLabelCount
  ConfigLabels CfgLabels;  // the load's information beside the store: each ID's binding
  std::string PalFileName = "dravin31.pal";
  ColourTables Colours;      // NesColor, NesColorDim, NesColorBright
  GameImage RomImage;        // the image as edited in memory
  GameImage RomImageAsRead;  // the image as read, for patches
  ImageFile Image;           // the game image file as it lies on disk (saves, recovery)
  LevelTables Level;         // CurLevel, BankBase, LevelPtr, tile addresses

  // Editing state that outlives the windows.
  int CurScreen = 0;
  int CurSection = 0;
  int CurEnemy = 0;
  int TileSelRow = 0, TileSelCol = 0;
  int TsaSelRow = 0, TsaSelCol = 0;
  int CurStructure = 0;  // SBD Special's current structure: what a press paints
  // The palette entry a press on the Palette Chart writes (game/PaletteColours.h).
  std::optional<PickedColour> Picked;

  // The ten surfaces, alive for the whole run (see SurfaceTable).
  Surface SurfTileTable;
  Surface SurfTsa, SurfTsaPal;
  Surface SurfSbdScreen, SurfSbdObj, SurfSbdBrowse;
  Surface SurfEnemScreen, SurfEnemBack, SurfEnemTile, SurfEnemPal;

  // The dump window's page and view, kept while it is closed.
  int DumpPage = 0;
  int DumpMode = 0;

  PalAnimState Anim;
};

// The current level of program, through the level API.
inline GameLevel LevelOf(const Program& program) {
  return GameLevel(program.RomImage, program.Level, program.Cfg);
}

// The surfaces, in the order the palette timer blits them.
enum class SurfaceId : uint8_t {
  SurfTsa,
  SurfTsaPal,
  SurfTileTable,
  SurfSbdScreen,
  SurfSbdObj,
  SurfSbdBrowse,
  SurfEnemScreen,
  SurfEnemBack,
  SurfEnemTile,
  SurfEnemPal,
};
constexpr int SurfaceCount = 10;

// The colour entries the screen update gives the section's sprite colours.
constexpr int FirstSectionEntry = 72;
constexpr int SectionEntries = 16;

struct SurfaceRow {
  SurfaceId Id;
  Surface Program::*Member;
  std::string_view Name;     // the member's name
  std::string_view Window;   // the window whose load handler creates it
  std::string_view Picture;  // the picture it is made for (its size) and, if Shown, shows on
  bool Shown;                // false: a clean copy, never blitted
  // The colour table the palette animation recolours it from, and the entry
  // offset it writes at; nullptr where the animation leaves it alone.
  const std::array<uint32_t, 256> ColourTables::*AnimColours;
  int AnimOffset;
  bool SectionColours;  // entries 72..87 take the section's sprite colours
};

// clang-format off
inline constexpr std::array<SurfaceRow, SurfaceCount> SurfaceTable{{
    {SurfaceId::SurfTsa,        &Program::SurfTsa,        "SurfTsa",        "TSATable",   "tsapic",    true,  &ColourTables::NesColor,    0,  false},
    {SurfaceId::SurfTsaPal,     &Program::SurfTsaPal,     "SurfTsaPal",     "TSATable",   "PalPic",    true,  &ColourTables::NesColor,    0,  false},
    {SurfaceId::SurfTileTable,  &Program::SurfTileTable,  "SurfTileTable",  "TileTable",  "pic1",      true,  &ColourTables::NesColor,    0,  false},
    {SurfaceId::SurfSbdScreen,  &Program::SurfSbdScreen,  "SurfSbdScreen",  "SBDSpecial", "ScreenPic", true,  &ColourTables::NesColor,    0,  false},
    {SurfaceId::SurfSbdObj,     &Program::SurfSbdObj,     "SurfSbdObj",     "SBDSpecial", "ObjPic",    true,  nullptr,                    0,  false},
    {SurfaceId::SurfSbdBrowse,  &Program::SurfSbdBrowse,  "SurfSbdBrowse",  "SBDSpecial", "ObjBrowsePic", true, &ColourTables::NesColor,  0,  false},
    // The Enemy Editor's background is dimmed: palette p + 4, entries 16 higher.
    {SurfaceId::SurfEnemScreen, &Program::SurfEnemScreen, "SurfEnemScreen", "EnemEd",     "ScreenPic", true,  &ColourTables::NesColorDim, 16, true},
    {SurfaceId::SurfEnemBack,   &Program::SurfEnemBack,   "SurfEnemBack",   "EnemEd",     "ScreenPic", false, nullptr,                    0,  false},
    {SurfaceId::SurfEnemTile,   &Program::SurfEnemTile,   "SurfEnemTile",   "EnemEd",     "TilePic",   true,  nullptr,                    0,  true},
    {SurfaceId::SurfEnemPal,    &Program::SurfEnemPal,    "SurfEnemPal",    "EnemEd",     "PalPic",    true,  nullptr,                    0,  true},
}};
// clang-format on

constexpr bool TableInIdOrder() {
  for (size_t i = 0; i < SurfaceTable.size(); ++i)
    if (static_cast<size_t>(SurfaceTable[i].Id) != i) return false;
  return true;
}
static_assert(TableInIdOrder(), "SurfaceTable is indexed by SurfaceId");

// What the palette animation recolours, the timer blits: onto a picture.
constexpr bool AnimatedSurfacesShown() {
  for (const SurfaceRow& row : SurfaceTable)
    if (row.AnimColours && !row.Shown) return false;
  return true;
}
static_assert(AnimatedSurfacesShown(), "an animated surface must show on its picture");

inline const SurfaceRow& RowOf(SurfaceId id) { return SurfaceTable[static_cast<size_t>(id)]; }
inline Surface& SurfaceOf(Program& program, SurfaceId id) { return program.*RowOf(id).Member; }

// SurfInit with the current level's palette set and sprite palettes
// (LevelPtr entries 15 and 44).
void SurfInit(const Picture& picture, Surface& surface, const Program& program);

// The load handler's SurfInit of surface id on picture. A surface that takes
// the section's sprite colours keeps those the last screen update wrote, when
// it existed already: they match the section's sprite tiles the window draws.
void CreateSurface(Program& program, SurfaceId id, const Picture& picture);

}  // namespace kstv
