// The edit history: writes grouped into steps, undo and redo on the image's
// bytes, the saved mark, and the notices the main window hears.
#include <gtest/gtest.h>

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
  {
    EditStep step(image.History(), "Block 21 Palette");
    Put(image, 10, 1);
  }
  ASSERT_TRUE(image.Undo());
  int notices = 0;
  image.History().OnChange = [&] { ++notices; };
  {
    EditStep press(image.History(), "Move Enemy 0");
    Put(image, 20, 32);
  }
  { EditStep nothing(image.History(), "Block 21 Type"); }
  EXPECT_EQ(notices, 0);
  EXPECT_EQ(image.History().UndoStep(), nullptr);
  ASSERT_NE(image.History().RedoStep(), nullptr);
  EXPECT_EQ(image.History().RedoStep()->Name, "Block 21 Palette");
}

TEST(EditHistory, UndoAndRedoPutTheBytesBackAndANewStepDropsWhatCouldBeRedone) {
  GameImage image;
  {
    EditStep a(image.History(), "A");
    Put(image, 1, 1);
  }
  {
    EditStep b(image.History(), "B");
    Put(image, 1, 2);
    Put(image, 2, 2);
  }
  ASSERT_TRUE(image.Undo());
  EXPECT_EQ(ByteAt(image, 1), 1);
  EXPECT_EQ(ByteAt(image, 2), 32);
  ASSERT_TRUE(image.Undo());
  EXPECT_EQ(ByteAt(image, 1), 32);
  EXPECT_FALSE(image.Undo());  // nothing left: no change, no failure
  ASSERT_TRUE(image.Redo());
  EXPECT_EQ(ByteAt(image, 1), 1);
  EXPECT_EQ(image.History().RedoStep()->Name, "B");

  {
    EditStep c(image.History(), "C");
    Put(image, 3, 3);
  }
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

TEST(EditHistory, TheModifiedMarkFollowsTheSavedStateAndIsLostWhenItCannotBeReached) {
  GameImage image;
  EditHistory& history = image.History();
  std::vector<bool> marks;
  history.OnChange = [&] { marks.push_back(history.Modified()); };
  EXPECT_FALSE(history.Modified());
  {
    EditStep a(history, "A");
    Put(image, 1, 1);
  }
  history.MarkSaved();
  {
    EditStep b(history, "B");
    Put(image, 2, 1);
  }
  image.Undo();  // back at the saved state
  image.Undo();  // before it
  {
    EditStep c(history, "C");
    Put(image, 3, 1);
  }  // the saved state is gone
  image.Undo();
  EXPECT_EQ(marks, (std::vector<bool>{true, false, true, false, true, true, true}));

  // A copy holds the bytes, not the history.
  const GameImage copy = image;
  EXPECT_EQ(copy.History().UndoStep(), nullptr);
  EXPECT_EQ(copy.Bytes()[1], image.Bytes()[1]);
}

}  // namespace
}  // namespace kstv
