// Start-up without windows: from the three files in the folder to the end of
// the first screen update's work on the program state (the section's sprite
// pages and palettes), against reading the three files alone. A third run
// adds what the Enemy Editor's first Update draws, on windowless pictures.
#include <memory>

#include "bench/Benchmarks.h"
#include "bench/Fixtures.h"
#include "bench/Register.h"
#include "game/Enemies.h"
#include "game/EnemyScreen.h"
#include "game/ScreenUpdate.h"
#include "game/Startup.h"

namespace kstv::bench {

namespace {

// The Enemy Editor's picture designs (windows/EnemEd.cpp).
constexpr PictureDesign ScreenPicDesign{3920, 3930};
constexpr PictureDesign TilePicDesign{3920, 3920};
constexpr PictureDesign PalPicDesign{4140, 915};

void ReadFiles(benchmark::State& state, Fixtures& fixtures) {
  const auto& folder = fixtures.DemoFolder("plain", PlainDemo());
  for (auto _ : state) {
    StartupFiles files = ReadStartupFiles(folder);
    benchmark::DoNotOptimize(files.Image.data());
    benchmark::ClobberMemory();
  }
}

void Startup(benchmark::State& state, Fixtures& fixtures) {
  const auto& folder = fixtures.DemoFolder("plain", PlainDemo());
  for (auto _ : state) {
    std::unique_ptr<Program> program = StartProgram(folder);
    UpdateScreenSection(*program);
    benchmark::DoNotOptimize(program.get());
    benchmark::ClobberMemory();
  }
}

// The Enemy Editor's load handler (its four surfaces) and the drawing of its
// Update, with the blits into windowless pictures.
void DrawEnemyEditor(Program& p, HeadlessPicture& screen, HeadlessPicture& tiles,
                     HeadlessPicture& palettes) {
  SurfInit(screen, p.SurfEnemScreen, p);
  SurfInit(screen, p.SurfEnemBack, p);
  SurfInit(tiles, p.SurfEnemTile, p);
  SurfInit(palettes, p.SurfEnemPal, p);
  UpdateScreenSection(p);
  DrawSpriteSwatches(p);
  DrawSpriteSheet(p);
  DrawEnemScreen(p);
  PassChains chains;
  for (int i : EnemiesOnScreen(p, p.CurScreen)) {
    const EnemyFields e = ReadEnemy(p, i);
    DrawEnemy(p, e, chains.Of(p, e.Type), false);
  }
  SurfBlit(screen, p.SurfEnemScreen);
  SurfBlit(tiles, p.SurfEnemTile);
  SurfBlit(palettes, p.SurfEnemPal);
}

void StartupDrawn(benchmark::State& state, Fixtures& fixtures) {
  const auto& folder = fixtures.DemoFolder("plain", PlainDemo());
  HeadlessPicture screen(ScreenPicDesign), tiles(TilePicDesign), palettes(PalPicDesign);
  for (auto _ : state) {
    std::unique_ptr<Program> program = StartProgram(folder);
    DrawEnemyEditor(*program, screen, tiles, palettes);
    benchmark::DoNotOptimize(program.get());
    benchmark::ClobberMemory();
  }
}

}  // namespace

void RegisterStartupBenchmarks(Fixtures& fixtures) {
  Register("ReadStartupFiles", [&fixtures](benchmark::State& s) { ReadFiles(s, fixtures); });
  Register("Startup", [&fixtures](benchmark::State& s) { Startup(s, fixtures); });
  Register("Startup.drawn", [&fixtures](benchmark::State& s) { StartupDrawn(s, fixtures); });
}

}  // namespace kstv::bench
