// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <unistd.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "config/ConfigDump.h"
#include "config/Errors.h"
#include "platform/PrintedText.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScratchFolder.h"
#include "tests/ui/BareProgram.h"
#include "tests/uisupport/TestEditor.h"
#include "windows/DumpRes.h"

namespace kstv {
namespace {

namespace fs = std::filesystem;
using test::BareMain;
using test::BareProgram;
using test::FileBytes;

// The window's print as byte strings. toLatin1 makes one byte of one character, so character 255
// and an embedded NUL reach the tests as such. Index 0 is the heading and the 16 rows of 8 cells
// start at index 2, 18 lines in all.
std::vector<std::string> PrintedLines(const DumpRes& window) {
  std::vector<std::string> lines;
  for (const QString& line : window.Printed().Lines())
    lines.push_back(line.toLatin1().toStdString());
  return lines;
}

// A key-down as the user gives it: to the focused control, or the window.
void PressKey(DumpRes& window, Qt::Key key) {
  QWidget* target = QApplication::focusWidget();
  if (!target || target->window() != &window) target = &window;
  QTest::keyClick(target, key);
}

void Click(DumpRes& window, const char* button) {
  auto* b = window.findChild<QPushButton*>(button);
  // ASSERT in a helper returns from the helper alone: with the button missing the failure is
  // recorded, nothing is clicked and the calling test runs on.
  ASSERT_TRUE(b) << button;
  QTest::mouseClick(b, Qt::LeftButton);
}

// The dump window opened by the main window's button, on a store whose page 0
// starts with the cells of the example line and whose last line holds a text.
struct DumpFixture {
  explicit DumpFixture(const fs::path& folder = {}) : bare(BareProgram(folder)) {
    ConfigStore& cfg = bare.Main.Prog().Cfg;
    // Opening the window prints at once, so the store is filled first and Command1_Click comes
    // last. These eight cells are addresses 0 to 7, the row $0.
    const int32_t first[] = {1, 0, 63, 16, 0, 0, 0, -1};
    std::copy(std::begin(first), std::end(first), cfg.CfgData.begin());
    // Cells FFF8 to FFFF, the last row of the last page, with the edge cases of the String view:
    // 255 is printed as [E], -1 as character FF, and 0x1234 and 300 leave no trace, so eight cells
    // give six items.
    const int32_t text[] = {72, 105, 255, 0x1234, -1, 300, 'x', 'y'};
    std::copy(std::begin(text), std::end(text), cfg.CfgData.begin() + 0xFFF8);
    bare.Main.Command1_Click();
  }
  DumpRes& Window() { return bare.Main.DumpResWnd(); }
  BareMain bare;
};

TEST(DumpRes, LayoutOfTheBlueWindow) {
  DumpFixture f;
  DumpRes& w = f.Window();
  EXPECT_EQ(w.windowTitle(), "Resource Dump");
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::Tool));
  EXPECT_EQ(w.Client()->palette().color(QPalette::Window), QColor(0, 0, 255));
  auto* frame = w.findChild<QGroupBox*>("Frame1");
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->geometry(), QRect(0, 296, 449, 57));
  EXPECT_NE(frame->palette().color(QPalette::Window), QColor(0, 0, 255))
      << "the frame keeps its face";
  struct Control {
    const char* name;
    QString caption;
    QRect place;
  };
  const Control controls[] = {{"Hexdo", "Hex", {8, 16, 65, 25}},
                              {"Ascdo", "String", {80, 16, 65, 25}},
                              {"Label1", "[E] = String-End Flag", {160, 16, 137, 17}},
                              {"Dumpdo", "Dump to tarvik.pad", {304, 16, 137, 25}}};
  for (const Control& c : controls) {
    auto* widget = frame->findChild<QWidget*>(c.name);
    ASSERT_TRUE(widget) << c.name;
    EXPECT_EQ(widget->geometry(), c.place) << c.name;
    const auto* button = qobject_cast<QPushButton*>(widget);
    const auto* label = qobject_cast<QLabel*>(widget);
    EXPECT_EQ(button ? button->text() : label->text(), c.caption) << c.name;
  }
}

