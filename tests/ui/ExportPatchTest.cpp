// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-export's patches that know their base: `bps` applies back to the
// edited image, `verify` tells a patch for this image from one for another.
#include <gtest/gtest.h>

#include <fstream>

#include "game/BpsPatch.h"
#include "game/Crc32.h"
#include "tests/support/ScratchFolder.h"
#include "tests/ui/ExportFixture.h"

namespace kstv {
namespace {

using test::ExportFolder;
using test::FileBytes;
using test::WriteBytes;
using Bytes = std::vector<uint8_t>;

// Checks the patch commands against the library's own BPS and CRC code and against each other.
// Edited plays one script in two runs, one writing the image and one the BPS patch, and keeps the
// bytes of both beside the original. The tests apply the patch, verify it against matching and
// changed images, and compare what `changes`, `diff` and the patch's metadata say. Hex8 gives a
// CRC the form sought in messages; ByteLines cuts a change text down to the lines that can be
// compared.
std::string Hex8(uint32_t value) {
  // Eight digits and the closing NUL; the padding keeps leading zeros, so 0x1A2B becomes 0001A2B
  // with one more 0 in front.
  char text[9];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

// A palette click and an enemy drag, two steps of two tables.
const char* const Edits =
    "open TSATable\n"
    "down TSATable.tsapic 1 20 35\n"
    "down TSATable.PalPic 1 5 40\n"
    "open EnemEd\n"
    "down EnemEd.ScreenPic 1 0 0\n"
    "move EnemEd.ScreenPic 1 77 66\n";

struct Edited {
  ExportFolder folder;
  Bytes Original, Image, Bps;
  Edited() {
    const auto events = folder.File("events.txt");
    std::ofstream(events) << Edits;
    const auto image = folder.File("edited.nes"), bps = folder.File("edit.bps");
    // EXPECT and not ASSERT, because ASSERT returns from the function, which a constructor does
    // not allow.
    EXPECT_EQ(folder.Run({"--events", events.string(), "image", image.string()}).ExitCode, 0);
    EXPECT_EQ(folder.Run({"--events", events.string(), "bps", bps.string()}).ExitCode, 0);
    Original = FileBytes(folder.File("velbrand.nes"));
    Image = FileBytes(image);
    Bps = FileBytes(bps);
  }
};

TEST(ExportPatch, BpsOfASessionAppliesToTheImageAsRead) {
  const Edited e;
  // Had the script changed nothing, the checks below would hold for an empty patch too.
  ASSERT_NE(e.Image, e.Original);
  EXPECT_EQ(ApplyBps(e.Original, e.Bps), e.Image);
  const BpsFacts facts = ReadBpsFacts(e.Bps);
  EXPECT_EQ(facts.SourceCrc, Crc32(e.Original));
  EXPECT_EQ(facts.TargetCrc, Crc32(e.Image));
  EXPECT_EQ(FileBytes(e.folder.File("velbrand.nes")), e.Original);
}

TEST(ExportPatch, VerifyTellsThePatchesItAppliesFromThoseItMustNot) {
  const Edited e;
  const auto bps = e.folder.File("edit.bps");
  const test::ExportRun good = e.folder.Run({"verify", bps.string()});
  EXPECT_EQ(good.ExitCode, 0) << good.Err;
  EXPECT_NE(good.Out.find("it applies"), std::string::npos) << good.Out;

  // The same patch against an image with one byte changed: exit 3, both CRCs named.
  ExportFolder other;
  Bytes changed = e.Original;
  // Flipping all eight bits is sure to change the byte, whatever it was, and a CRC-32 differs
  // after any change within one byte.
  changed[0x4000] ^= 0xFF;
  WriteBytes(other.File("velbrand.nes"), changed);
  const test::ExportRun refused = other.Run({"verify", bps.string()});
  EXPECT_EQ(refused.ExitCode, 3);
  EXPECT_NE(refused.Err.find(Hex8(Crc32(e.Original))), std::string::npos) << refused.Err;
  EXPECT_NE(refused.Err.find(Hex8(Crc32(changed))), std::string::npos) << refused.Err;

  struct Case {
    const char* Label;
    Bytes Patch;
    int Exit;
    const char* Says;
  };
  // An IPS record is a 3-byte offset, a 2-byte length and the data, high bytes first. The first
  // patch writes one byte at 0x000100; the second writes two, at 0x08000F and 0x080010.
  const Case cases[] = {
      {"an IPS inside the image",
       {'P', 'A', 'T', 'C', 'H', 0, 1, 0, 0, 1, 7, 'E', 'O', 'F'},
       0,
       "changes 1 bytes"},
      {"an IPS record past the image",
       {'P', 'A', 'T', 'C', 'H', 0x08, 0, 0x0F, 0, 2, 7, 7, 'E', 'O', 'F'},
       1,
       "outside the image"},
      {"no patch", {'h', 'e', 'l', 'l', 'o'}, 1, "neither an IPS nor a BPS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    const auto file = e.folder.File("case.patch");
    WriteBytes(file, c.Patch);
    const test::ExportRun run = e.folder.Run({"verify", file.string()});
    EXPECT_EQ(run.ExitCode, c.Exit) << run.Err;
    // Both streams are joined because a patch that applies is reported on standard output and a
    // refusal on standard error.
    EXPECT_NE((run.Out + run.Err).find(c.Says), std::string::npos) << run.Out << run.Err;
  }
}

// The byte lines of a `changes` text, without the steps' names.
std::vector<std::string> ByteLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  // Steps from newline to newline, so text after the last newline is not taken. "Block 21
  // Palette\n  0x10\n" yields the single line "  0x10".
  for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    if (text.compare(at, 2, "  ") == 0) lines.push_back(text.substr(at, end - at));
  return lines;
}

TEST(ExportPatch, ChangesNameEachByteOnceAndDiffAndTheBpsSayTheSame) {
  const Edited e;
  const auto events = e.folder.File("events.txt");
  const test::ExportRun changes = e.folder.Run({"--events", events.string(), "changes"});
  ASSERT_EQ(changes.ExitCode, 0) << changes.Err;
  // The number is hexadecimal: the click at 20,35 on blocks of 16 pixels is column 1, row 2, so 2
  // * 16 + 1 = 0x21.
  EXPECT_NE(changes.Out.find("Block 21 Palette\n  0x"), std::string::npos) << changes.Out;
  EXPECT_NE(changes.Out.find("block 21 attribute: palette "), std::string::npos);
  EXPECT_NE(changes.Out.find("enemy 0 X: "), std::string::npos);
  EXPECT_NE(changes.Out.find("enemy 0 Y: "), std::string::npos);
  const std::vector<std::string> lines = ByteLines(changes.Out);
  size_t differing = 0;
  for (size_t i = 0; i < e.Original.size(); ++i) differing += e.Original[i] != e.Image[i];
  // One line for each differing byte: a byte written by several steps must not be listed twice.
  EXPECT_EQ(lines.size(), differing);
  EXPECT_EQ(ReadBpsFacts(e.Bps).Metadata, changes.Out);

  // The exit status follows the usual diff convention: 1 for a difference, 0 for none, 2 when the
  // comparison could not be made.
  const test::ExportRun diff = e.folder.Run({"diff", e.folder.File("edited.nes").string()});
  EXPECT_EQ(diff.ExitCode, 1) << diff.Err;
  EXPECT_EQ(ByteLines(diff.Out), lines);
  const test::ExportRun viaPatch = e.folder.Run({"diff", e.folder.File("edit.bps").string()});
  EXPECT_EQ(viaPatch.ExitCode, 1) << viaPatch.Err;
  // An image and a patch that leads to it must give the same text, so here the whole output is
  // compared.
  EXPECT_EQ(viaPatch.Out, diff.Out);

  const test::ExportRun same = e.folder.Run({"diff", e.folder.File("velbrand.nes").string()});
  EXPECT_EQ(same.ExitCode, 0) << same.Err;
  EXPECT_EQ(same.Out, "");
  const test::ExportRun missing = e.folder.Run({"diff", e.folder.File("none.nes").string()});
  EXPECT_EQ(missing.ExitCode, 2);
}

}  // namespace
}  // namespace kstv
