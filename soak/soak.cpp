// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-soak [TICKS DRAGS OPENS]: one long session of the editor on the
// demo data, offscreen: TICKS palette ticks (100,000), DRAGS steps of an enemy
// dragged with the left button (10,000), OPENS opens and closes of every tool
// window (1,000 each). After a warm-up, each phase must leave the memory flat
// (peak and current resident size) and no widget or file handle behind.
// Prints the figures; exit status 1 when a phase leaves something behind.
#include <malloc.h>

#include <QApplication>
#include <QDir>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/Program.h"
#include "game/Startup.h"
#include "platform/PictureBox.h"
#include "shell/KSTV_Main.h"
#include "tests/support/Sanitized.h"
#include "tests/support/ScratchHome.h"
#include "tests/uisupport/PictureMouse.h"
#include "tools/demo/DemoData.h"
#include "windows/EnemEd.h"

namespace {

using kstv::KSTV_Main;

using kstv::test::Sanitized;  // its quarantine holds freed memory: RSS grows

// What a phase may not leave behind.
constexpr int64_t AllowedGrowthKiB = 1024;  // the allocator's slack, not a leak

constexpr std::array<const char*, 6> ToolWindows{"TileTable", "TSATable", "SBDSpecial",
                                                 "EnemEd",    "PalChart", "DumpRes"};

// The process as the phases see it.
struct Snapshot {
  int64_t HwmKiB = 0, RssKiB = 0;  // VmHWM, VmRSS
  int64_t HeapKiB = 0;             // allocated and not freed (malloc's own count)
  int Widgets = 0, TopLevel = 0, Handles = 0;
};

int64_t StatusKiB(const std::string& status, const char* field) {
  const size_t at = status.find(field);
  return at == std::string::npos ? -1 : std::atoll(status.c_str() + at + std::strlen(field));
}

// What the editor's event loop does between two events: posted events
// delivered, closed windows deleted.
void TurnEventLoop() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Snapshot Take() {
  TurnEventLoop();
  // Qt paints with a pool of threads that come and go, each with its own
  // handle; they are not the editor's.
  QThreadPool::globalInstance()->waitForDone();
  std::ifstream in("/proc/self/status");
  const std::string status(std::istreambuf_iterator<char>(in), {});
  Snapshot s;
  s.HwmKiB = StatusKiB(status, "VmHWM:");
  s.RssKiB = StatusKiB(status, "VmRSS:");
  s.HeapKiB = static_cast<int64_t>(mallinfo2().uordblks / 1024);
  s.Widgets = static_cast<int>(QApplication::allWidgets().size());
  s.TopLevel = static_cast<int>(QApplication::topLevelWidgets().size());
  s.Handles = static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                             std::filesystem::directory_iterator()));
  return s;
}

void Ticks(KSTV_Main& main, int count) {
  for (int t = 0; t < count; ++t) {
    main.PalAnimT_Timer();
    TurnEventLoop();
  }
}

void Drags(KSTV_Main& main, int count) {
  // Moves over the Enemy Editor's screen with the left button held.
  kstv::test::PictureMouse mouse(main.EnemEdWnd().ScreenPic());
  for (int step = 0; step < count; ++step) {
    const int phase = step % 200;  // there and back across the screen
    const double along = phase < 100 ? phase : 200 - phase;
    mouse.Move({20 + 2.2 * along, 230 - 1.9 * along}, Qt::LeftButton);
    TurnEventLoop();
  }
}

void CloseToolWindows(KSTV_Main& main) {
  for (const char* name : ToolWindows)
    if (QWidget* w = main.ExistingWindow(name)) w->close();
  TurnEventLoop();
}

void Opens(KSTV_Main& main, int count) {
  for (int n = 0; n < count; ++n)
    for (const char* name : ToolWindows) {
      main.OpenWindow(name);
      TurnEventLoop();
      main.ExistingWindow(name)->close();
      TurnEventLoop();
    }
}

