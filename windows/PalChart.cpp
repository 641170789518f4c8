#include "windows/PalChart.h"

#include "config/Common.h"
#include "game/KSTV_Main.h"
#include "game/Program.h"
#include "platform/PictureBox.h"

namespace kstv {

namespace {

constexpr QSize ClientSize(276, 247);
constexpr PictureDesign PalChartPicDesign{3555, 3570};
constexpr int Square = 16;  // pixels
// A picture's background before anything is drawn: the classic button face.
constexpr uint32_t PictureBackground = 0xC0C0C0;

}  // namespace

PalChart::PalChart(Program& program, KSTV_Main&)
    : FixedWindow("NES Palette Chart",
                  ClientSize + QSize(platform::FrameWidth, platform::FrameHeight)),
      program_(program) {
  setObjectName("PalChart");
  setWindowTitle(QString::fromStdString("NES Palette Chart (" + program_.PalFileName + ")"));
  palChartPic_ = new platform::PictureBox(PalChartPicDesign, Client());
  palChartPic_->setObjectName("PalChartPic");
  palChartPic_->move(0, 0);
  FixSize();
  DrawChart();
}

// Column C, row R shows colour 16 * (C mod 4) + 8 * (C div 4) + R: the left
// half the low nibbles 0..7, the right half 8..F.
void PalChart::DrawChart() {
  platform::PictureBox& pic = *palChartPic_;
  pic.FillRect(0, 0, pic.InsideWidth() - 1, pic.InsideHeight() - 1, PictureBackground);
  const auto& nesColor = program_.Colours.NesColor;
  for (int i = 0; i < 8; ++i) {
    for (int k = 0; k < 4; ++k) {
      const int x = Square * k, y = Square * i;
      pic.FillRect(x, y, x + Square - 1, y + Square - 1, LongToRgb(nesColor[16 * k + i]));
      pic.FillRect(x + 64, y, x + 64 + Square - 1, y + Square - 1,
                   LongToRgb(nesColor[16 * k + 8 + i]));
    }
  }
  pic.update();
}

}  // namespace kstv
