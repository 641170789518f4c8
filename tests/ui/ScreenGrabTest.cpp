// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison every flushed-pixels test rests on: a difference it missed
// would pass them all. Images of any format, of other sizes, and the blend
// tolerance that holds outside the exact region only.
#include <gtest/gtest.h>

#include "tests/uisupport/ScreenGrab.h"

namespace kstv {
namespace {

QImage Filled(QSize size, QImage::Format format, QRgb colour) {
  QImage image(size, format);
  image.fill(QColor::fromRgb(colour));
  return image;
}

struct CompareCase {
  const char* Name;
  QImage Got, Wanted;
  int Tolerance = 0;
  QRegion Exact;
  int Count;     // pixels that differ; 0: none found
  QPoint First;  // the first of them
};

TEST(FirstDifference, CountsWhatDiffersInAnyFormatAndSize) {
  const QSize size(5, 3);
  const QImage grey = Filled(size, QImage::Format_RGB32, qRgb(0x40, 0x40, 0x40));
  QImage spot = grey;
  spot.setPixel(3, 1, qRgb(0x41, 0x40, 0x40));
  spot.setPixel(1, 2, qRgb(0xFF, 0, 0));
  const CompareCase cases[] = {
      {"the same", grey, grey, 0, {}, 0, {}},
      {"two pixels", spot, grey, 0, {}, 2, {3, 1}},
      {"another format, the same colours",
       Filled(size, QImage::Format_Grayscale8, qRgb(0x40, 0x40, 0x40)),
       grey,
       0,
       {},
       0,
       {}},
      {"another format, other colours",
       Filled(size, QImage::Format_ARGB32_Premultiplied, qRgb(0, 0, 0x80)),
       grey,
       0,
       {},
       15,
       {}},
      {"within the tolerance", spot, grey, 1, {}, 1, {1, 2}},
      {"within the tolerance but exact", spot, grey, 1, QRegion(3, 1, 1, 1), 2, {3, 1}},
      {"another size", Filled({5, 4}, QImage::Format_RGB32, 0), grey, 0, {}, 20, {}},
  };
  for (const CompareCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<test::PixelDifference> d =
        test::FirstDifference(c.Got, c.Wanted, c.Tolerance, c.Exact);
    ASSERT_EQ(d.has_value(), c.Count > 0) << (d ? test::Describe(*d) : "");
    if (!d) continue;
    EXPECT_EQ(d->Count, c.Count) << test::Describe(*d);
    if (!d->SizesDiffer && !c.First.isNull()) EXPECT_EQ(QPoint(d->X, d->Y), c.First);
  }
  EXPECT_EQ(test::Differences(grey, grey), "");
  EXPECT_EQ(test::Differences(spot, grey),
            "(3, 1) got #414040, wanted #404040; 2 pixels differ within (1, 1)-(3, 2)");
  EXPECT_EQ(test::Differences(grey, Filled({2, 2}, QImage::Format_RGB32, 0)),
            "size 5x3, wanted 2x2");
}

}  // namespace
}  // namespace kstv
