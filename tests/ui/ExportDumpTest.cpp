// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-export dump-page and dump, run as the user runs them, on a folder
// of small files written here.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "config/ConfigDump.h"
#include "config/ConfigLoader.h"

namespace kstv {
namespace {

namespace fs = std::filesystem;

// Every level entry is position 1 of a blank image, except the page bases of
// the enemies' sprite chains (36..39), which put their headers, frames and
// offset tables at position 17 so that the first screen update can draw them;
// the names table holds a text with a byte above 127.
std::string FixtureConfig() {
  std::string entries, types;
  for (int k = 0; k < 45; ++k) {
    entries += k == 36 || k == 37 ? "!128 " : k == 38 || k == 39 ? "!160 " : "!1 ";
    types += "!0 ";
  }
  return "{lvl " + entries + "}\n{types " + types + "}\n{names &\"Caf\xE9\" &\"Solid\" }\n" +
         "%0=lvl %1=lvl %2=lvl %3=types %7=names&index \n";
}

struct ExportRun {
  int ExitCode;
  QByteArray Out, Err;
};

class ExportDump : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    folder_ = dir_.path().toStdString();
    Write("velbrand.nes", std::string(524304, '\0'));
    std::string palette;
    for (int i = 0; i < 768; ++i) palette += static_cast<char>(i % 251);
    Write("dravin31.pal", palette);
    Write("kestrova.dat", FixtureConfig());
    const std::string config = FixtureConfig();
    std::vector<std::string> listing;
    LoadConfig({reinterpret_cast<const uint8_t*>(config.data()), config.size()}, false, listing,
               store_);
  }

  void Write(const char* name, const std::string& bytes) {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }

  ExportRun Run(const QStringList& args) {
    QProcess process;
    process.start(KSTV_BIN_DIR "/kestrova-export",
                  QStringList{"--dir", QString::fromStdString(folder_.string())} + args);
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
  }

  QTemporaryDir dir_;
  fs::path folder_;
  ConfigStore store_;
};

TEST_F(ExportDump, DumpPagePrintsTheWindowsLinesAsLatin1) {
  struct Case {
    const char* page;
    const char* mode;
    int pageNumber, modeNumber;
  };
  const Case cases[] = {{"0", "hex", 0, DumpModeHex},
                        {"0", "text", 0, DumpModeText},
                        {"0x1FF", "text", 511, DumpModeText}};
  for (const Case& c : cases) {
    const ExportRun run = Run({"dump-page", c.page, c.mode});
    ASSERT_EQ(run.ExitCode, 0) << c.page << " " << c.mode << ": " << run.Err.toStdString();
    std::string want;
    for (const std::string& line : DumpPageLines(store_, c.pageNumber, c.modeNumber))
      want += line + "\n";
    EXPECT_EQ(run.Out.toStdString(), want) << c.page << " " << c.mode;
  }
  // The text's byte 0xE9 comes out as that one byte.
  EXPECT_NE(Run({"dump-page", "0", "text"}).Out.indexOf("C a f \xE9 [E]"), -1);
}

TEST_F(ExportDump, DumpWritesTheDumpFile) {
  const fs::path out = folder_ / "out.pad";
  const ExportRun run = Run({"dump", QString::fromStdString(out.string())});
  ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  std::ifstream in(out, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  EXPECT_EQ(bytes, DumpFileBytes(store_));
  EXPECT_EQ(bytes.size(), 9u + 2 * store_.CfgLabelCount + 4 * store_.CfgLength);
}

TEST_F(ExportDump, BadArgumentsFailWithOneLine) {
  const QStringList bad[] = {
      {"dump-page", "512", "hex"}, {"dump-page", "0", "ascii"}, {"dump-page", "-1", "hex"}};
  for (const QStringList& args : bad) {
    const ExportRun run = Run(args);
    EXPECT_EQ(run.ExitCode, 1) << args.join(' ').toStdString();
    EXPECT_TRUE(run.Out.isEmpty()) << args.join(' ').toStdString();
    EXPECT_EQ(run.Err.count('\n'), 1) << args.join(' ').toStdString();
  }
}

}  // namespace
}  // namespace kstv