// A page is 16 rows of 8 cells, 80 hex in all, so page 1FF starts at 1FF * 80 = FF80 and its last
// row at FF80 + 15 * 8 = FFF8, whose eighth cell is FFFF.
TEST(DumpRes, FirstAndLastPageInBothViews) {
  DumpFixture f;
  DumpRes& w = f.Window();
  std::vector<std::string> lines = PrintedLines(w);
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[0], "Page:0");
  EXPECT_EQ(lines[2], "$0: $1 $0 $3F $10 $0 $0 $0 $FFFFFFFF   /");

  Click(w, "Ascdo");
  lines = PrintedLines(w);
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[0], "Page:0");  // the view changes, the page stays
  // The NUL is appended as a char, because a string literal would end at it when made a
  // std::string. Cell 63 is the question mark itself, and -1 shows as FF.
  EXPECT_EQ(lines[2], std::string("$0: \x01 ") + '\0' + " ? \x10 " + '\0' + " " + '\0' + " " +
                          '\0' + " \xFF   /");

  PressKey(w, Qt::Key_End);
  lines = PrintedLines(w);
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[0], "Page:1FF");
  EXPECT_EQ(lines[2].substr(0, 7), "$FF80: ");
  EXPECT_EQ(lines[17], "$FFF8: H i [E] \xFF x y   /");

  Click(w, "Hexdo");
  lines = PrintedLines(w);
  EXPECT_EQ(lines[0], "Page:1FF");
  EXPECT_EQ(lines[17], "$FFF8: $48 $69 $FF $1234 $FFFFFFFF $12C $78 $79   /");
  EXPECT_TRUE(f.bare.Failures.empty());
}

TEST(DumpRes, PagingKeysStopAtBothEndsAndHomeAndEndPrintAgain) {
  DumpFixture f;
  DumpRes& w = f.Window();
  Program& program = f.bare.Main.Prog();
  // The store changes behind the window's back: only a new print shows it.
  auto changeCell = [&](int addr) { program.Cfg.CfgData[addr] = 0xAB; };
  struct Step {
    Qt::Key key;
    int changed;
    const char* heading;
    const char* line;
    const char* what;
  };
  // The changed cells add up, so the order of the steps matters. Page Down on the last page comes
  // after FF81 was changed, but the line still has $0 there; End then prints again and shows FF80,
  // FF81 and FF82 as $AB. The space closing a prefix keeps $1 from matching $10.
  const Step steps[] = {
      {Qt::Key_PageUp, 0, "Page:0", "$0: $1 ", "Page Up on page 0 does not print again"},
      {Qt::Key_Home, 1, "Page:0", "$0: $AB $AB ", "Home on page 0 prints again"},
      {Qt::Key_PageDown, 0x80, "Page:1", "$80: $AB ", "Page Down turns to page 1"},
      {Qt::Key_PageUp, 2, "Page:0", "$0: $AB $AB $AB ", "Page Up turns back to page 0"},
      {Qt::Key_End, 0xFF80, "Page:1FF", "$FF80: $AB ", "End turns to the last page"},
      {Qt::Key_PageDown, 0xFF81, "Page:1FF", "$FF80: $AB $0 ",
       "Page Down on the last page does not print again"},
      {Qt::Key_End, 0xFF82, "Page:1FF", "$FF80: $AB $AB $AB ", "End on the last page prints again"},
      {Qt::Key_A, 0xFF83, "Page:1FF", "$FF80: $AB $AB $AB $0 ", "other keys do nothing"},
  };
  for (const Step& s : steps) {
    // The cell is changed before the key, so an $AB in it afterwards proves a new print, and the
    // old value proves there was none.
    changeCell(s.changed);
    PressKey(w, s.key);
    const std::vector<std::string> lines = PrintedLines(w);
    ASSERT_EQ(lines.size(), 18u) << s.what;
    EXPECT_EQ(lines[0], s.heading) << s.what;
    EXPECT_EQ(lines[2].substr(0, std::string(s.line).size()), s.line) << s.what;
  }
}

