// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The edit history of the game image: every write through GameImage::Set is
// recorded (offset, old byte, new byte), grouped into one step per user
// action. Undo, redo, the modified mark, the recovery file and the caption's
// step names all read this one record.
//
// A window brackets each user action that may write the image in a step:
//
//   EditStep step(program.RomImage.History(), "Block 21 Palette");
//   program.RomImage.Set(...);                    // recorded into the step
//   // the step ends with `step`: one undo step, or none when no byte changed
//
// A step begun while another is open joins it (the outer name is kept), so
// composed actions stay one step. A write outside any step is a step of its
// own, named "Edit".
//
// A press and the held moves after it on one picture (a drag) are one step,
// kept across the drag's events by a Drag:
//
//   { const Drag::Handler h = drag_.Step("Move Enemy 3"); ...writes... }  // press, each move
//   drag_.End();                                                          // its release
//
// Between its handlers the drag's step is held, open but no handler's: a step
// begun then by anything else (another window's edit, a script line) closes
// the held step first, so nothing that is not the drag joins it.
//
// Every change of the image's bytes is announced to the listeners with the
// bytes it changed: a step closed (a restore of recovered edits is one), an
// undo, a redo. A window listens for as long as it holds the handle:
//
//   changes_ = program.RomImage.History().Listen([this](auto edits) { ... });
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kstv {

// One byte a step changed, at a 0-based file offset.
struct ByteEdit {
  int64_t Offset = 0;
  uint8_t Old = 0, New = 0;
  bool operator==(const ByteEdit&) const = default;
};

// One step: its name ("Move Enemy 3") and the bytes it changed, in ascending
// offsets, each once.
struct HistoryStep {
  std::string Name;
  std::vector<ByteEdit> Edits;
};

// A listener of changed bytes: the bytes in ascending offsets, New the byte
// the image now holds (after an undo: the step's old byte). It must not throw.
using BytesChanged = std::function<void(std::span<const ByteEdit> edits)>;
// Keeps its listener listening while it lives.
using BytesListener = std::shared_ptr<const BytesChanged>;

class EditHistory {
 public:
  using StepId = uint64_t;

  // Opens a step named name, or joins the step that is open; returns the
  // open step's id.
  StepId Begin(std::string name);
  // Ends what Begin(…) == id began. The outermost end closes the step: its
  // changed bytes become the next undo step (the redo steps are dropped), or
  // nothing when it changed none. Ignored when that step has been closed.
  void End(StepId id);
  // As End(id), but the outermost end keeps the step open and held: the next
  // Resume(id) writes into it again; any other Begin, and Settle, closes it.
  void Hold(StepId id);
  // The held step id open again for a handler of its drag, as Begin(…) == id
  // would; when it is no longer open, Begin(name).
  StepId Resume(StepId id, std::string name);
  // Whether the step id is still open; held, between its drag's handlers.
  bool IsOpen(StepId id) const { return open_ && openId_ == id; }
  bool IsHeld(StepId id) const { return IsOpen(id) && held_; }
  // Closes the open step at once, however deep (before an undo or a save).
  void Settle();

  // Records a write of the image (GameImage::Set): offset, the byte before and after.
  void Written(int64_t offset, uint8_t old, uint8_t now);

  // The step an undo would take back, or a redo apply again; nullptr when none.
  const HistoryStep* UndoStep() const;
  const HistoryStep* RedoStep() const;
  // The steps that are in the image, oldest first.
  std::span<const HistoryStep> AppliedSteps() const { return {steps_.data(), applied_}; }
  // Takes back the last step's bytes in image, or applies the next one's
  // again; false when there is none. The open step is closed first.
  bool Undo(std::span<uint8_t> image);
  bool Redo(std::span<uint8_t> image);

  // Whether the image differs from its last saved (or opened) state by a step.
  bool Modified() const { return saved_ != applied_; }
  // The image as it stands is saved.
  void MarkSaved();

  // Called after the record changed: a step closed with changes, an undo, a
  // redo, a save. It must not throw.
  std::function<void()> OnChange;

  // listener hears of every change of bytes while the handle lives.
  [[nodiscard]] BytesListener Listen(BytesChanged listener);

 private:
  void Changed() const;
  // Tells every live listener of edits (as the image now holds them).
  void Announce(std::vector<ByteEdit> edits);

  std::vector<std::weak_ptr<const BytesChanged>> listeners_;

  std::vector<HistoryStep> steps_;
  size_t applied_ = 0;               // steps_[0 .. applied_) are in the image
  std::optional<size_t> saved_ = 0;  // applied_ when last saved; none when unreachable
  bool open_ = false;                // a step is open
  bool held_ = false;                // the open step is a drag's, between its handlers
  int depth_ = 0;                    // Begin calls not yet ended
  StepId openId_ = 0, nextId_ = 1;
  HistoryStep pending_;  // the open step, its edits ascending by offset
};

// A step for the lifetime of the object (see the top of this file).
class EditStep {
 public:
  EditStep(EditHistory& history, std::string name)
      : history_(history), id_(history.Begin(std::move(name))) {}
  ~EditStep() { history_.End(id_); }
  EditStep(const EditStep&) = delete;
  EditStep& operator=(const EditStep&) = delete;
  // False once an undo or a save has closed it.
  bool Open() const { return history_.IsOpen(id_); }

 private:
  EditHistory& history_;
  EditHistory::StepId id_;
};

// The step of one drag (see the top of this file), owned by the window whose
// picture is dragged.
class Drag {
 public:
  explicit Drag(EditHistory& history) : history_(history) {}
  ~Drag() { End(); }
  Drag(const Drag&) = delete;
  Drag& operator=(const Drag&) = delete;

  // One handler of the drag, for the object's lifetime.
  class Handler {
   public:
    ~Handler() { history_.Hold(id_); }
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;

   private:
    friend class Drag;
    Handler(EditHistory& history, EditHistory::StepId id) : history_(history), id_(id) {}
    EditHistory& history_;
    EditHistory::StepId id_;
  };
  // The drag's step again, or a new one named name when the drag has none
  // open (its first handler; or an undo, a save or another edit closed it).
  Handler Step(std::string name);
  // The drag is over: its step closes (nothing when none is held).
  void End();

 private:
  EditHistory& history_;
  std::optional<EditHistory::StepId> step_;
};

}  // namespace kstv
