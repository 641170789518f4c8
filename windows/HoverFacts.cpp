// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/HoverFacts.h"

#include <utility>

#include "platform/PictureBox.h"
#include "windows/WindowHost.h"

namespace kstv {

// The host and the layout function are kept for the box's whole life, so whatever they refer to
// must live as long.
void ShowFactsOnHover(platform::PictureBox& box, WindowHost& host, PictureId id,
                      std::function<int()> layout) {
  const PictureInfo& info = InfoOf(id);
  box.SetHoverCells(QSize(info.CellWidth, info.CellHeight), QSize(info.Width, info.Height));
  box.SetOverlaysShown(host.OverlaysShown());
  QObject::connect(&box, &platform::PictureBox::PointerAt, &box,
                   [&host, id, layout = std::move(layout)](double x, double y) {
                     // An empty function reports layout 0; calling it would throw
                     // std::bad_function_call.
                     host.PointerOver({id, x, y, layout ? layout() : 0});
                   });
}

}  // namespace kstv
