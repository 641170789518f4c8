// The drawing layer alone: SetDIBits of a screen picture (the fastest row loop
// the processor has, and the portable one) and the 1,024 tiles of a screen
// layout drawn into its surface.
#include "bench/Benchmarks.h"
#include "bench/Fixtures.h"
#include "bench/Register.h"
#include "game/Program.h"
#include "render/KVR_Render.h"
#include "render/RowConverter.h"
#include "views/SbdView.h"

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

// SetDIBits' own loop over the rows (a converter per call, one row per stored
// row) with the portable converter: what machines without the permutes run.
void PortableSetDIBits(benchmark::State& state, Fixtures& fixtures) {
  const Surface& surface = ProgramWithScreen(fixtures).SurfSbdScreen;
  HeadlessPicture picture(ScreenDesign);
  const ImageBitmap image = picture.PersistentImage();
  const auto stride = static_cast<size_t>(surface.W());
  const auto width = static_cast<size_t>(image.Width);
  const std::span<const uint8_t> bits = surface.Pixels;
  for (auto _ : state) {
    const RowConverter convert(surface.Info.bmiColors, RowConverter::Path::Portable);
    for (size_t row = 0; row < static_cast<size_t>(image.Height); ++row)
      convert.Convert(bits.subspan(row * stride, width), image.Bits.subspan(row * width, width));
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
  Register("SetDIBits.portable",
           [&fixtures](benchmark::State& s) { PortableSetDIBits(s, fixtures); });
  Register("DrawSbdScreen", [&fixtures](benchmark::State& s) { DrawSbdScreenFigure(s, fixtures); });
}

}  // namespace kstv::bench
