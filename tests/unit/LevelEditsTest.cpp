// SPDX-License-Identifier: GPL-3.0-or-later
// The level's edits: each writes its one byte (and nothing else) inside the
// caller's step, refuses numbers outside its table and tables outside the
// image; the history announces every change of bytes to its listeners.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/Errors.h"
#include "game/LevelEdits.h"
#include "tests/support/TileLevel.h"

namespace kstv {
namespace {

using test::TileLevel;

// Runs the level's edits against a small tile level and compares the whole image byte for byte
// before and after, so a stray write anywhere shows. A case gets its own program from EditLevel,
// makes its edit inside an EditStep, and the recorded step is then compared with the bytes that
// really differ. Refused numbers and tables beyond the image must raise an error and leave the
// history without a step. The later tests follow the same byte edits onward, to the listeners of
// the history and to the check that tells which tables an edit touched.
constexpr RomPos Screens = 0x1C01;  // entry 7, screens 0..15

// Builds a fresh program on each call, so no case sees the bytes or the history of another.
std::unique_ptr<Program> EditLevel() {
  TileLevel level;
  level.At(TileLevel::Attributes + 0x21) = 0x72;  // type 7, palette 2
  auto program = level.MakeProgram();
  // Entry 7 leads to the screen bytes, one for each screen, so screen n's layout number lies at
  // Screens + n.
  program->Level.LevelPtr[0][7] = Screens;
  // Entry 16 holds the last screen's number and not a count: with 15 the table has 16 bytes,
  // screen 15 is accepted and screen 16 refused.
  program->Level.LevelPtr[0][16] = 15;
  return program;
}

// The bytes that differ between before and the image now.
std::vector<ByteEdit> Changes(const std::vector<uint8_t>& before, const GameImage& image) {
  std::vector<ByteEdit> changes;
  // Walking upwards gives the differences in order of offset, the order in which a recorded step
  // lists its edits, so the two can be compared directly.
  for (size_t k = 0; k < before.size(); ++k)
    if (before[k] != image.Bytes()[k])
      changes.push_back({static_cast<int64_t>(k), before[k], image.Bytes()[k]});
  return changes;
}

// At is a position counted from 1, while a ByteEdit holds an offset counted from 0; OffsetOfPos
// converts it when the expected edit is built.
struct EditCase {
  const char* Label;
  std::function<void(Program&)> Edit;
  RomPos At;
  uint8_t Value;
};

TEST(LevelEdits, EachEditWritesItsOneByteInsideTheCallersStep) {
  // Block tiles lie in four runs of 256, one for each quarter, so quarter 3 of block 21 is at 768
  // + 33 = 801. Structures take 4 bytes and layouts 64: row 7, column 3 of layout 1F is at 64 * 31
  // + 8 * 7 + 3 = 2043. An attribute byte shares type and palette, so 0x72 becomes 0x73 or 0x52
  // and the other half must survive.
  const std::vector<EditCase> cases = {
      {"a tile into quarter 3 of block 21", [](Program& p) { SetBlockTile(p, 0x21, 3, 0x9A); },
       TileLevel::BlockTiles + 768 + 0x21, 0x9A},
      {"a tile into quarter 0 of block FF", [](Program& p) { SetBlockTile(p, 0xFF, 0, 0x01); },
       TileLevel::BlockTiles + 0xFF, 0x01},
      {"a block into quarter 2 of structure 2A",
       [](Program& p) { SetStructureBlock(p, 0x2A, 2, 0x21); },
       TileLevel::Structures + 4 * 0x2A + 2, 0x21},
      {"a structure at row 7, column 3 of layout 1F",
       [](Program& p) { SetLayoutStructure(p, 0x1F, 7, 3, 0x2A); },
       TileLevel::Layouts + 64 * 0x1F + 8 * 7 + 3, 0x2A},
      {"layout 1F for screen 7", [](Program& p) { SetScreenLayout(p, 7, 0x1F); }, Screens + 7,
       0x1F},
      {"the last screen", [](Program& p) { SetScreenLayout(p, 15, 0xFF); }, Screens + 15, 0xFF},
      {"palette 3 keeps type 7", [](Program& p) { SetBlockPalette(p, 0x21, 3); },
       TileLevel::Attributes + 0x21, 0x73},
      {"type 5 keeps palette 2", [](Program& p) { SetBlockType(p, 0x21, 5); },
       TileLevel::Attributes + 0x21, 0x52},
  };
  for (const EditCase& c : cases) {
    auto program = EditLevel();
    const std::vector<uint8_t> before(program->RomImage.Bytes().begin(),
                                      program->RomImage.Bytes().end());
    {
      // The step closes at the end of this scope; the history must be read after that, since only
      // then is the step complete.
      const EditStep step(program->RomImage.History(), c.Label);
      c.Edit(*program);
    }
    const std::vector<ByteEdit> expected = {
        {OffsetOfPos(c.At), before[static_cast<size_t>(OffsetOfPos(c.At))], c.Value}};
    EXPECT_EQ(Changes(before, program->RomImage), expected) << c.Label;
    const HistoryStep* step = program->RomImage.History().UndoStep();
    // Stops the test here when nothing was recorded, because the next lines read through the
    // pointer.
    ASSERT_NE(step, nullptr) << c.Label;
    EXPECT_EQ(step->Name, c.Label);
    EXPECT_EQ(step->Edits, expected) << c.Label;
  }
}

TEST(LevelEdits, NumbersOutsideTheirTablesAndTablesOutsideTheImageWriteNothing) {
  // The numbers lie just past one end of their range, such as 256 for a block or -1 for a column,
  // so a bound that is off by one shows.
  const std::vector<std::pair<const char*, std::function<void(Program&)>>> outside = {
      {"block 256", [](Program& p) { SetBlockTile(p, 256, 0, 1); }},
      {"quarter 4", [](Program& p) { SetBlockTile(p, 0, 4, 1); }},
      {"quarter -1", [](Program& p) { SetStructureBlock(p, 0, -1, 1); }},
      {"structure 256", [](Program& p) { SetStructureBlock(p, 256, 0, 1); }},
      {"row 8", [](Program& p) { SetLayoutStructure(p, 0, 8, 0, 1); }},
      {"column -1", [](Program& p) { SetLayoutStructure(p, 0, 0, -1, 1); }},
      {"layout 256", [](Program& p) { SetLayoutStructure(p, 256, 0, 0, 1); }},
      {"screen 16 beyond E(16)", [](Program& p) { SetScreenLayout(p, 16, 1); }},
      {"screen -1", [](Program& p) { SetScreenLayout(p, -1, 1); }},
      {"palette 16", [](Program& p) { SetBlockPalette(p, 0, 16); }},
  };
  for (const auto& [label, edit] : outside) {
    auto program = EditLevel();
    EXPECT_THROW(edit(*program), std::out_of_range) << label;
    // A null undo step shows that the refusal came before anything was recorded.
    EXPECT_EQ(program->RomImage.History().UndoStep(), nullptr) << label;
  }

  auto program = EditLevel();
  // Layout 1 starts 64 bytes after the table, at Size - 60 + 64 = Size + 4. The number 1 itself is
  // in range, so the failure must come from the position.
  program->Level.LevelPtr[0][6] = GameImage::Size - 60;  // layout 1 lies beyond the image
  try {
    SetLayoutStructure(*program, 1, 0, 0, 9);
    ADD_FAILURE() << "no failure";
  } catch (const PositionError& e) {
    EXPECT_NE(std::string(e.what()).find("the structure at row 0, column 0 of layout 1"),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(program->RomImage.History().UndoStep(), nullptr);
}

TEST(EditHistory, ListenersHearTheBytesOfEachClosedStepUndoAndRedoWhileTheyAreHeld) {
  GameImage image;  // every byte 32
  std::vector<std::vector<ByteEdit>> heard;
  // The span does not own its edits, so the listener copies them. The returned handle keeps the
  // listener registered until it is reset.
  BytesListener listener = image.History().Listen(
      [&](std::span<const ByteEdit> edits) { heard.emplace_back(edits.begin(), edits.end()); });
  {
    const EditStep step(image.History(), "Paint");
    image.Set(PosOfOffset(20), 5, "a test byte");
    EXPECT_TRUE(heard.empty());  // not before the step closes
    image.Set(PosOfOffset(10), 6, "a test byte");
  }
  { const EditStep nothing(image.History(), "Nothing"); }
  image.Undo();
  image.Redo();
  // Offset 20 was written first, yet 10 comes first: a closed step lists its edits by offset. Undo
  // announces the same offsets with old and new values swapped.
  const std::vector<ByteEdit> step = {{10, 32, 6}, {20, 32, 5}};
  const std::vector<ByteEdit> back = {{10, 6, 32}, {20, 5, 32}};
  // Three announcements, not four: the step that wrote nothing stays silent.
  EXPECT_EQ(heard, (std::vector<std::vector<ByteEdit>>{step, back, step}));

  listener.reset();
  image.Undo();
  EXPECT_EQ(heard.size(), 3u);  // a dropped listener hears nothing
}

TEST(LevelEdits, TouchesTablesTakesEachTableWholeAsThePicturesReadIt) {
  auto program = EditLevel();
  const GameLevel level = LevelOf(*program);
  // Wraps a single changed byte at the given position; the old and new values are the same in all
  // calls, so only the position and the list of entries decide the answer.
  const auto touches = [&](RomPos at, std::vector<LevelEntry> entries) {
    const std::vector<ByteEdit> edits = {{OffsetOfPos(at), 0, 1}};
    return TouchesTables(level, edits, entries);
  };
  // The four runs of 256 tiles end at byte 1023, and byte 1024 already belongs to the attributes,
  // which follow directly in this level.
  EXPECT_TRUE(touches(TileLevel::BlockTiles + 1023, {LevelEntry::BlockTiles}));
  EXPECT_FALSE(touches(TileLevel::BlockTiles + 1024, {LevelEntry::BlockTiles}));
  EXPECT_TRUE(touches(TileLevel::BlockTiles + 1024, {LevelEntry::BlockAttributes}));
  EXPECT_FALSE(touches(TileLevel::BlockTiles - 1, {LevelEntry::BlockTiles}));
  EXPECT_TRUE(touches(TileLevel::Layouts + 64 * 256 - 1, {LevelEntry::Layouts}));
  EXPECT_TRUE(touches(Screens + 15, {LevelEntry::Screens}));
  // The screens' length follows entry 16: with 15 as the last screen, byte 15 is inside and byte
  // 16 is not.
  EXPECT_FALSE(touches(Screens + 16, {LevelEntry::Screens}));
  EXPECT_FALSE(touches(Screens, {}));
}

}  // namespace
}  // namespace kstv
