// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing layer alone: SetDIBits of a screen picture (on the process's row
// loop) and the 1,024 tiles of a screen layout drawn into its surface.
#include "bench/Benchmarks.h"
#include "bench/Fixtures.h"
#include "bench/Register.h"
#include "game/Program.h"
#include "render/KVR_Render.h"
#include "views/SbdView.h"
#include "windows/SbdEditor.h"

namespace kstv::bench {

namespace {

// The SBD Special screen picture's design: 257 x 258 inside pixels.
constexpr PictureDesign ScreenDesign{3920, 3930};

// SurfSbdScreen with layout 0 drawn, from the hidden SBD Special window.
Program& ProgramWithScreen(Fixtures& fixtures) {
  Editor& editor = fixtures.OpenEditor("plain", "plain", PlainDemo());
  editor.Main->SBDSpecialWnd();
  ComposeSbdScreen(LevelOf(editor.Prog()), 0, editor.Prog().SurfSbdScreen);
  return editor.Prog();
}

void SetDIBitsFigure(benchmark::State& state, Fixtures& fixtures) {
  const Surface& surface = ProgramWithScreen(fixtures).SurfSbdScreen;
  HeadlessPicture picture(ScreenDesign);
  const ImageBitmap image = picture.PersistentImage();
  for (auto _ : state) {
    const int rows = SetDIBits(picture.Dc(), image, 0, static_cast<uint32_t>(image.Height),
                               surface.Pixels, surface.Info, DIB_RGB_COLORS);
    benchmark::DoNotOptimize(rows);
    benchmark::DoNotOptimize(image.Bits.data());
    benchmark::ClobberMemory();
  }
}

// Every layout of the level in turn, as a user scrolling through them.
void DrawSbdScreenFigure(benchmark::State& state, Fixtures& fixtures) {
  Program& program = ProgramWithScreen(fixtures);
  const GameLevel level = LevelOf(program);
  const int layouts = static_cast<int>(level.Value(LevelEntry::LastLayout)) + 1;
  int layout = 0;
  for (auto _ : state) {
    ComposeSbdScreen(level, static_cast<uint8_t>(layout), program.SurfSbdScreen);
    layout = (layout + 1) % layouts;
    benchmark::DoNotOptimize(program.SurfSbdScreen.Pixels.data());
    benchmark::ClobberMemory();
  }
}

}  // namespace

void RegisterRenderBenchmarks(Fixtures& fixtures) {
  Register("SetDIBits", [&fixtures](benchmark::State& s) { SetDIBitsFigure(s, fixtures); });
  Register("DrawSbdScreen", [&fixtures](benchmark::State& s) { DrawSbdScreenFigure(s, fixtures); });
}

}  // namespace kstv::bench
