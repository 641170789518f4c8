// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a tool window may ask of the main window, and nothing more: the guard
// its handlers run through, the screen update, the palette chart, writing a
// file the user asked for, the Inspector and the overlays' switch. The main
// window implements it; no window sees the main window's class. A window's
// edits are steps of the image's own history (program.RomImage.History(),
// game/EditHistory.h): it brackets each user action that may write the image
// in an EditStep, and the main window hears of every step (the Edit menu, the
// caption's mark, the recovery file).
#include <cstdint>
#include <filesystem>
#include <span>

namespace kstv {

namespace platform {
class Guard;
}
struct PointerPlace;

class WindowHost {
 public:
  // The one catch point for failures inside the window's handlers.
  virtual const platform::Guard& Guard() const = 0;
  // Finds CurScreen's section, sets its sprite pages and palettes, then has the
  // Enemy Editor redraw itself.
  virtual void Update_Scrn() = 0;
  // Shows the palette chart, modeless.
  virtual void ShowPalChart() = 0;
  // Writes a file the user asked for ("tarvik.pad") under the write rule
  // (game/FileWrite.h): a FileError on refusal or failure. The export tool
  // holds it until its whole run has succeeded.
  virtual void WriteUserFile(const std::filesystem::path& file, std::span<const uint8_t> bytes) = 0;
  // The pointer over a picture, for the Inspector (views/PointerFacts.h); read
  // only while the Inspector is shown, and never a change of any state.
  virtual void PointerOver(const PointerPlace& place) = 0;
  // Whether the pictures paint their overlays ("View" -> "Overlays").
  virtual bool OverlaysShown() const = 0;
  // Picks: block (0..255) becomes the TSA Table's selection, tile (0..255)
  // the Tile Table's mark, each shown at once where its window is open.
  virtual void SelectBlock(int block) = 0;
  virtual void SelectTile(int tile) = 0;
  // The palette entry picked (Program::Picked) framed where its window is
  // open, and no other.
  virtual void ShowPickedColour() = 0;

 protected:
  ~WindowHost() = default;
};

}  // namespace kstv
