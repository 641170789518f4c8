// SPDX-License-Identifier: GPL-3.0-or-later
// The events parser and the replay on arbitrary scripts: any bytes are parsed
// into events whose numbers lie within their ranges, or refused with a
// UsageError naming the line; the parsed events replayed on the demo set
// through the controls' handlers end with the program's own errors only, and a
// dump the script clicks is held, not written. The input is the script itself
// (see events_fuzz.dict for its words).
#include <QApplication>
#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/export/EventScript.h"
#include "app/export/ExportCommands.h"
#include "app/export/ExportSession.h"
#include "config/ConfigDump.h"
#include "config/Errors.h"
#include "fuzz/FuzzApplication.h"
#include "game/Program.h"
#include "game/Startup.h"
#include "shell/KSTV_Main.h"
#include "tools/demo/DemoData.h"

namespace {

namespace ex = kstv::exporttool;

// Palette ticks one input may ask for: more only make an input slow.
constexpr double TickBudget = 400;
constexpr const char* WindowNames[] = {"TileTable", "TSATable", "SBDSpecial", "EnemEd",
                                       "PalChart",  "DumpRes",  "KSTV_Main"};

void Require(bool condition) {
  if (!condition) std::abort();
}

const kstv::DemoFiles& Demo() {
  static const kstv::DemoFiles* demo = new kstv::DemoFiles(kstv::MakeDemoFiles());
  return *demo;
}

std::unique_ptr<kstv::Program> DemoProgram() {
  const kstv::DemoFiles& demo = Demo();
  kstv::StartupFiles files{std::vector<uint8_t>(demo.Config.begin(), demo.Config.end()),
                           demo.Palette, demo.Image};
  return kstv::StartProgram(std::move(files), "/nonexistent/kestrova-fuzz");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  kstv::fuzz::StartApplication(argc, argv);
  Demo();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ex::ScriptEvent> events;
  try {
    events = ex::ParseEventScript(text);
  } catch (const ex::UsageError& e) {
    Require(std::string_view(e.what()).rfind("events line ", 0) == 0);
    return 0;
  }
  double ticks = 0;
  for (const ex::ScriptEvent& e : events) {
    Require(e.Line >= 1 && !e.Action.empty());
    if (e.Action == "tick") ticks += e.Numbers[0];
  }
  if (ticks > TickBudget) return 0;

  {
    ex::Session session(DemoProgram());
    try {
      ex::ReplayEvents(session, events);
    } catch (const kstv::KstvError& e) {
      Require(std::string_view(e.what()).rfind("events line ", 0) == 0);
    }
    kstv::Program& p = session.Prog();
    Require(p.RomImage.Bytes().size() == static_cast<size_t>(kstv::GameImage::Size));
    for (const ex::OutputFile& held : session.Held()) {
      const std::vector<uint8_t> dump = kstv::DumpFileBytes(p.Cfg);
      Require(held.Bytes == QByteArray(reinterpret_cast<const char*>(dump.data()),
                                       static_cast<qsizetype>(dump.size())));
    }
    // What the commands after the events read must hold up too.
    for (const char* name : WindowNames) {
      try {
        ex::ControlsCommand(session, {name});
      } catch (const kstv::KstvError&) {
      }
    }
    ex::IpsCommand(session, {"edit.ips"});
  }
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
