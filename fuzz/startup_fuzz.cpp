// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and every window on arbitrary files, then the user's actions in
// the order the input gives them: any window updated, closed and created
// anew, pointer presses and moves on every picture with any buttons, inside
// and outside, scroll bars, the block type list, paging keys, the buttons
// (the dump included), palette ticks, undo and redo; at the end 50 more
// ticks, and every step undone must give back the image as started. Only the
// program's own errors (KstvError and its kinds) may come out; any other
// exception, a crash or a sanitizer report is a finding.
//
// Input format (compact, so that mutations land on what matters; a 524,304-byte
// image per input would drown them):
//
//   [C: 2 bytes, little-endian][config bytes][P: 1 byte][palette bytes]
//   [E: 2 bytes, little-endian][E edits][actions]
//
//   C      bits 0..14: the number of config bytes that follow (fewer when the
//          input ends first); bit 15 set: the config is the demo config with
//          those bytes appended (a directive or a binding added to it), clear:
//          those bytes alone.
//   P      0: the demo palette; 1: the next 768 bytes of the input (fewer when
//          it ends first); 2..255: the demo palette's first 3 x P bytes (short,
//          except P = 64: the 64-colour form).
//   edits  4 bytes each, applied in order to the demo image. [O: 3 bytes,
//          big-endian][V: 1 byte]: O below 0x800000: the byte at file offset O
//          (modulo the image's length) := V; O = 0xFFFFFF: every byte := V (a
//          blank image to build on); any other O: the image is cut to
//          O - 0x800000 bytes.
//   actions  6 bytes each (UserAction in fuzz/StartupInput.h), the first
//          MaxActions of them; a rest of fewer than 6 bytes is ignored.
//
// The three bytes 00 80 00 are the demo set unchanged, with no action.
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigDump.h"
#include "config/Errors.h"
#include "fuzz/FuzzApplication.h"
#include "fuzz/StartupInput.h"
#include "game/Program.h"
#include "game/Startup.h"
#include "shell/KSTV_Main.h"
#include "tools/demo/DemoData.h"
#include "windows/DumpRes.h"
#include "windows/EnemEd.h"
#include "windows/PalChart.h"
#include "windows/SbdEditor.h"
#include "windows/TSATable.h"
#include "windows/TileTable.h"

