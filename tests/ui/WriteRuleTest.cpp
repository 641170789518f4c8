// SPDX-License-Identifier: GPL-3.0-or-later
// Every writer under the one write rule: the export's commands, the scripted
// dump and the editor's dump button, against each input file by its own path,
// a ./ spelling, a symbolic and a hard link, a device node, a FIFO and a full
// disk. Each is refused or fails naming the reason; the inputs stay byte for
// byte as they were and no temporary file is left.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QProcess>
#include <QPushButton>
#include <algorithm>

#include "game/Startup.h"
#include "shell/KSTV_Main.h"
#include "tests/support/ScratchFolder.h"
#include "tools/demo/DemoData.h"
#include "windows/DumpRes.h"

namespace kstv {
namespace {

namespace fs = std::filesystem;
using test::FileText;
using test::ScratchFolder;
using test::TemporaryFiles;

const DemoFiles& Demo() {
  static const DemoFiles demo = MakeDemoFiles();
  return demo;
}

// The three inputs, and what the rule calls each.
struct Input {
  const char* Name;
  const char* Role;
};
constexpr Input Inputs[] = {
    {"velbrand.nes", "game image"}, {"dravin31.pal", "palette"}, {"kestrova.dat", "config"}};

// What a case puts at the target's place, and the target's name then.
enum class Place { Direct, DotSlash, SymbolicLink, HardLink, Device, Fifo, FullDisk };
struct Target {
  Place Kind;
  const Input* Of = nullptr;  // the input it leads to
};

std::vector<Target> Targets(bool fixedName) {
  std::vector<Target> targets;
  for (const Input& input : Inputs)
    for (Place kind : {Place::Direct, Place::DotSlash, Place::SymbolicLink, Place::HardLink})
      if (!fixedName || kind == Place::SymbolicLink || kind == Place::HardLink)
        targets.push_back({kind, &input});
  for (Place kind : {Place::Device, Place::Fifo, Place::FullDisk}) targets.push_back({kind});
  return targets;
}

std::string Label(const Target& t) {
  static const char* const Names[] = {"direct", "./",   "symlink",  "hard link",
                                      "device", "FIFO", "full disk"};
  return std::string(Names[static_cast<int>(t.Kind)]) + (t.Of ? std::string(" ") + t.Of->Name : "");
}

// Makes the target's place in folder under name; the name to write to
// (relative to folder, which is the writer's working folder).
std::string Prepare(const Target& t, const fs::path& folder, const std::string& name) {
  switch (t.Kind) {
    case Place::Direct:
      return t.Of->Name;
    case Place::DotSlash:
      return std::string("./") + t.Of->Name;
    case Place::SymbolicLink:
      fs::create_symlink(t.Of->Name, folder / name);
      return name;
    case Place::HardLink:
      fs::create_hard_link(folder / t.Of->Name, folder / name);
      return name;
    case Place::Device:
      // A device node of our own where we may make one, else the system's.
      if (::mknod((folder / name).c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) return name;
      return "/dev/null";
    case Place::Fifo:
      ::mkfifo((folder / name).c_str(), 0644);
      return name;
    case Place::FullDisk:
      return name;
  }
  return name;
}

std::string Expected(const Target& t, const test::FullDisk& disk) {
  switch (t.Kind) {
    case Place::Device:
      return "is a character device, not a regular file";
    case Place::Fifo:
      return "is a FIFO (named pipe), not a regular file";
    case Place::FullDisk:
      return "cannot be written: " + disk.Reason();
    default:
      return std::string("is the ") + t.Of->Role + " file itself";
  }
}

// A writer: the export with its arguments (OUT for the target), or the
// editor's dump button; fixed: it always writes "tarvik.pad".
struct Writer {
  const char* Label;
  std::vector<std::string> Args;
  const char* Events = nullptr;
  bool Fixed = false;
};

const Writer Writers[] = {
    {"image", {"image", "OUT"}},
    {"ips", {"ips", "OUT"}},
    {"dump", {"dump", "OUT"}},
    {"view", {"view", "tile-table", "OUT"}},
    {"map", {"map", "OUT"}},
    {"show", {"show", "TileTable.pic1", "OUT"}, "open TileTable\n"},
    {"scripted dump", {"listing"}, "open DumpRes\nclick DumpRes.Dumpdo\n", true},
    {"editor dump", {}, nullptr, true},
};

// The one line the writer failed with, or "" when it succeeded.
std::string RunWriter(const Writer& w, const fs::path& folder, const std::string& target) {
  if (w.Args.empty()) {
    std::vector<std::string> failures;
    KSTV_Main main(StartProgram(folder), [&](const std::string& m) { failures.push_back(m); });
    main.Load();
    main.Command1_Click();
    main.DumpResWnd().findChild<QPushButton*>("Dumpdo")->click();
    return failures.size() == 1 ? failures[0] + "\n" : "";
  }
  QStringList args = {"--dir", QString::fromStdString(folder.string())};
  if (w.Events) args << QStringList{"--events", "events.txt"};
  for (const std::string& a : w.Args) args << QString::fromStdString(a == "OUT" ? target : a);
  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(folder.string()));
  process.start(KSTV_BIN_DIR "/kestrova-export", args);
  process.waitForFinished(60000);
  const std::string err = process.readAllStandardError().toStdString();
  return process.exitCode() == 1 ? err : "exit " + std::to_string(process.exitCode()) + err;
}

void PrintTo(const Writer& w, std::ostream* out) { *out << w.Label; }

class WriteRule : public ::testing::TestWithParam<Writer> {};

TEST_P(WriteRule, RefusesEveryInputAndSpecialTargetAndNamesAFullDisk) {
  const Writer& w = GetParam();
  for (const Target& t : Targets(w.Fixed)) {
    SCOPED_TRACE(Label(t));
    const ScratchFolder scratch;
    const fs::path& folder = scratch.Path();
    test::FullDisk disk(t.Kind == Place::FullDisk ? folder : fs::path("/nonexistent"));
    WriteDemoFiles(Demo(), folder);
    const std::string target = Prepare(t, folder, w.Fixed ? "tarvik.pad" : "out");
    const auto kind = fs::symlink_status(folder / target).type();
    if (w.Events) test::WriteText(folder / "events.txt", w.Events);
    if (t.Kind == Place::FullDisk) disk.Fill();
    const std::string failure = RunWriter(w, folder, target);

    EXPECT_NE(failure.find(Expected(t, disk)), std::string::npos) << failure;
    EXPECT_EQ(std::count(failure.begin(), failure.end(), '\n'), 1) << failure;
    EXPECT_EQ(FileText(folder / "velbrand.nes"),
              std::string(Demo().Image.begin(), Demo().Image.end()));
    EXPECT_EQ(FileText(folder / "dravin31.pal"),
              std::string(Demo().Palette.begin(), Demo().Palette.end()));
    EXPECT_EQ(FileText(folder / "kestrova.dat"), Demo().Config);
    EXPECT_EQ(fs::symlink_status(folder / target).type(), kind);  // the target as it was
    EXPECT_EQ(TemporaryFiles(folder), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, WriteRule, ::testing::ValuesIn(Writers),
                         [](const auto& info) {
                           std::string name = info.param.Label;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

}  // namespace
}  // namespace kstv
