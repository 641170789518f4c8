// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Fonts.h"

#include <QStringList>

namespace kstv::platform {

// Families are listed in order of preference, so an earlier installed one wins; the style hint
// guides Qt's choice when none is found.
QFont MsSansSerif(double pointSize, bool bold) {
  QFont font;
  font.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "DejaVu Sans Condensed",
                    "DejaVu Sans", "Liberation Sans", "Sans Serif"});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  return font;
}

}  // namespace kstv::platform