namespace {

using kstv::KSTV_Main;

constexpr int Ticks = 50;

void Require(bool condition) {
  if (!condition) std::abort();
}

// Runs step; the program's own failure ends only the step, as the guard does.
template <class F>
bool Survives(const F& step) {
  try {
    step();
    return true;
  } catch (const kstv::KstvError& e) {
    Require(e.what()[0] != '\0');  // every failure says what is wrong
    return false;
  }
}

constexpr size_t MaxActions = 400;
constexpr std::array<const char*, kstv::fuzz::WindowCount> Windows{
    "TileTable", "TSATable", "SBDSpecial", "EnemEd", "PalChart", "DumpRes"};
constexpr std::array<int, 6> KeyCodes{33, 34, 35, 36, 13, 0};
constexpr std::array<std::pair<const char*, const char*>, kstv::fuzz::ButtonCount> Buttons{{
    {"DumpRes", "Hexdo"},
    {"DumpRes", "Ascdo"},
    {"DumpRes", "Dumpdo"},
    {"EnemEd", "PCShowCmd"},
    {"KSTV_Main", "Command1"},
    {"EnemEd", "no such button"},
}};

// Moves a scroll bar as the user would, then runs its change handler: the
// signal stays quiet so that only KstvError reaches us, not the guard.
template <class W>
void Scroll(W& window, int value) {
  auto* bar = window.template findChild<QScrollBar*>("ScrnScroll");
  Require(bar != nullptr);
  {
    const QSignalBlocker quiet(bar);
    bar->setValue(value);
  }
  window.ScrnScroll_Change();
}

void ChooseBlockType(kstv::TSATable& tsa, int row) {
  auto* list = tsa.findChild<QListWidget*>("BlockTypeList");
  Require(list != nullptr);
  {
    const QSignalBlocker quiet(list);
    list->setCurrentRow(row);
  }
  tsa.BlockTypeListClick();
}

// The window of a name, created (hidden, loaded) where it does not exist.
QWidget& Ensure(KSTV_Main& m, int window) {
  switch (window) {
    case 0:
      return m.TileTableWnd();
    case 1:
      return m.TSATableWnd();
    case 2:
      return m.SBDSpecialWnd();
    case 3:
      return m.EnemEdWnd();
    case 4:
      return m.PalChartWnd();
    default:
      return m.DumpResWnd();
  }
}

void UpdateWindow(KSTV_Main& m, int window) {
  switch (window) {
    case 0:
      return m.TileTableWnd().Update();
    case 1:
      return m.TSATableWnd().Update();
    case 2:
      return m.SBDSpecialWnd().Update();
    case 3:
      return m.EnemEdWnd().Update();
    default:
      Ensure(m, window);  // the chart and the dump print when they load
  }
}

// The user closes a window; the next use creates it anew.
void Close(KSTV_Main& m, int window) {
  if (QWidget* w = m.ExistingWindow(Windows[static_cast<size_t>(window)])) w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Pointer(KSTV_Main& m, const kstv::fuzz::UserAction& a, bool down) {
  const int button = a.Select / kstv::fuzz::PictureCount % 8;
  const double x = a.X / 16.0, y = a.Y / 16.0;
  switch (a.Select % kstv::fuzz::PictureCount) {
    case 0:
      return down ? m.TileTableWnd().Pic1MouseDown(button, 0, x, y)
                  : m.TileTableWnd().Pic1MouseMove(button, 0, x, y);
    case 1:
      return down ? m.TSATableWnd().TsapicMouseDown(button, 0, x, y)
                  : m.TSATableWnd().TsapicMouseMove(button, 0, x, y);
    case 2:
      return m.TSATableWnd().PalPicMouseDown(button, 0, x, y);
    default:
      return down ? m.EnemEdWnd().ScreenPicMouseDown(button, 0, x, y)
                  : m.EnemEdWnd().ScreenPicMouseMove(button, 0, x, y);
  }
}

// A button clicked as the user clicks it: through the guard, into the sink.
void Click(KSTV_Main& m, int which) {
  const auto& [window, button] = Buttons[static_cast<size_t>(which)];
  QWidget* w = std::string_view(window) == "KSTV_Main" ? &m
               : std::string_view(window) == "DumpRes" ? &Ensure(m, 5)
                                                       : &Ensure(m, 3);
  if (auto* b = w->findChild<QAbstractButton*>(button)) b->click();
}

void Perform(KSTV_Main& m, const kstv::fuzz::UserAction& a) {
  using kstv::fuzz::ActionKind;
  const int window = a.Select % kstv::fuzz::WindowCount;
  switch (a.Kind) {
    case ActionKind::Update:
      return UpdateWindow(m, window);
    case ActionKind::Close:
      return Close(m, window);
    case ActionKind::Down:
      return Pointer(m, a, true);
    case ActionKind::Move:
      return Pointer(m, a, false);
    case ActionKind::Scroll:
      return a.Select % 2 ? Scroll(m.SBDSpecialWnd(), a.X) : Scroll(m.EnemEdWnd(), a.X);
    case ActionKind::Choose:
      return ChooseBlockType(m.TSATableWnd(), a.Select - 2);
    case ActionKind::Key: {
      const int code = KeyCodes[a.Select / kstv::fuzz::WindowCount % KeyCodes.size()];
      if (auto* w = m.ExistingWindow(Windows[static_cast<size_t>(window)])) w->KeyDown(code);
      return;
    }
    case ActionKind::Click:
      return Click(m, a.Select % kstv::fuzz::ButtonCount);
    case ActionKind::Ticks:
      for (int t = 0; t <= a.Select % 32; ++t) m.PalAnimT_Timer();
      return;
    case ActionKind::Undo:
      return m.Edit_Undo_Click();
    case ActionKind::Redo:
      return m.Edit_Redo_Click();
    case ActionKind::Release:
      return m.EnemEdWnd().ScreenPicMouseUp(a.Select % 8, 0, a.X / 16.0, a.Y / 16.0);
    case ActionKind::Count:
      return;
  }
}

struct Harness {
  kstv::DemoFiles Demo = kstv::MakeDemoFiles();
};

Harness& TheHarness() {
  static Harness* harness = new Harness;  // for every input of the run
  return *harness;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  kstv::fuzz::StartApplication(argc, argv);
  TheHarness();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Harness& h = TheHarness();
  const kstv::fuzz::DecodedInput input =
      kstv::fuzz::DecodeStartupInput(std::span<const uint8_t>(data, size), h.Demo);
  const kstv::StartupFiles& files = input.Files;

  std::unique_ptr<kstv::Program> program;
  if (!Survives([&] { program = kstv::StartProgram(files, "/nonexistent/kestrova-fuzz"); }))
    return 0;  // a start-up failure: the editor ends with its message
  {
    std::vector<std::string> failures;
    KSTV_Main main(std::move(program), [&](const std::string& m) { failures.push_back(m); });
    // The dump button's file is checked, not written.
    main.SetFileWriter([&main](const std::filesystem::path&, std::span<const uint8_t> bytes) {
      const std::vector<uint8_t> dump = kstv::DumpFileBytes(main.Prog().Cfg);
      Require(std::equal(bytes.begin(), bytes.end(), dump.begin(), dump.end()));
    });
    if (Survives([&] { main.Load(); })) {
      const size_t actions = std::min(input.Actions.size(), MaxActions);
      for (size_t k = 0; k < actions; ++k) Survives([&] { Perform(main, input.Actions[k]); });
      for (int t = 0; t < Ticks; ++t)
        if (!Survives([&] { main.PalAnimT_Timer(); })) break;  // the timer stops
    }  // else a start-up failure: the editor ends with its message

    kstv::Program& p = main.Prog();
    Require(p.RomImage.Bytes().size() == static_cast<size_t>(kstv::GameImage::Size));
    // Every write was recorded: all undone, the image is as it started.
    while (p.RomImage.Undo()) {
    }
    Require(std::equal(p.RomImage.Bytes().begin(), p.RomImage.Bytes().end(),
                       p.RomImageAsRead.Bytes().begin()));
    for (const std::string& m : failures) Require(!m.empty());
  }
  // The event loop's turn: without it the posted events' queue of every
  // input's widgets would pile up for the whole run.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
