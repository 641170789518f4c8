#pragma once
// Program: the program-wide state, one plain struct owned by the main window
// and handed to every window by reference. Members keep the system's names.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "config/Common.h"
#include "game/ColourTables.h"
#include "game/FileRead.h"
#include "game/GameImage.h"
#include "game/LevelTables.h"
#include "render/KVR_Render.h"

namespace kstv {

// Palette animation counters per slot 0..3.
struct PalAnimState {
  std::array<int, 4> AnimDelay{};  // ticks since the slot's last frame change
  std::array<int, 4> AnimFrame{};  // the slot's current frame
};

struct Program {
  std::filesystem::path Folder;       // where the three files are read from
  std::vector<InputFile> InputFiles;  // the files read; no write ever lands on them
  std::vector<std::string> Listing;   // the loader's label lines

  ConfigStore Cfg;  // CfgData, CfgIndex, CfgLength, CfgLabelCount
  std::string PalFileName = "dravin31.pal";
  ColourTables Colours;      // NesColor, NesColorDim, NesColorBright
  GameImage RomImage;        // the image as edited in memory
  GameImage RomImageAsRead;  // the image as read, for patches
  LevelTables Level;         // CurLevel, BankBase, LevelPtr, tile addresses

  // Editing state that outlives the windows.
  int CurScreen = 0;
  int CurSection = 0;
  int CurEnemy = 0;
  int TileSelRow = 0, TileSelCol = 0;
  int TsaSelRow = 0, TsaSelCol = 0;

  // The nine surfaces, alive for the whole run.
  Surface SurfTileTable;
  Surface SurfTsa, SurfTsaPal;
  Surface SurfSbdScreen, SurfSbdObj;
  Surface SurfEnemScreen, SurfEnemBack, SurfEnemTile, SurfEnemPal;

  // The dump window's page and view, kept while it is closed.
  int DumpPage = 0;
  int DumpMode = 0;

  PalAnimState Anim;

  int64_t E(int k) const { return Level.E(k); }
};

// SurfInit with the current level's palette set and sprite palettes
// (LevelPtr entries 15 and 44).
void SurfInit(const Picture& picture, Surface& surface, const Program& program);

}  // namespace kstv
