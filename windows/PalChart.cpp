// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/PalChart.h"

#include "game/EditHistory.h"
#include "game/PaletteColours.h"
#include "game/Program.h"
#include "platform/Guard.h"
#include "platform/PictureBox.h"
#include "views/PalChartView.h"
#include "windows/HoverFacts.h"
#include "windows/WindowHost.h"

namespace kstv {

namespace {

constexpr QSize ClientSize(276, 247);
constexpr PictureDesign PalChartPicDesign{3555, 3570};

}  // namespace

PalChart::PalChart(Program& program, WindowHost& host)
    : FixedWindow("NES Palette Chart",
                  ClientSize + QSize(platform::FrameWidth, platform::FrameHeight)),
      program_(program) {
  setObjectName("PalChart");
  setWindowTitle(QString::fromStdString("NES Palette Chart (" + program_.PalFileName + ")"));
  palChartPic_ = new platform::PictureBox(PalChartPicDesign, Client());
  palChartPic_->setObjectName("PalChartPic");
  palChartPic_->move(0, 0);
  ShowFactsOnHover(*palChartPic_, host, PictureId::PalChart);
  palChartPic_->OnMouseDown = host.Guard().Wrap(
      [this](int b, int s, double x, double y) { PalChartPicMouseDown(b, s, x, y); });
  FixSize();
  // Comes last, since it draws into the picture created above.
  DrawChart();
}

void PalChart::PalChartPicMouseDown(int, int, double x, double y) {
  constexpr int Square = 16, Squares = 8;
  // Negative positions are refused before the casts, which would turn -0.5 into square 0.
  if (!program_.Picked || x < 0 || y < 0) return;
  const int col = static_cast<int>(x) / Square, row = static_cast<int>(y) / Square;
  if (col >= Squares || row >= Squares) return;
  // A chart column holds eight consecutive numbers: the left four columns the first halves of the
  // rows of 16, the right four the second halves. Column 5, row 3 gives 16 * 1 + 8 * 1 + 3 = 27.
  const auto colour = static_cast<uint8_t>(16 * (col % 4) + 8 * (col / 4) + row);
  const PickedColour picked = *program_.Picked;
  // Opened before the write and alive until the function returns, so that the change falls within
  // this step.
  const EditStep step(program_.RomImage.History(), PaletteColourStepName(picked));
  SetPaletteColour(program_, picked, colour);
}

void PalChart::DrawChart() {
  ComposePalChart(program_.Colours, *palChartPic_);
  palChartPic_->update();
}

}  // namespace kstv
