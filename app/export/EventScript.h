// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// --events FILE: a script of user actions replayed through the handlers the
// editor's controls call, one action per line. The file is read a line at a
// time, once to check every line before anything runs and once to replay it,
// so that memory does not grow with its length.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/FileRead.h"

namespace kstv {
class KSTV_Main;
}

namespace kstv::exporttool {

class Session;

// One parsed line of a script.
struct ScriptEvent {
  int Line = 0;                 // 1-based line number in the file
  std::string Action;           // open, close, down, move, choose, scroll, key, click, enter,
                                // spin, tick, level, undo, redo
  std::string Window;           // W
  std::string Control;          // P, L, S, B, T or U (empty for open, close, key, tick, level)
  std::string Text;             // enter's TEXT, spin's up or down
  std::vector<double> Numbers;  // BUTTON X Y, INDEX, VALUE, CODE, N or L, each within its range
  int Mods = 0;                 // down's and move's keys held: 1 Shift, 2 Ctrl, 4 Alt
};

// The white space of a line: around and between its words, and all of a blank
// line.
constexpr std::string_view LineBlanks = " \t\r\v\f";

// The events of text; a malformed line, or tick lines that with ticksBefore
// (--ticks) would pass MaxRunTicks, is a UsageError naming the line.
std::vector<ScriptEvent> ParseEventScript(std::string_view text, int64_t ticksBefore = 0);

// The next event of a script, or none at its end.
using EventSource = std::function<std::optional<ScriptEvent>()>;

// A script file, open; the file is one no output may replace.
class EventScript {
 public:
  // Opens file as an input (a regular file of at most MaxTextFileBytes) and
  // checks every line as ParseEventScript does; FileError when it cannot be
  // read.
  static EventScript Open(const std::filesystem::path& file, int64_t ticksBefore = 0);
  const InputFile& File() const { return file_; }
  // Its events from the first line on, read as they are asked for.
  EventSource Events() const;

 private:
  std::shared_ptr<const Descriptor> in_;
  InputFile file_;
};

// Replays the events in order into main's windows, letting Qt's posted events
// run after each line as the editor's event loop would, then afterLine (which
// raises what a handler's failure left). A down (or a move with a button
// held where no press is open) is released, as its picture reports a release,
// before the next line that is not a move with a
// button held on the same picture, and at the end. An action on a window that
// does not exist, or a failure, raises an error naming the line.
void ReplayEvents(KSTV_Main& main, const EventSource& events,
                  const std::function<void()>& afterLine);
void ReplayEvents(KSTV_Main& main, const std::vector<ScriptEvent>& events,
                  const std::function<void()>& afterLine);
// The same in an export session: a handler's failure ends the run.
void ReplayEvents(Session& session, const EventSource& events);
void ReplayEvents(Session& session, const std::vector<ScriptEvent>& events);

}  // namespace kstv::exporttool
