#pragma once
// A picture the Inspector reads: its hovered cells as the picture table gives
// them (views/Inspection.h), its overlays as the host's switch says, and every
// pointer move over it reported to the host.
#include <functional>

#include "views/Inspection.h"

namespace kstv {

class WindowHost;

namespace platform {
class PictureBox;
}

// layout: what an SBD Special screen shows, asked at each move; none elsewhere.
void MakeInspectable(platform::PictureBox& box, WindowHost& host, PictureId id,
                     std::function<int()> layout = {});

}  // namespace kstv
