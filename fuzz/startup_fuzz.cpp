// Start-up and every view on arbitrary files: the config, palette and image
// bytes through StartProgram and the first screen update, every tool window's
// Update, the block, tile, screen and enemy editing handlers and 200 palette
// ticks. Only the program's own errors (KstvError and its kinds) may come out;
// any other exception, a crash or a sanitizer report is a finding.
//
// Input format (compact, so that mutations land on what matters; a 524,304-byte
// image per input would drown them):
//
//   [C: 2 bytes, little-endian][config bytes][P: 1 byte][palette bytes][edits]
//
//   C      bits 0..14: the number of config bytes that follow (fewer when the
//          input ends first); bit 15 set: the config is the demo config with
//          those bytes appended (a directive or a binding added to it), clear:
//          those bytes alone.
//   P      0: the demo palette; 1: the next 768 bytes of the input (fewer when
//          it ends first); 2..255: the demo palette's first 3 x P bytes (short,
//          except P = 64: the 64-colour form).
//   edits  4 bytes each, applied in order to the demo image; a rest of fewer
//          than 4 bytes is ignored. [O: 3 bytes, big-endian][V: 1 byte]:
//          O below 0x800000: the byte at file offset O (modulo the image's
//          length) := V; O = 0xFFFFFF: every byte := V (a blank image to build
//          on); any other O: the image is cut to O - 0x800000 bytes.
//
// The three bytes 00 80 00 are the demo set unchanged.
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
#include <vector>

#include "config/Errors.h"
#include "fuzz/StartupInput.h"
#include "game/Program.h"
#include "game/Startup.h"
#include "platform/Fonts.h"
#include "shell/KSTV_Main.h"
#include "tools/demo/DemoData.h"
#include "windows/DumpRes.h"
#include "windows/EnemEd.h"
#include "windows/SBDSpecial.h"
#include "windows/TSATable.h"
#include "windows/TileTable.h"

