#pragma once
// --events FILE: a script of user actions replayed through the handlers the
// editor's controls call, one action per line.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kstv::exporttool {

class Session;

// One parsed line of a script.
struct ScriptEvent {
  int Line = 0;                 // 1-based line number in the file
  std::string Action;           // open, close, down, move, choose, scroll, key, click, tick
  std::string Window;           // W
  std::string Control;          // P, L, S or B (empty for open, close, key, tick)
  std::vector<double> Numbers;  // BUTTON X Y, INDEX, VALUE, CODE or N
};

// The events of text; a malformed line is a UsageError naming its number.
std::vector<ScriptEvent> ParseEventScript(std::string_view text);
// Reads and parses the script file (FileError when it cannot be read).
std::vector<ScriptEvent> ReadEventScript(const std::filesystem::path& file);
// Replays the events in order; an action on a window that does not exist, or
// a failure of a handler, raises an error naming the line.
void ReplayEvents(Session& session, const std::vector<ScriptEvent>& events);

}  // namespace kstv::exporttool
