#include "app/export/EventScript.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QListWidget>
#include <QScrollBar>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/export/ExportCommands.h"
#include "app/export/ExportSession.h"
#include "platform/PictureBox.h"
#include "shell/KSTV_Main.h"

namespace kstv::exporttool {

namespace {

// Each action: whether it names a control (W.C) or a window (W) or nothing,
// and how many numbers follow.
enum class Target { None, Window, Control };
struct ActionForm {
  std::string_view Name;
  Target Names;
  int NumberCount;
  std::string_view Usage;
};

constexpr std::array<ActionForm, 9> Forms{{
    {"open", Target::Window, 0, "open W"},
    {"close", Target::Window, 0, "close W"},
    {"down", Target::Control, 3, "down W.P BUTTON X Y"},
    {"move", Target::Control, 3, "move W.P BUTTONS X Y"},
    {"choose", Target::Control, 1, "choose W.L INDEX"},
    {"scroll", Target::Control, 1, "scroll W.S VALUE"},
    {"key", Target::Window, 1, "key W CODE"},
    {"click", Target::Control, 0, "click W.B"},
    {"tick", Target::None, 1, "tick N"},
}};

// Numbers whose value must be whole (all but the pointer coordinates).
bool NeedsWhole(std::string_view action, size_t index) {
  return !((action == "down" || action == "move") && index > 0);
}

std::string At(int line) { return "events line " + std::to_string(line) + ": "; }

double ReadNumber(const std::string& word, bool whole, int line) {
  double value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value) ||
      (whole && value != std::floor(value)))
    throw UsageError(At(line) + "\"" + word + "\" is not " +
                     (whole ? "a whole number" : "a number"));
  return value;
}

ScriptEvent ParseLine(const std::string& text, int line) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  ScriptEvent event;
  event.Line = line;
  event.Action = words[0];
  const ActionForm* form = nullptr;
  for (const ActionForm& f : Forms)
    if (f.Name == event.Action) form = &f;
  if (!form) throw UsageError(At(line) + "unknown action \"" + event.Action + "\"");
  const size_t named = form->Names == Target::None ? 0 : 1;
  if (words.size() != 1 + named + static_cast<size_t>(form->NumberCount))
    throw UsageError(At(line) + "expected \"" + std::string(form->Usage) + "\"");
  if (form->Names != Target::None) {
    const std::string& target = words[1];
    const size_t dot = target.find('.');
    if (form->Names == Target::Control &&
        (dot == std::string::npos || dot == 0 || dot + 1 == target.size()))
      throw UsageError(At(line) + "expected WINDOW.CONTROL, not \"" + target + "\"");
    if (form->Names == Target::Window && dot != std::string::npos)
      throw UsageError(At(line) + "expected a window name, not \"" + target + "\"");
    event.Window = target.substr(0, dot);
    if (dot != std::string::npos) event.Control = target.substr(dot + 1);
  }
  for (size_t i = 0; i < static_cast<size_t>(form->NumberCount); ++i)
    event.Numbers.push_back(ReadNumber(words[1 + named + i], NeedsWhole(event.Action, i), line));
  return event;
}

platform::FixedWindow& WindowOf(Session& session, const ScriptEvent& e) {
  platform::FixedWindow* window = session.Main().ExistingWindow(e.Window);
  if (!window) throw UsageError(At(e.Line) + "window " + e.Window + " does not exist");
  return *window;
}

template <class C>
C& ControlOf(Session& session, const ScriptEvent& e, const char* kind) {
  C* control = WindowOf(session, e).findChild<C*>(QString::fromStdString(e.Control));
  if (!control) throw UsageError(At(e.Line) + e.Window + " has no " + kind + " " + e.Control);
  return *control;
}

int Whole(double value) { return static_cast<int>(value); }

void Perform(Session& session, const ScriptEvent& e) {
  KSTV_Main& main = session.Main();
  if (e.Action == "open") {
    if (!main.OpenWindow(e.Window)) throw UsageError(At(e.Line) + "there is no window " + e.Window);
  } else if (e.Action == "close") {
    WindowOf(session, e).close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  } else if (e.Action == "down" || e.Action == "move") {
    auto& picture = ControlOf<platform::PictureBox>(session, e, "picture");
    const auto& handler = e.Action == "down" ? picture.OnMouseDown : picture.OnMouseMove;
    if (handler) handler(Whole(e.Numbers[0]), 0, e.Numbers[1], e.Numbers[2]);
  } else if (e.Action == "choose") {
    auto& list = ControlOf<QListWidget>(session, e, "list box");
    const int index = Whole(e.Numbers[0]);
    if (index < 0 || index >= list.count())
      throw UsageError(At(e.Line) + "item " + std::to_string(index) + " is outside " + e.Control +
                       "'s items 0.." + std::to_string(list.count() - 1));
    list.setCurrentRow(index);
  } else if (e.Action == "scroll") {
    auto& scroll = ControlOf<QScrollBar>(session, e, "scroll bar");
    const int value = Whole(e.Numbers[0]);
    if (value < scroll.minimum() || value > scroll.maximum())
      throw UsageError(At(e.Line) + "value " + std::to_string(value) + " is outside " + e.Control +
                       "'s range " + std::to_string(scroll.minimum()) + ".." +
                       std::to_string(scroll.maximum()));
    scroll.setValue(value);
  } else if (e.Action == "key") {
    WindowOf(session, e).KeyDown(Whole(e.Numbers[0]));
  } else if (e.Action == "click") {
    ControlOf<QAbstractButton>(session, e, "button").click();
  } else if (e.Action == "tick") {
    for (int t = 0; t < Whole(e.Numbers[0]); ++t) main.PalAnimT_Timer();
  }
}

}  // namespace

std::vector<ScriptEvent> ParseEventScript(std::string_view text) {
  std::vector<ScriptEvent> events;
  std::istringstream in{std::string(text)};
  int line = 0;
  for (std::string row; std::getline(in, row);) {
    ++line;
    if (!row.empty() && row.back() == '\r') row.pop_back();
    const size_t first = row.find_first_not_of(" \t");
    if (first == std::string::npos || row[first] == '#') continue;
    events.push_back(ParseLine(row, line));
  }
  return events;
}

std::vector<ScriptEvent> ReadEventScript(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in || std::filesystem::is_directory(file))
    throw FileError(file.string(), "the events file cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return ParseEventScript(text.str());
}

void ReplayEvents(Session& session, const std::vector<ScriptEvent>& events) {
  for (const ScriptEvent& e : events) {
    try {
      Perform(session, e);
      session.CheckFailure();
    } catch (const UsageError&) {
      throw;  // already names the line
    } catch (const std::exception& failure) {
      throw KstvError(At(e.Line) + failure.what());
    }
  }
}

}  // namespace kstv::exporttool