// Page and view are held in the Program, not in the window, so they survive the close.
// Command1_Click then prints page 1 in the String view: its first cell is 1 * 80 hex, and the 'Q'
// put there while the window was closed shows that the store is read again.
TEST(DumpRes, PageAndViewOutlastTheWindowAndEveryLoadPrints) {
  DumpFixture f;
  PressKey(f.Window(), Qt::Key_PageDown);
  Click(f.Window(), "Ascdo");
  f.Window().close();
  Program& program = f.bare.Main.Prog();
  EXPECT_EQ(program.DumpPage, 1);
  EXPECT_EQ(program.DumpMode, DumpModeText);
  program.Cfg.CfgData[0x80] = 'Q';
  f.bare.Main.Command1_Click();
  const std::vector<std::string> lines = PrintedLines(f.Window());
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[0], "Page:1");
  EXPECT_EQ(lines[2].substr(0, 7), "$80: Q ");
}

TEST(DumpRes, DumpFileHasTheFormatsLengthAndIsTheSameWhenDumpedTwice) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const fs::path folder = dir.path().toStdString();
  const fs::path file = folder / DumpFileName;
  {  // an older, longer dump is replaced, not overwritten in part
    // Far longer than the new dump of 9 + 2 * 17 + 4 * 1000 = 4043 bytes, so a tail of old bytes
    // would show in the size. The block closes the stream, and so writes the file out, before the
    // dump.
    std::ofstream old(file, std::ios::binary);
    old << std::string(100000, 'x');
  }
  DumpFixture f(folder);
  ConfigStore& cfg = f.bare.Main.Prog().Cfg;
  cfg.CfgLabelCount = 17;
  cfg.CfgLength = 1000;
  Click(f.Window(), "Dumpdo");
  const std::vector<uint8_t> first = FileBytes(file);
  EXPECT_EQ(first.size(), 9u + 2 * 17 + 4 * 1000);
  EXPECT_EQ(first, DumpFileBytes(cfg));
  Click(f.Window(), "Dumpdo");
  EXPECT_EQ(FileBytes(file), first);
  EXPECT_TRUE(f.bare.Failures.empty());
  // Nothing but the dump is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST(DumpRes, ADumpThatCannotBeWrittenIsReportedOnceAndTheWindowGoesOn) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const fs::path root = dir.path().toStdString();
  // Unwritable even for root: a "folder" that is a regular file, and a folder
  // where "tarvik.pad" is a directory.
  const fs::path notAFolder = root / "plain";
  std::ofstream(notAFolder) << "keep";
  const fs::path blocked = root / "blocked";
  // A directory with something in it cannot be taken away by a plain remove either, so the name
  // stays blocked; the folder inside also shows afterwards that nothing was deleted.
  fs::create_directories(blocked / DumpFileName / "inside");
  struct Case {
    fs::path folder;
    const char* what;
  };
  const Case cases[] = {{notAFolder, "the folder is a file"},
                        {blocked, "tarvik.pad is a directory"}};
  for (const Case& c : cases) {
    DumpFixture f(c.folder);
    Click(f.Window(), "Dumpdo");
    ASSERT_EQ(f.bare.Failures.size(), 1u) << c.what;
    EXPECT_NE(f.bare.Failures[0].find(DumpFileName), std::string::npos)
        << c.what << ": " << f.bare.Failures[0];
    // The program goes on: the next key still turns the page.
    PressKey(f.Window(), Qt::Key_PageDown);
    EXPECT_EQ(PrintedLines(f.Window())[0], "Page:1") << c.what;
    EXPECT_EQ(f.bare.Failures.size(), 1u) << c.what;
  }
  EXPECT_EQ(FileBytes(notAFolder), std::vector<uint8_t>({'k', 'e', 'e', 'p'}));
  EXPECT_TRUE(fs::is_directory(blocked / DumpFileName / "inside"));
  EXPECT_EQ(std::distance(fs::directory_iterator(blocked), fs::directory_iterator()), 1);
}

