// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/EditHistory.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace kstv {

namespace {

constexpr const char* UnnamedStep = "Edit";

// Writes the old or the new bytes of step into image.
void Apply(const HistoryStep& step, std::span<uint8_t> image, uint8_t ByteEdit::*which) {
  // An offset occurs once in a step, so taking it back needs no reverse order.
  for (const ByteEdit& e : step.Edits) {
    if (e.Offset < 0 || static_cast<uint64_t>(e.Offset) >= image.size())
      throw std::logic_error("an edit history step lies outside its image");
    image[static_cast<size_t>(e.Offset)] = e.*which;
  }
}

}  // namespace

EditHistory::StepId EditHistory::Begin(std::string name) {
  if (held_) Settle();  // nothing but its own drag joins a held step
  if (open_) {
    ++depth_;
    return openId_;
  }
  open_ = true;
  depth_ = 1;
  openId_ = nextId_++;
  pending_ = {std::move(name), {}};
  return openId_;
}

void EditHistory::End(StepId id) {
  if (!IsOpen(id) || held_ || --depth_ > 0) return;
  Settle();
}

void EditHistory::Hold(StepId id) {
  if (!IsOpen(id) || held_) return;
  if (--depth_ == 0) held_ = true;
}

EditHistory::StepId EditHistory::Resume(StepId id, std::string name) {
  if (!IsOpen(id) || !held_) return Begin(std::move(name));
  held_ = false;
  depth_ = 1;
  return id;
}

void EditHistory::Settle() {
  if (!open_) return;
  open_ = false;
  held_ = false;
  depth_ = 0;
  std::vector<ByteEdit>& edits = pending_.Edits;
  std::erase_if(edits, [](const ByteEdit& e) { return e.Old == e.New; });
  if (edits.empty()) return;  // a step that changed nothing is none
  steps_.resize(applied_);
  if (saved_ && *saved_ > applied_) saved_.reset();  // the saved state can no longer be reached
  steps_.push_back(std::move(pending_));
  pending_ = {};
  ++applied_;
  Changed();
  Announce(steps_[applied_ - 1].Edits);
}

Drag::Handler Drag::Step(std::string name) {
  const EditHistory::StepId id =
      step_ ? history_.Resume(*step_, std::move(name)) : history_.Begin(std::move(name));
  step_ = id;
  return Handler(history_, id);
}

void Drag::End() {
  if (const std::optional<EditHistory::StepId> id = std::exchange(step_, std::nullopt);
      id && history_.IsHeld(*id))
    history_.Settle();
}

void EditHistory::Written(int64_t offset, uint8_t old, uint8_t now) {
  if (!open_ || held_) {
    const StepId id = Begin(UnnamedStep);
    Written(offset, old, now);
    End(id);
    return;
  }
  std::vector<ByteEdit>& edits = pending_.Edits;
  const auto at = std::lower_bound(edits.begin(), edits.end(), offset,
                                   [](const ByteEdit& e, int64_t o) { return e.Offset < o; });
  if (at != edits.end() && at->Offset == offset)
    at->New = now;  // the byte before the step stays the first old one
  else
    edits.insert(at, {offset, old, now});
}

const HistoryStep* EditHistory::UndoStep() const {
  return applied_ > 0 ? &steps_[applied_ - 1] : nullptr;
}

const HistoryStep* EditHistory::RedoStep() const {
  return applied_ < steps_.size() ? &steps_[applied_] : nullptr;
}

bool EditHistory::Undo(std::span<uint8_t> image) {
  Settle();
  if (applied_ == 0) return false;
  Apply(steps_[applied_ - 1], image, &ByteEdit::Old);
  --applied_;
  Changed();
  // As the image now holds them: the old bytes are the new ones.
  std::vector<ByteEdit> back = steps_[applied_].Edits;
  for (ByteEdit& e : back) std::swap(e.Old, e.New);
  Announce(std::move(back));
  return true;
}

bool EditHistory::Redo(std::span<uint8_t> image) {
  Settle();
  if (applied_ == steps_.size()) return false;
  Apply(steps_[applied_], image, &ByteEdit::New);
  ++applied_;
  Changed();
  Announce(steps_[applied_ - 1].Edits);
  return true;
}

void EditHistory::MarkSaved() {
  Settle();
  saved_ = applied_;
  Changed();
}

BytesListener EditHistory::Listen(BytesChanged listener) {
  auto handle = std::make_shared<const BytesChanged>(std::move(listener));
  std::erase_if(listeners_, [](const auto& l) { return l.expired(); });
  listeners_.push_back(handle);
  return handle;
}

void EditHistory::Announce(std::vector<ByteEdit> edits) {
  // A listener may write a step or drop a listener (a window closed by its
  // redraw): each hears its own copy, and one dropped meanwhile hears nothing.
  const std::vector<std::weak_ptr<const BytesChanged>> listeners = listeners_;
  for (const auto& l : listeners)
    if (const BytesListener held = l.lock(); held && *held) (*held)(edits);
}

void EditHistory::Changed() const {
  if (OnChange) OnChange();
}

}  // namespace kstv
