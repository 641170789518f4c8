// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/PalChart.h"

#include "game/Program.h"
#include "platform/PictureBox.h"
#include "views/PalChartView.h"
#include "windows/HoverFacts.h"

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
  FixSize();
  DrawChart();
}

void PalChart::DrawChart() {
  ComposePalChart(program_.Colours, *palChartPic_);
  palChartPic_->update();
}

}  // namespace kstv