TEST(DumpRes, AWriteThatFailsHalfwayLeavesThePreviousDumpIntact) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const fs::path folder = dir.path().toStdString();
  const std::vector<uint8_t> previous(3000, 'p');
  std::ofstream(folder / DumpFileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(previous.data()), 3000);
  DumpFixture f(folder);
  f.bare.Main.Prog().Cfg.CfgLength = 1000;  // a dump of 4009 bytes
  {
    // The limit lies below the 4009 bytes, so the write cannot be completed. It lives for this
    // block alone and is gone before the failure is checked and the files are read back.
    const test::FileSizeLimit diskFull(1024);
    Click(f.Window(), "Dumpdo");
  }

  ASSERT_EQ(f.bare.Failures.size(), 1u);
  EXPECT_NE(f.bare.Failures[0].find(DumpFileName), std::string::npos) << f.bare.Failures[0];
  EXPECT_EQ(FileBytes(folder / DumpFileName), previous);
  // No half-written temporary is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST(DumpRes, DumpdoRaisesAFileErrorWhenCalledDirectly) {
  QTemporaryDir dir;
  const fs::path notAFolder = fs::path(dir.path().toStdString()) / "plain";
  std::ofstream(notAFolder) << "x";
  DumpFixture f(notAFolder);
  // Called without the button, the method lets its FileError out; the clicks in the tests above
  // end in Failures instead, so the error is caught outside the method.
  EXPECT_THROW(f.Window().Dumpdo_Click(), FileError);
}

// The installed demo's folder is not the user's to write into: the dump asks
// where it goes (from the home folder), and a cancel writes nothing. A
// writable folder is written without a question.
TEST(DumpRes, ADumpBesideAConfigInAFolderThatRefusesWritesAsksWhereItGoes) {
  const test::DemoFolder demo;
  const test::ScratchFolder elsewhere;
  test::FileEditor editor(demo.Image(), elsewhere / "recovery", demo.Folder.Path());
  ASSERT_TRUE(editor.Main->OpenWindow("DumpRes"));
  const auto dump = [&] {
    editor.Main->ExistingWindow("DumpRes")->findChild<QPushButton*>("Dumpdo")->click();
  };
  dump();
  EXPECT_TRUE(editor.Script->Asked.empty());
  EXPECT_TRUE(fs::is_regular_file(demo.Folder / DumpFileName));
  // Removed, so that a tarvik.pad found here at the end could only come from the two dumps below.
  fs::remove(demo.Folder / DumpFileName);

  const test::ReadOnlyFolder readOnly(demo.Folder.Path());
  // A user whom permissions do not bind, such as root, can still write here; the case of a
  // refusing folder cannot be made then, so the rest is skipped.
  if (::access(demo.Folder.Path().c_str(), W_OK) == 0) GTEST_SKIP() << "the folder stays writable";
  const std::string asked =
      "file: " + std::to_string(static_cast<int>(UserDialogs::FileKind::Dump)) + " " +
      (fs::path(std::getenv("HOME")) / DumpFileName).string();
  // One answer for each dump, in order: nullopt is the cancel, then a path in another folder. The
  // cancel must not be remembered: the second dump asks the same question again.
  editor.Script->Files = {std::nullopt, elsewhere / "mine.pad"};
  dump();  // cancelled
  dump();
  EXPECT_EQ(editor.Script->Asked, (std::vector<std::string>{asked, asked}));
  EXPECT_EQ(FileBytes(elsewhere / "mine.pad"), DumpFileBytes(editor.Prog().Cfg));
  EXPECT_FALSE(fs::exists(demo.Folder / DumpFileName));
  // A cancel is no failure. front() is evaluated just when the check fails, and then the list has
  // an entry.
  EXPECT_TRUE(editor.Failures.empty()) << editor.Failures.front();
}

}  // namespace
}  // namespace kstv
