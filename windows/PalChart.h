// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The NES Palette Chart window: the 64 NES colours of the palette file as an
// 8 x 8 chart of 16-pixel squares, drawn once when the window loads. A press
// on a colour writes its number into the palette entry picked in the TSA
// Table or the Enemy Editor ("Palette Colour 6").
#include "platform/FixedWindow.h"

namespace kstv {

class WindowHost;
struct Program;

namespace platform {
class PictureBox;
}

class PalChart : public platform::FixedWindow {
  Q_OBJECT

 public:
  // Creates the window, hidden, and runs its load handler: the caption names
  // the palette file, the chart is drawn onto the picture's persistent image.
  PalChart(Program& program, WindowHost& host);

  // The picture holding the chart (squares in its top-left 128 x 128 pixels).
  platform::PictureBox& PalChartPic() { return *palChartPic_; }

  // The colour under (x, y) into the picked entry, one step; nothing off the
  // squares or with no entry picked.
  void PalChartPicMouseDown(int button, int shift, double x, double y);

 private:
  void DrawChart();

  Program& program_;
  platform::PictureBox* palChartPic_ = nullptr;
};

}  // namespace kstv
