// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application icon, drawn from the demo's own art: the beetle enemy alone
// (16 x 16) where the icon is small, and the beetle on a grass block under a
// small cloud, framed by the editor's selection box (32 x 32), where it is not.
// Each hicolor size is one of the two scaled by a whole factor, so its pixels
// stay sharp.
#include <QImage>
#include <QString>
#include <array>

namespace kstv::icon {

// The reverse-DNS application id: the icon's, the desktop entry's and the
// metainfo's name.
inline constexpr char AppId[] = "org.kestrova.KestrovaX";

// The sizes of the hicolor theme, in pixels.
inline constexpr std::array<int, 8> IconSizes{16, 22, 24, 32, 48, 64, 128, 256};

// The 16 x 16 picture: the beetle on transparency.
QImage SmallArt();
// The 32 x 32 picture: the beetle in its scene, corners cut.
QImage LargeArt();
// The icon of one of IconSizes, ARGB32: the art that fits best, scaled by a
// whole factor and centred.
QImage IconAt(int size);
// The 32 x 32 picture as SVG, one rectangle per run of equal pixels in a row.
QString IconSvg();

}  // namespace kstv::icon