namespace {

using kstv::KSTV_Main;

constexpr int Ticks = 200;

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

// Pointer positions in picture pixels: on the grids, at their edges, in the
// margins, outside (a drag leaves the picture).
struct Point {
  double X, Y;
};
constexpr Point Points[] = {{0, 0},       {40.5, 200.25}, {144, 208}, {255.9, 255.9},
                            {263, 264.5}, {-3, 17},       {600, -40}, {128.5, 127.5}};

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

// The user closes window and the next use creates it anew.
void Reopen(QWidget& window) {
  window.close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

using Action = std::function<void(KSTV_Main&)>;

std::vector<Action> Actions() {
  std::vector<Action> actions = {
      [](KSTV_Main& m) { m.TileTableWnd().Update(); },
      [](KSTV_Main& m) { m.TSATableWnd().Update(); },
      [](KSTV_Main& m) { m.SBDSpecialWnd().Update(); },  // the Enemy Editor's: in Load
      [](KSTV_Main& m) { m.DumpResWnd().KeyDown(35); },  // End: the last page
      [](KSTV_Main& m) { m.PalChartWnd(); },
  };
  for (const Point& p : Points) {
    actions.push_back([p](KSTV_Main& m) { m.TileTableWnd().Pic1MouseDown(1, 0, p.X, p.Y); });
    actions.push_back([p](KSTV_Main& m) { m.TileTableWnd().Pic1MouseMove(1, 0, p.X, p.Y); });
    actions.push_back([p](KSTV_Main& m) { m.TSATableWnd().TsapicMouseDown(1, 0, p.X, p.Y); });
    actions.push_back([p](KSTV_Main& m) { m.TSATableWnd().TsapicMouseMove(1, 0, p.X, p.Y); });
    actions.push_back([p](KSTV_Main& m) { m.TSATableWnd().PalPicMouseDown(1, 0, p.X, p.Y / 4); });
    actions.push_back([p](KSTV_Main& m) { m.EnemEdWnd().ScreenPicMouseMove(0, 0, p.X, p.Y); });
  }
  for (int row : {0, 5, 15})
    actions.push_back([row](KSTV_Main& m) { ChooseBlockType(m.TSATableWnd(), row); });
  // An enemy hovered, pressed, dragged across and out of the picture, snapped.
  actions.push_back([](KSTV_Main& m) { m.EnemEdWnd().ScreenPicMouseMove(0, 0, 144, 208); });
  actions.push_back([](KSTV_Main& m) { m.EnemEdWnd().ScreenPicMouseDown(1, 0, 144, 208); });
  for (const Point& p : Points)
    actions.push_back([p](KSTV_Main& m) { m.EnemEdWnd().ScreenPicMouseMove(1, 0, p.X, p.Y); });
  actions.push_back([](KSTV_Main& m) { m.EnemEdWnd().ScreenPicMouseDown(2, 0, 17, 250); });
  actions.push_back([](KSTV_Main& m) { m.EnemEdWnd().ScreenPicMouseMove(3, 0, 50, 50); });
  // Other screens and layouts: the next and the last.
  for (int value : {1, 32767}) {
    actions.push_back([value](KSTV_Main& m) { Scroll(m.EnemEdWnd(), value); });
    actions.push_back([value](KSTV_Main& m) { Scroll(m.SBDSpecialWnd(), value); });
  }
  // Loaded again over edited state, keeping the section's sprite colours.
  actions.push_back([](KSTV_Main& m) { Reopen(m.EnemEdWnd()); });
  actions.push_back([](KSTV_Main& m) { m.EnemEdWnd().Update(); });
  return actions;
}

// The nine surfaces' pixel buffers (a few MB: their rows are as wide as the
// pictures' twips) outlive each input, emptied, so that the next input's
// SurfInit refills them in place instead of mapping fresh memory.
class SurfacePool {
 public:
  void Lend(kstv::Program& p) {
    for (const kstv::SurfaceRow& row : kstv::SurfaceTable) std::swap(Of(p, row), Of(row));
  }
  void Return(kstv::Program& p) {
    for (const kstv::SurfaceRow& row : kstv::SurfaceTable) {
      std::swap(Of(p, row), Of(row));
      Of(row).clear();  // an empty surface is one no window has created
    }
  }

 private:
  static std::vector<uint8_t>& Of(kstv::Program& p, const kstv::SurfaceRow& row) {
    return (p.*row.Member).Pixels;
  }
  std::vector<uint8_t>& Of(const kstv::SurfaceRow& row) {
    return buffers_[static_cast<size_t>(row.Id)];
  }
  std::array<std::vector<uint8_t>, kstv::SurfaceCount> buffers_;
};

struct Harness {
  kstv::DemoFiles Demo = kstv::MakeDemoFiles();
  std::vector<Action> Steps = Actions();
  SurfacePool Surfaces;
};

Harness& TheHarness() {
  static Harness* harness = new Harness;  // for every input of the run
  return *harness;
}

// Qt's own warnings would only slow the run down.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietQt);
  static QApplication* app = new QApplication(*argc, *argv);  // one for the whole run
  // Ended before the leak check at exit, as a program's own QApplication is.
  std::atexit([] { delete app; });
  QApplication::setFont(kstv::platform::MsSansSerif(8.25, false));
  TheHarness();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Harness& h = TheHarness();
  const kstv::StartupFiles files =
      kstv::fuzz::DecodeStartupInput(std::span<const uint8_t>(data, size), h.Demo);

  std::unique_ptr<kstv::Program> program;
  if (!Survives([&] { program = kstv::StartProgram(files, "/nonexistent/kestrova-fuzz"); }))
    return 0;  // a start-up failure: the editor ends with its message
  h.Surfaces.Lend(*program);
  {
    std::vector<std::string> failures;
    KSTV_Main main(std::move(program), [&](const std::string& m) { failures.push_back(m); });
    if (Survives([&] { main.Load(); })) {
      for (const Action& step : h.Steps) Survives([&] { step(main); });
      for (int t = 0; t < Ticks; ++t)
        if (!Survives([&] { main.PalAnimT_Timer(); })) break;  // the timer stops
    }  // else a start-up failure: the editor ends with its message

    Require(main.Prog().RomImage.Bytes().size() == static_cast<size_t>(kstv::GameImage::Size));
    for (const std::string& m : failures) Require(!m.empty());
    h.Surfaces.Return(main.Prog());
  }
  // The event loop's turn: without it the posted events' queue of every
  // input's widgets would pile up for the whole run.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return 0;
}
