#pragma once
// What a tool window may ask of the main window, and nothing more: the guard
// its handlers run through, the screen update, the palette chart. The main
// window implements it; no window sees the main window's class.
namespace kstv {

namespace platform {
class Guard;
}

class WindowHost {
 public:
  // The one catch point for failures inside the window's handlers.
  virtual const platform::Guard& Guard() const = 0;
  // Finds CurScreen's section, sets its sprite pages and palettes, then has the
  // Enemy Editor redraw itself.
  virtual void Update_Scrn() = 0;
  // Shows the palette chart, modeless.
  virtual void ShowPalChart() = 0;

 protected:
  ~WindowHost() = default;
};

}  // namespace kstv
