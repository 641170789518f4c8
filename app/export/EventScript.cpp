// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/EventScript.h"

#include <unistd.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <cerrno>
#include <functional>
#include <span>
#include <utility>

#include "app/export/ExportCommands.h"
#include "app/export/ExportSession.h"
#include "config/ShownText.h"
#include "game/LevelSources.h"
#include "platform/PictureBox.h"
#include "platform/UpDown.h"
#include "shell/KSTV_Main.h"

namespace kstv::exporttool {

namespace {

// The numbers an action takes, each with its range or its documented values.
constexpr std::array<int, 3> SingleButtons{1, 2, 4};
// Page Up, Page Down, End, Home and the arrows Left, Up, Right, Down.
constexpr std::array<int, 8> KeyCodes{33, 34, 35, 36, 37, 38, 39, 40};
constexpr NumberRange Button{"the button", true, 1, 4, SingleButtons};
constexpr NumberRange HeldButtons{"the buttons", true, 0, 7, {}};
constexpr NumberRange X{"X", false, MinCoordinate, MaxCoordinate, {}};
constexpr NumberRange Y{"Y", false, MinCoordinate, MaxCoordinate, {}};
constexpr NumberRange Index{"the index", true, 0, MaxInt, {}};
constexpr NumberRange Value{"the value", true, -MaxInt - 1, MaxInt, {}};
constexpr NumberRange KeyCode{"the key code", true, 33, 40, KeyCodes};
constexpr NumberRange TickCount{"the tick count", true, 0, MaxTicks, {}};
constexpr NumberRange LevelNumber{"the level", true, 0, LevelCount - 1, {}};
const ReadLimit EventsLimit{MaxTextFileBytes, true, "an events file"};

// The order here is the order of ScriptEvent::Numbers, which Perform and HeldPress index directly:
// the button at 0, X at 1, Y at 2. Press and Move must keep to it alike.
constexpr std::array<const NumberRange*, 3> Press{&Button, &X, &Y};
constexpr std::array<const NumberRange*, 3> Move{&HeldButtons, &X, &Y};
constexpr std::array<const NumberRange*, 1> Item{&Index};
constexpr std::array<const NumberRange*, 1> Scroll{&Value};
constexpr std::array<const NumberRange*, 1> Key{&KeyCode};
constexpr std::array<const NumberRange*, 1> Ticks{&TickCount};
constexpr std::array<const NumberRange*, 1> Level{&LevelNumber};

// The word an action takes after its target: none, any text, or one of a few.
constexpr std::array<std::string_view, 2> Directions{"up", "down"};
struct WordForm {
  bool Taken = false;
  std::span<const std::string_view> Only;  // when not empty: these words only
};
constexpr WordForm NoWord{}, AnyText{true, {}}, Direction{true, Directions};

// Each action: whether it names a control (W.C) or a window (W) or nothing,
// and the numbers that follow.
enum class Target { None, Window, Control };
struct ActionForm {
  std::string_view Name;
  Target Names;
  WordForm Word;
  std::span<const NumberRange* const> Numbers;
  std::string_view Usage;
  bool Mods = false;  // an optional last word of the keys held
};

// MODS: the letters of the keys held, each once, in any order, as the
// pictures report them (1 Shift, 2 Ctrl, 4 Alt).
constexpr std::array<std::pair<char, int>, 3> ModLetters{{{'s', 1}, {'c', 2}, {'a', 4}}};

// clang-format off
const std::array<ActionForm, 16> Forms{{
    {"open",   Target::Window,  NoWord,    {},     "open W"},
    {"close",  Target::Window,  NoWord,    {},     "close W"},
    {"down",   Target::Control, NoWord,    Press,  "down W.P BUTTON X Y [MODS]", true},
    {"move",   Target::Control, NoWord,    Move,   "move W.P BUTTONS X Y [MODS]", true},
    {"choose", Target::Control, NoWord,    Item,   "choose W.L INDEX"},
    {"scroll", Target::Control, NoWord,    Scroll, "scroll W.S VALUE"},
    {"key",    Target::Window,  NoWord,    Key,    "key W CODE [MODS]", true},
    {"click",  Target::Control, NoWord,    {},     "click W.B"},
    {"enter",  Target::Control, AnyText,   {},     "enter W.T TEXT"},
    {"spin",   Target::Control, Direction, {},     "spin W.U up|down"},
    {"tick",   Target::None,    NoWord,    Ticks,  "tick N"},
    {"level",  Target::None,    NoWord,    Level,  "level L"},
    {"undo",   Target::None,    NoWord,    {},     "undo"},
    {"redo",   Target::None,    NoWord,    {},     "redo"},
    {"copy",   Target::Window,  NoWord,    {},     "copy W"},
    {"paste",  Target::Window,  NoWord,    {},     "paste W"},
}};
// clang-format on

std::string At(int line) { return "events line " + std::to_string(line) + ": "; }

// The words of a line, split at LineBlanks.
std::vector<std::string_view> Words(std::string_view line) {
  // The words are views into line, so they hold only as long as the text behind it. With "\r"
  // among the blanks, "tick  5\r" gives "tick" and "5", and files with CRLF line ends work.
  std::vector<std::string_view> words;
  for (size_t at = line.find_first_not_of(LineBlanks); at != std::string_view::npos;) {
    // For the last word the search finds no blank and returns npos, which min turns into the
    // line's length.
    const size_t end = std::min(line.find_first_of(LineBlanks, at), line.size());
    words.push_back(line.substr(at, end - at));
    at = line.find_first_not_of(LineBlanks, end);
  }
  return words;
}

const ActionForm* FormOf(std::string_view action) {
  for (const ActionForm& f : Forms)
    if (f.Name == action) return &f;
  return nullptr;
}

// The keys a MODS word names; a UsageError for anything but c, s, a, each once.
int ParseMods(std::string_view word, int line) {
  int mods = 0;
  for (const char letter : word) {
    const auto* key = std::find_if(ModLetters.begin(), ModLetters.end(),
                                   [letter](const auto& m) { return m.first == letter; });
    if (key == ModLetters.end() || (mods & key->second))
      throw UsageError(At(line) + "expected MODS, the letters c, s, a (Ctrl, Shift, Alt) each " +
                       "at most once, not " + Quoted(word));
    mods |= key->second;
  }
  return mods;
}

ScriptEvent ParseLine(std::vector<std::string_view> words, int line) {
  ScriptEvent event;
  event.Line = line;
  event.Action = words[0];
  const ActionForm* form = FormOf(words[0]);
  if (!form) throw UsageError(At(line) + "unknown action " + Quoted(words[0]));
  const size_t named = (form->Names == Target::None ? 0 : 1) + (form->Word.Taken ? 1 : 0);
  if (form->Mods && words.size() == 2 + named + form->Numbers.size()) {
    event.Mods = ParseMods(words.back(), line);
    words.pop_back();
  }
  if (words.size() != 1 + named + form->Numbers.size())
    throw UsageError(At(line) + "expected \"" + std::string(form->Usage) + "\"");
  if (form->Names != Target::None) {
    const std::string_view target = words[1];
    const size_t dot = target.find('.');
    if (form->Names == Target::Control &&
        (dot == std::string_view::npos || dot == 0 || dot + 1 == target.size()))
      throw UsageError(At(line) + "expected WINDOW.CONTROL, not " + Quoted(target));
    if (form->Names == Target::Window && dot != std::string_view::npos)
      throw UsageError(At(line) + "expected a window name, not " + Quoted(target));
    event.Window = target.substr(0, dot);
    if (dot != std::string_view::npos) event.Control = target.substr(dot + 1);
  }
  if (form->Word.Taken) {
    event.Text = words[2];
    const auto& only = form->Word.Only;
    if (!only.empty() && std::find(only.begin(), only.end(), words[2]) == only.end())
      throw UsageError(At(line) + "expected \"" + std::string(form->Usage) + "\", not " +
                       Quoted(words[2]));
  }
  for (size_t i = 0; i < form->Numbers.size(); ++i)
    event.Numbers.push_back(ParseEventNumber(words[1 + named + i], *form->Numbers[i], At(line)));
  return event;
}

// Does not open a window that is missing, so a script has to bring it up before it acts on it.
platform::FixedWindow& WindowOf(KSTV_Main& main, const ScriptEvent& e) {
  platform::FixedWindow* window = main.ExistingWindow(e.Window);
  if (!window) throw UsageError(At(e.Line) + "window " + Excerpt(e.Window) + " does not exist");
  return *window;
}

template <class C>
C& ControlOf(KSTV_Main& main, const ScriptEvent& e, const char* kind) {
  // The search goes by type as well as by name and covers nested children, so a control of another
  // kind under the same name is reported as missing.
  C* control = WindowOf(main, e).findChild<C*>(QString::fromStdString(e.Control));
  if (!control)
    throw UsageError(At(e.Line) + Excerpt(e.Window) + " has no " + kind + " " + Excerpt(e.Control));
  return *control;
}

// A number the parser has already kept within int's range.
int Whole(double value) { return static_cast<int>(value); }

// The user's typing: the text replaced, then Enter pressed, as the box
// receives the key. A box the user cannot type into is an error.
void Enter(QLineEdit& box, const ScriptEvent& e) {
  if (box.isReadOnly() || !box.isEnabled())
    throw UsageError(At(e.Line) + Excerpt(e.Window) + "." + Excerpt(e.Control) +
                     " takes no typing");
  box.setText(QString::fromLatin1(e.Text.data(), static_cast<qsizetype>(e.Text.size())));
  // sendEvent delivers the key before it returns, which is why the event can live on the stack.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(&box, &press);
}

void Perform(KSTV_Main& main, const ScriptEvent& e) {
  if (e.Action == "open") {
    if (!main.OpenWindow(e.Window))
      throw UsageError(At(e.Line) + "there is no window " + Excerpt(e.Window));
  } else if (e.Action == "close") {
    WindowOf(main, e).close();
  } else if (e.Action == "down" || e.Action == "move") {
    auto& picture = ControlOf<platform::PictureBox>(main, e, "picture");
    const auto& handler = e.Action == "down" ? picture.OnMouseDown : picture.OnMouseMove;
    if (handler) handler(Whole(e.Numbers[0]), e.Mods, e.Numbers[1], e.Numbers[2]);
  } else if (e.Action == "choose") {
    auto& list = ControlOf<QListWidget>(main, e, "list box");
    const int index = Whole(e.Numbers[0]);
    if (index >= list.count())
      throw UsageError(At(e.Line) + "item " + std::to_string(index) + " is outside " + e.Control +
                       "'s items 0.." + std::to_string(list.count() - 1));
    list.setCurrentRow(index);
  } else if (e.Action == "scroll") {
    auto& scroll = ControlOf<QScrollBar>(main, e, "scroll bar");
    const int value = Whole(e.Numbers[0]);
    if (value < scroll.minimum() || value > scroll.maximum())
      throw UsageError(At(e.Line) + "value " + std::to_string(value) + " is outside " + e.Control +
                       "'s range " + std::to_string(scroll.minimum()) + ".." +
                       std::to_string(scroll.maximum()));
    scroll.setValue(value);
  } else if (e.Action == "key") {
    WindowOf(main, e).KeyDownTaken(Whole(e.Numbers[0]), e.Mods);
  } else if (e.Action == "click") {
    ControlOf<QAbstractButton>(main, e, "button").click();
  } else if (e.Action == "enter") {
    Enter(ControlOf<QLineEdit>(main, e, "text box"), e);
  } else if (e.Action == "spin") {
    ControlOf<platform::UpDown>(main, e, "spinner").Arrow(e.Text == "up").click();
  } else if (e.Action == "tick") {
    for (int t = 0; t < Whole(e.Numbers[0]); ++t) main.PalAnimT_Timer();
  } else if (e.Action == "level") {
    main.LevelAction(Whole(e.Numbers[0])).trigger();
  } else if (e.Action == "undo") {
    main.Edit_Undo_Click();
  } else if (e.Action == "redo") {
    main.Edit_Redo_Click();
  } else if (e.Action == "copy" || e.Action == "paste") {
    platform::FixedWindow& window = WindowOf(main, e);
    if (!(e.Action == "copy" ? main.CopyFrom(window) : main.PasteInto(window)))
      throw UsageError(At(e.Line) + Excerpt(e.Window) + " has nothing to " + e.Action);
  }
}

// A press whose button is held (a down, or a move with a button held where
// none is): the moves with a button held that follow it on the same picture
// belong to it; any other line releases it first.
struct HeldPress {
  std::optional<ScriptEvent> Down;
  double X = 0, Y = 0;  // where the pointer is now

