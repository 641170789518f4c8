// SPDX-License-Identifier: GPL-3.0-or-later
// The edit history: writes grouped into steps, undo and redo on the image's
// bytes, the saved mark, and the notices the main window hears.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "game/GameImage.h"

namespace kstv {
namespace {

constexpr const char* What = "a test byte";

uint8_t ByteAt(const GameImage& image, FileOffset offset) {
  return image.At(PosOfOffset(offset), What);
}

void Put(GameImage& image, FileOffset offset, uint8_t value) {
  image.Set(PosOfOffset(offset), value, What);
}

// One step named name: each write in turn.
void WriteStep(GameImage& image, const char* name,
               std::initializer_list<std::pair<FileOffset, uint8_t>> writes) {
  const EditStep step(image.History(), name);
  for (const auto& [offset, value] : writes) Put(image, offset, value);
}

TEST(EditHistory, AStepHoldsEachChangedByteOnceWithItsFirstOldAndLastNewValue) {
  GameImage image;  // every byte 32
  {
    EditStep drag(image.History(), "Move Enemy 3");
    for (uint8_t v : {40, 41, 42}) {
      Put(image, 900, v);
      Put(image, 100, static_cast<uint8_t>(v + 10));
    }
    Put(image, 500, 77);
    Put(image, 500, 32);  // back where it was: not a change
    Put(image, 700, 32);  // the byte already there
  }
  const HistoryStep* step = image.History().UndoStep();
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->Name, "Move Enemy 3");
  EXPECT_EQ(step->Edits, (std::vector<ByteEdit>{{100, 32, 52}, {900, 32, 42}}));
  EXPECT_EQ(image.History().RedoStep(), nullptr);
}

TEST(EditHistory, AStepThatChangedNothingIsNoneAndKeepsTheRedoSteps) {
  GameImage image;
  WriteStep(image, "Block 21 Palette", {{10, 1}});
  ASSERT_TRUE(image.Undo());
  int notices = 0;
  image.History().OnChange = [&] { ++notices; };
  WriteStep(image, "Move Enemy 0", {{20, 32}});
  { EditStep nothing(image.History(), "Block 21 Type"); }
  EXPECT_EQ(notices, 0);
  EXPECT_EQ(image.History().UndoStep(), nullptr);
  ASSERT_NE(image.History().RedoStep(), nullptr);
  EXPECT_EQ(image.History().RedoStep()->Name, "Block 21 Palette");
}

TEST(EditHistory, UndoAndRedoPutTheBytesBackAndANewStepDropsWhatCouldBeRedone) {
  GameImage image;
  WriteStep(image, "A", {{1, 1}});
  WriteStep(image, "B", {{1, 2}, {2, 2}});
  ASSERT_TRUE(image.Undo());
  EXPECT_EQ(ByteAt(image, 1), 1);
  EXPECT_EQ(ByteAt(image, 2), 32);
  ASSERT_TRUE(image.Undo());
  EXPECT_EQ(ByteAt(image, 1), 32);
  EXPECT_FALSE(image.Undo());  // nothing left: no change, no failure
  ASSERT_TRUE(image.Redo());
  EXPECT_EQ(ByteAt(image, 1), 1);
  EXPECT_EQ(image.History().RedoStep()->Name, "B");

  WriteStep(image, "C", {{3, 3}});
  EXPECT_EQ(image.History().RedoStep(), nullptr);
  EXPECT_FALSE(image.Redo());
  EXPECT_EQ(image.History().UndoStep()->Name, "C");
  EXPECT_EQ(ByteAt(image, 2), 32);
}

TEST(EditHistory, NestedStepsAreOneAndAnUndoClosesTheOpenStep) {
  GameImage image;
  EditStep outer(image.History(), "Move Enemy 1");
  Put(image, 5, 1);
  {
    EditStep inner(image.History(), "Snap Enemy 1");
    Put(image, 6, 1);
  }
  EXPECT_TRUE(outer.Open());
  EXPECT_EQ(image.History().UndoStep(), nullptr);  // still open
  // Ctrl+Z in the middle of a drag: the drag so far is the step undone.
  ASSERT_TRUE(image.Undo());
  EXPECT_FALSE(outer.Open());
  EXPECT_EQ(ByteAt(image, 5), 32);
  EXPECT_EQ(ByteAt(image, 6), 32);
  ASSERT_NE(image.History().RedoStep(), nullptr);
  EXPECT_EQ(image.History().RedoStep()->Name, "Move Enemy 1");
  // What the drag writes now is a step of its own; the old object's end is ignored.
  Put(image, 7, 9);
  EXPECT_EQ(image.History().UndoStep()->Name, "Edit");
}

// A drag's step is held between its handlers: each way the drag's step can be
// closed before its release, and what then becomes of the next write.
TEST(EditHistory, ADragIsOneStepAndNothingElseJoinsItsHeldStep) {
  struct Case {
    const char* Label;
    void (*Between)(GameImage&);     // what happens after the press, before the next move
    std::vector<std::string> Steps;  // the undo steps afterwards, the last first
  };
  const Case cases[] = {
      {"nothing: the press and the moves are one step", [](GameImage&) {}, {"Move Enemy 3"}},
      {"another window's step",
       [](GameImage& image) {
         const EditStep step(image.History(), "Block 21 Palette");
         Put(image, 50, 1);
       },
       {"Move Enemy 3", "Block 21 Palette", "Move Enemy 3"}},
      {"a write outside any step",
       [](GameImage& image) { Put(image, 50, 1); },
       {"Move Enemy 3", "Edit", "Move Enemy 3"}},
      {"an undo", [](GameImage& image) { image.Undo(); }, {"Move Enemy 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    GameImage image;
    Drag drag(image.History());
    const auto handler = [&](uint8_t v) {
      const Drag::Handler h = drag.Step("Move Enemy 3");
      {
        const EditStep composed(image.History(), "Snap Enemy 3");  // joins the drag's step
        Put(image, 10, v);
      }
      Put(image, 11, v);
    };
    handler(1);  // the press
    EXPECT_EQ(image.History().UndoStep(), nullptr);
    c.Between(image);
    handler(2);  // held moves
    handler(3);
    drag.End();  // the release
    std::vector<std::string> steps;
    while (const HistoryStep* step = image.History().UndoStep()) {
      steps.push_back(step->Name);
      image.Undo();
    }
    EXPECT_EQ(steps, c.Steps);
    EXPECT_EQ(ByteAt(image, 10), 32);
    EXPECT_EQ(ByteAt(image, 50), 32);
  }
}

TEST(EditHistory, TheModifiedMarkFollowsTheSavedStateAndIsLostWhenItCannotBeReached) {
  GameImage image;
  EditHistory& history = image.History();
  std::vector<bool> marks;
  history.OnChange = [&] { marks.push_back(history.Modified()); };
  EXPECT_FALSE(history.Modified());
  WriteStep(image, "A", {{1, 1}});
  history.MarkSaved();
  WriteStep(image, "B", {{2, 1}});
  image.Undo();                     // back at the saved state
  image.Undo();                     // before it
  WriteStep(image, "C", {{3, 1}});  // the saved state is gone
  image.Undo();
  EXPECT_EQ(marks, (std::vector<bool>{true, false, true, false, true, true, true}));

  // A copy holds the bytes, not the history.
  const GameImage copy = image;
  EXPECT_EQ(copy.History().UndoStep(), nullptr);
  EXPECT_EQ(copy.Bytes()[1], image.Bytes()[1]);
}

}  // namespace
}  // namespace kstv
