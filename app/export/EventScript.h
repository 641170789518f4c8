#pragma once
// --events FILE: a script of user actions replayed through the handlers the
// editor's controls call, one action per line.
#include <filesystem>
#include <functional>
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
};

// The white space of a line: around and between its words, and all of a blank
// line.
constexpr std::string_view LineBlanks = " \t\r\v\f";

// The events of text; a malformed line is a UsageError naming its number.
std::vector<ScriptEvent> ParseEventScript(std::string_view text);

// A script as read from its file, and the file (which no output may replace).
struct EventScript {
  std::vector<ScriptEvent> Events;
  InputFile File;
};
// Reads (up to MaxTextFileBytes) and parses the script file; FileError when
// it cannot be read.
EventScript ReadEventScript(const std::filesystem::path& file);

// Replays the events in order into main's windows, letting Qt's posted events
// run after each line as the editor's event loop would, then afterLine (which
// raises what a handler's failure left). A down's button is released, as its
// picture reports a release, before the next line that is not a move with a
// button held on the same picture, and at the end. An action on a window that
// does not exist, or a failure, raises an error naming the line.
void ReplayEvents(KSTV_Main& main, const std::vector<ScriptEvent>& events,
                  const std::function<void()>& afterLine);
// The same in an export session: a handler's failure ends the run.
void ReplayEvents(Session& session, const std::vector<ScriptEvent>& events);

}  // namespace kstv::exporttool