struct Phase {
  const char* Name;
  std::function<void(KSTV_Main&, int)> Run;
  int Count;
  bool FromNoToolWindow;  // measured from a state with every tool window closed
};

// Prints a phase's figures; false when it left something behind.
bool Report(const Phase& phase, const Snapshot& before, const Snapshot& after) {
  std::printf(
      "%-18s %7d  VmHWM %6lld -> %6lld KiB  VmRSS %6lld -> %6lld KiB  heap %6lld -> %6lld"
      " KiB  widgets %3d -> %3d  top-level %2d -> %2d  handles %2d -> %2d\n",
      phase.Name, phase.Count, static_cast<long long>(before.HwmKiB),
      static_cast<long long>(after.HwmKiB), static_cast<long long>(before.RssKiB),
      static_cast<long long>(after.RssKiB), static_cast<long long>(before.HeapKiB),
      static_cast<long long>(after.HeapKiB), before.Widgets, after.Widgets, before.TopLevel,
      after.TopLevel, before.Handles, after.Handles);
  const bool objects = after.Widgets == before.Widgets && after.TopLevel == before.TopLevel &&
                       after.Handles == before.Handles;
  const bool memory = Sanitized || (after.HwmKiB - before.HwmKiB <= AllowedGrowthKiB &&
                                    after.RssKiB - before.RssKiB <= AllowedGrowthKiB &&
                                    after.HeapKiB - before.HeapKiB <= AllowedGrowthKiB);
  return objects && memory;
}

int Count(char** argv, int index, int fallback) {
  return argv[index] ? std::atoi(argv[index]) : fallback;
}

// The offscreen platform's notes (it cannot raise a window) would drown the figures.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv) {
  const kstv::test::ScratchHome home;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietQt);
  // glibc raises its mmap threshold when a large block is freed (a closed
  // window's picture records); the next large blocks then come from the heap
  // and stay resident, slack rather than a leak, by how the phases fall.
  // Fixed at its default, a block that is kept shows and one that is freed goes.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  QApplication app(argc, argv);
  const std::vector<Phase> phases = {
      {"palette ticks", Ticks, argc > 1 ? Count(argv, 1, 0) : 100000, false},
      {"enemy drag steps", Drags, argc > 2 ? Count(argv, 2, 0) : 10000, false},
      {"opens and closes", Opens, argc > 3 ? Count(argv, 3, 0) : 1000, true},
  };

  const kstv::DemoFiles demo = kstv::MakeDemoFiles();
  kstv::StartupFiles files{std::vector<uint8_t>(demo.Config.begin(), demo.Config.end()),
                           demo.Palette, demo.Image};
  std::vector<std::string> failures;
  KSTV_Main main(kstv::StartProgram(files, "/nonexistent/kestrova-soak"),
                 [&](const std::string& m) { failures.push_back(m); });
  main.Load();
  // Warm-up: every window made once and every cache filled before measuring;
  // the ticks and the drag leave the four windows they use in existence.
  main.EnemEdWnd().ScreenPicMouseDown(1, 0, 0x90, 0xD0);
  for (size_t k = phases.size(); k-- > 0;) phases[k].Run(main, std::max(phases[k].Count / 20, 1));

  bool flat = true;
  for (const Phase& phase : phases) {
    if (phase.FromNoToolWindow) {
      CloseToolWindows(main);
      // The windows the ticks made hidden have never drawn: one round draws
      // them all once before measuring.
      phase.Run(main, 1);
    }
    const Snapshot before = Take();
    phase.Run(main, phase.Count);
    flat = Report(phase, before, Take()) && flat;
  }
  for (const std::string& m : failures) std::printf("failure: %s\n", m.c_str());
  if (Sanitized) std::printf("(sanitized build: memory figures shown, not judged)\n");
  std::printf("%s\n", flat && failures.empty() ? "flat" : "NOT FLAT");
  return flat && failures.empty() ? 0 : 1;
}
