// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture the Inspector reads: its hovered cells as the picture table gives
// them (views/PointerFacts.h), its overlays as the host's switch says, and every
// pointer move over it reported to the host.
#include <functional>

#include "views/PointerFacts.h"

namespace kstv {

class WindowHost;

namespace platform {
class PictureBox;
}

// layout: what an SBD Special screen shows, asked at each move; none elsewhere.
void ShowFactsOnHover(platform::PictureBox& box, WindowHost& host, PictureId id,
                      std::function<int()> layout = {});

}  // namespace kstv