  bool HeldBy(const ScriptEvent& e) const {
    return Down && e.Action == "move" && e.Window == Down->Window && e.Control == Down->Control &&
           e.Numbers[0] != 0;
  }
  // The release of the button, as the picture reports it (which ends the
  // press's edit step); nothing when its window has gone meanwhile.
  void Release(KSTV_Main& main) {
    const std::optional<ScriptEvent> down = std::exchange(Down, std::nullopt);
    if (!down) return;
    platform::FixedWindow* window = main.ExistingWindow(down->Window);
    auto* picture =
        window ? window->findChild<platform::PictureBox*>(QString::fromStdString(down->Control))
               : nullptr;
    if (picture && picture->OnMouseUp)
      picture->OnMouseUp(Whole(down->Numbers[0]), down->Mods, X, Y);
  }
};

// The event loop's turn after a line: what the line posted (repaints, layout
// requests, the deletion of a closed window) is done now, so that the queue
// never grows with the script.
void RunPostedEvents() {
  QCoreApplication::sendPostedEvents();
  // Qt leaves deferred deletions out of the plain call above when no event loop has regained
  // control, so they are asked for by type.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The ticks of a run so far: a tick line that would take them past
// MaxRunTicks is refused before anything runs.
class TickBudget {
 public:
  explicit TickBudget(int64_t before) : used_(before) {}
  void Take(const ScriptEvent& e) {
    if (e.Action != "tick") return;
    used_ += static_cast<int64_t>(e.Numbers[0]);
    if (used_ > MaxRunTicks)
      throw UsageError(At(e.Line) + "the run would take more than " + std::to_string(MaxRunTicks) +
                       " ticks (--ticks and every tick line together)");
  }

 private:
  int64_t used_;
};

// One line of a script: its event, or none for a blank line or a comment.
std::optional<ScriptEvent> ParseScriptLine(std::string_view text, int line) {
  const std::vector<std::string_view> words = Words(text);
  if (words.empty() || words[0][0] == '#') return std::nullopt;
  return ParseLine(words, line);
}

// The lines of an open file from its start, a chunk at a time.
class FileLines {
 public:
  FileLines(int fd, const std::filesystem::path& shown) : fd_(fd), shown_(shown) {}

  // The next line, without its line feed; false at the end.
  bool Next(std::string& line) {
    for (;;) {
      const size_t feed = buffer_.find('\n', at_);
      if (feed != std::string::npos || (end_ && at_ < buffer_.size())) {
        const size_t stop = feed == std::string::npos ? buffer_.size() : feed;
        line.assign(buffer_, at_, stop - at_);
        at_ = stop + 1;
        return true;
      }
      if (end_) return false;
      Fill();
    }
  }

 private:
  static constexpr size_t Chunk = 64 * 1024;

  void Fill() {
    buffer_.erase(0, std::min(at_, buffer_.size()));
    at_ = 0;
    const size_t had = buffer_.size();
    buffer_.resize(had + Chunk);
    ssize_t n;
    do n = ::pread(fd_, buffer_.data() + had, Chunk, static_cast<off_t>(offset_));
    while (n < 0 && errno == EINTR);
    if (n < 0) throw FileError(shown_.string(), "cannot be read: " + SystemReason(errno));
    buffer_.resize(had + static_cast<size_t>(n));
    offset_ += static_cast<uint64_t>(n);
    end_ = n == 0;
    if (offset_ > EventsLimit.Bytes) FailTooLong(shown_, offset_, EventsLimit);  // it grew
  }

  int fd_;
  std::filesystem::path shown_;
  uint64_t offset_ = 0;
  std::string buffer_;
  size_t at_ = 0;
  bool end_ = false;
};

}  // namespace

std::vector<ScriptEvent> ParseEventScript(std::string_view text, int64_t ticksBefore) {
  std::vector<ScriptEvent> events;
  TickBudget ticks(ticksBefore);
  int line = 0;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::optional<ScriptEvent> event = ParseScriptLine(text.substr(start, end - start), ++line);
    start = end + 1;
    if (!event) continue;
    ticks.Take(*event);
    events.push_back(std::move(*event));
  }
  return events;
}

EventScript EventScript::Open(const std::filesystem::path& file, int64_t ticksBefore) {
  OpenedInput opened = OpenInputFile(file, EventsLimit);
  EventScript script;
  script.file_ = {opened.Stamp.Identity, "events", file};
  script.in_ = std::make_shared<const Descriptor>(std::move(opened.In));
  // Every line checked first: a mistake at its end costs nothing of its start.
  TickBudget ticks(ticksBefore);
  const EventSource events = script.Events();
  while (const std::optional<ScriptEvent> event = events()) ticks.Take(*event);
  return script;
}

EventSource EventScript::Events() const {
  auto lines = std::make_shared<FileLines>(in_->Fd(), file_.Path);
  return [in = in_, lines, line = 0, text = std::string()]() mutable -> std::optional<ScriptEvent> {
    while (lines->Next(text))
      if (std::optional<ScriptEvent> event = ParseScriptLine(text, ++line)) return event;
    return std::nullopt;
  };
}

void ReplayEvents(KSTV_Main& main, const EventSource& events,
                  const std::function<void()>& afterLine) {
  HeldPress held;
  // One line's work: its failure names the line.
  const auto run = [&](const ScriptEvent& e, const std::function<void()>& work) {
    try {
      work();
      RunPostedEvents();
      afterLine();
    } catch (const UsageError&) {
      throw;  // already names the line
    } catch (const std::exception& failure) {
      throw KstvError(At(e.Line) + failure.what());
    }
  };
  while (const std::optional<ScriptEvent> next = events()) {
    const ScriptEvent& e = *next;
    run(e, [&] {
      const bool drags = held.HeldBy(e);
      if (drags) {
        held.X = e.Numbers[1];
        held.Y = e.Numbers[2];
      } else {
        held.Release(main);
      }
      Perform(main, e);
      const bool beginsDrag = e.Action == "down" || (e.Action == "move" && e.Numbers[0] != 0);
      if (!drags && beginsDrag) held = {e, e.Numbers[1], e.Numbers[2]};
    });
  }
  if (held.Down) {
    const ScriptEvent down = *held.Down;
    run(down, [&] { held.Release(main); });
  }
}

void ReplayEvents(KSTV_Main& main, const std::vector<ScriptEvent>& events,
                  const std::function<void()>& afterLine) {
  ReplayEvents(main, EventSource([&, next = size_t{0}]() mutable -> std::optional<ScriptEvent> {
                 if (next == events.size()) return std::nullopt;
                 return events[next++];
               }),
               afterLine);
}

void ReplayEvents(Session& session, const EventSource& events) {
  ReplayEvents(session.Main(), events, [&] { session.CheckFailure(); });
}

void ReplayEvents(Session& session, const std::vector<ScriptEvent>& events) {
  ReplayEvents(session.Main(), events, [&] { session.CheckFailure(); });
}

}  // namespace kstv::exporttool
