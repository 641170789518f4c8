// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "render/KVR_Render.h"
#include "render/PaintCheck.h"
#include "tests/support/RenderFixture.h"

namespace kstv {
namespace {

// Covers the optional check that a picture updated by a blit equals one converted afresh: the
// value that turns it on, the search for the first differing pixel, the message, and the abort.
// Only the exact text 1 turns the check on; empty text, longer text, a leading space and a null
// pointer leave it off.
TEST(PaintChecks, OnlyTheValueOneTurnsThemOn) {
  EXPECT_TRUE(PaintChecksAsked("1"));
  for (const char* value : {"", "0", "yes", "11", " 1"}) EXPECT_FALSE(PaintChecksAsked(value));
  EXPECT_FALSE(PaintChecksAsked(nullptr));
}

TEST(PaintChecks, FirstMismatchIsTheFirstDifferentColourRowByRow) {
  const std::vector<uint32_t> want = {1, 2, 3, 4, 5, 6};  // 3 a row
  struct Case {
    const char* Label;
    std::vector<uint32_t> Got;
    std::optional<PixelMismatch> Expected;
  };
  // A pixel missing on one side counts as 0. With 3 a row, index 4 is pixel (1, 1), so the shorter
  // image reports 0 against 5 there; index 6 is pixel (0, 2), so the longer one reports 7 against
  // 0.
  const Case cases[] = {
      {"the same", want, std::nullopt},
      {"only the alpha byte differs", {0xFF000001u, 2, 3, 4, 5, 0x7F000006u}, std::nullopt},
      {"two differ", {1, 2, 3, 4, 9, 8}, PixelMismatch{1, 1, 9, 5}},
      {"shorter", {1, 2, 3, 4}, PixelMismatch{1, 1, 0, 5}},
      {"longer", {1, 2, 3, 4, 5, 6, 7}, PixelMismatch{0, 2, 7, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    const std::optional<PixelMismatch> got = FirstMismatch(c.Got, want, 3);
    ASSERT_EQ(got.has_value(), c.Expected.has_value());
    // Neither side has a mismatch at this point, so there is nothing to read from the optionals.
    if (!got) continue;
    EXPECT_EQ(got->X, c.Expected->X);
    EXPECT_EQ(got->Y, c.Expected->Y);
    EXPECT_EQ(got->Got, c.Expected->Got);
    EXPECT_EQ(got->Want, c.Expected->Want);
  }
  EXPECT_EQ(MismatchMessage("TSATable.tsapic", "a blit", "a full conversion",
                            PixelMismatch{3, 4, 0x102030, 0x405060}),
            "paint check: TSATable.tsapic after a blit: pixel (3, 4) is 0x102030, a full "
            "conversion gives 0x405060");
}

// A blit leaves the image a full conversion gives; a pixel changed behind
// the blit's back is named with the picture.
TEST(PaintChecksDeathTest, CheckBlitAbortsAtAPlantedPixel) {
  // In this style the child process runs the test again from its start, so the setup below must
  // give the same picture each time.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const PictureDesign design{1080, 915};  // inside 68 x 57
  HeadlessPicture picture(design);
  Surface s = test::BareSurface(design.WidthTwips, 57, 3);
  for (int i = 0; i < 256; ++i) s.SetColour(i, 0x010101u * static_cast<uint32_t>(i));
  SurfBlit(picture, s);
  SurfHLine(s, 0, 67, 10, 7);
  // Colour 3 fills the surface, so the second blit must convert pixels whose indexes did not
  // change.
  s.SetColour(3, 0x123456);
  SurfBlit(picture, s);
  CheckBlit(picture, s, 57);  // agrees: returns
  // Pixel (5, 2) is at 68 * 2 + 5 = 141; flipping its low byte turns 0x123456 into 0x1234A9.
  picture.PersistentImage().Bits[68 * 2 + 5] ^= 0xFF;
  // The expected text is a regular expression, which is why the brackets are escaped.
  EXPECT_DEATH(CheckBlit(picture, s, 57),
               "paint check: picture after a blit: pixel \\(5, 2\\) is 0x1234A9, a full "
               "conversion gives 0x123456");
}

}  // namespace
}  // namespace kstv
