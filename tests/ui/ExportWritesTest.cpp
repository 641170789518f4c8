// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs of kestrova-export against what can happen around a write: a
// signal while it writes, the temporaries of a program that was killed, a
// rename that fails halfway through a run of two files, a sparse image, a
// text appended into an input, an events file of millions of lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "config/ConfigDump.h"
#include "game/FileRead.h"
#include "game/GameImage.h"
#include "tests/support/Sanitized.h"
#include "tests/support/ScratchFolder.h"
#include "tests/ui/ExportFixture.h"

extern char** environ;

namespace kstv {
namespace {

namespace fs = std::filesystem;
using test::ExportFolder;
using test::FileText;
using test::TemporaryFiles;

using test::Sanitized;  // the programs run are built as this test is

// A process of ours started with argv, its standard output to out (appended
// to when append), its standard error to err.
class Process {
 public:
  Process(const std::vector<std::string>& argv, const fs::path& out, bool append,
          const fs::path& err) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | (append ? O_APPEND : O_TRUNC), 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    if (posix_spawnp(&pid_, args[0], &files, nullptr, args.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
  }
  ~Process() {
    if (pid_ > 0 && !waited_) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
  }
  pid_t Pid() const { return pid_; }
  // The wait status; the process's peak resident memory in kB to peakKb.
  int Wait(long* peakKb = nullptr) {
    int status = 0;
    rusage usage{};
    ::wait4(pid_, &status, 0, &usage);
    waited_ = true;
    if (peakKb) *peakKb = usage.ru_maxrss;
    return status;
  }

 private:
  pid_t pid_ = -1;
  bool waited_ = false;
};

std::vector<std::string> Export(const ExportFolder& folder, std::vector<std::string> args) {
  args.insert(args.begin(), {KSTV_BIN_DIR "/kestrova-export", "--dir", folder.Path().string()});
  return args;
}

void WriteScript(const fs::path& file, const std::string& events) {
  std::ofstream(file, std::ios::binary) << events;
}

TEST(ExportWrites, ATextAppendedIntoAnInputIsRefusedAndTheInputUnchanged) {
  const ExportFolder folder;
  WriteScript(folder.File("events.txt"), "open EnemEd\n");
  struct Case {
    std::vector<std::string> args;
    const char* into;
    const char* says;
  };
  const Case cases[] = {
      {{"listing"}, "kestrova.dat", "is the config file itself"},
      {{"enemies", "0"}, "velbrand.nes", "is the game image file itself"},
      {{"--events", "EVENTS", "controls", "EnemEd"}, "events.txt", "is the events file itself"},
      {{"--help"}, "dravin31.pal", "is the palette file itself"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    for (std::string& a : args)
      if (a == "EVENTS") a = folder.File("events.txt").string();
    const fs::path into = folder.File(c.into);
    const std::string before = FileText(into);
    Process run(Export(folder, args), into, true, folder.File("err.txt"));
    const int status = run.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.into << ": " << status;
    const std::string err = FileText(folder.File("err.txt"));
    EXPECT_NE(err.find("\"standard output\": " + std::string(c.says)), std::string::npos) << err;
    EXPECT_EQ(FileText(into), before) << c.into;
  }
}

TEST(ExportWrites, ASecondRenameThatFailsLeavesBothTargetsAsTheyWere) {
  if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  const ExportFolder folder;
  WriteScript(folder.File("events.txt"), "open DumpRes\nclick DumpRes.Dumpdo\n");
  test::WriteText(folder.File(DumpFileName), "old dump");
  test::WriteText(folder.File("out.nes"), "old image");
  // The dump is renamed into place first; the image's rename fails.
  std::vector<std::string> args = Export(
      folder, {"--events", folder.File("events.txt").string(), "image", folder.File("out.nes")});
  args.insert(args.begin(), {"strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=renameat", "-e",
                             "inject=renameat:error=EIO:when=2"});
  // The leak checker cannot run under a tracer.
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  args.insert(args.begin(), {"env", "ASAN_OPTIONS=" + std::string(sanitizer ? sanitizer : "") +
                                        ":detect_leaks=0"});
  Process run(args, folder.File("out.txt"), false, folder.File("err.txt"));
  const int status = run.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  const std::string err = FileText(folder.File("err.txt"));
  EXPECT_NE(err.find("out.nes\": cannot be written: Input/output error; no file of the run was "
                     "changed"),
            std::string::npos)
      << err;
  EXPECT_EQ(FileText(folder.File(DumpFileName)), "old dump");
  EXPECT_EQ(FileText(folder.File("out.nes")), "old image");
  EXPECT_EQ(TemporaryFiles(folder.Path()), std::vector<std::string>{});
}

// A demo folder whose image has a tail of 64 MB of data past the bytes the
// editor holds.
ExportFolder FolderWithALongImage() {
  ExportFolder folder;
  std::ofstream image(folder.File("velbrand.nes"), std::ios::binary | std::ios::app);
  std::string block(1024 * 1024, 0);
  for (int mb = 0; mb < 64; ++mb) {
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 7 + mb);
    image.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
  return folder;
}

TEST(ExportWrites, ASignalDuringAWriteEndsTheRunAndLeavesNoTemporary) {
  const ExportFolder folder = FolderWithALongImage();
  const fs::path out = folder.File("out.nes");
  const auto whole = fs::file_size(folder.File("velbrand.nes"));
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    for (int run = 0; run < 3; ++run) {
      fs::remove(out);
      Process write(Export(folder, {"image", out.string()}), folder.File("out.txt"), false,
                    folder.File("err.txt"));
      // Sent as soon as the write's temporary is there.
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (TemporaryFiles(folder.Path()).empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      ASSERT_FALSE(TemporaryFiles(folder.Path()).empty()) << "no write was seen";
      ::kill(write.Pid(), signal);
      const int status = write.Wait();
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
      EXPECT_EQ(TemporaryFiles(folder.Path()), std::vector<std::string>{});
      // The target: as it was (none), or, when the signal came as it was
      // renamed, complete.
      if (fs::exists(out)) {
        EXPECT_EQ(fs::file_size(out), whole);
      }
    }
  }
}

TEST(ExportWrites, AStaleTemporaryOfAProgramThatEndedGoesAtTheNextWriteIntoItsFolder) {
  const ExportFolder folder;
  const fs::path into = folder.File("into");
  fs::create_directory(into);
  // A process that has ended (and was waited for), and one that runs.
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  Process running({"sleep", "60"}, "/dev/null", false, "/dev/null");
  const auto name = [](pid_t pid, const char* n) {
    return ".kestrova-" + std::to_string(pid) + "-" + n;
  };
  struct Case {
    std::string name;
    bool stays;
    void (*make)(const fs::path& file);
  };
  const auto file = [](const fs::path& f) { test::WriteText(f, "half written"); };
  const Case cases[] = {
      {name(ended, "1"), false, file},
      {name(running.Pid(), "2"), true, file},
      {name(ended, "3"), true, [](const fs::path& f) { fs::create_directory(f); }},
      {name(ended, "4"), true, [](const fs::path& f) { fs::create_symlink("elsewhere", f); }},
      {".kestrova-" + std::to_string(ended) + "x", true, file},  // not of the pattern
  };
  for (const Case& c : cases) c.make(into / c.name);
  if (::geteuid() == 0) {  // another user's: not ours to remove
    file(into / name(ended, "5"));
    ASSERT_EQ(::chown((into / name(ended, "5")).c_str(), 65534, 65534), 0);
  }
  Process dump(Export(folder, {"dump", (into / "out.pad").string()}), "/dev/null", false,
               "/dev/null");
  ASSERT_EQ(dump.Wait(), 0);
  for (const Case& c : cases)
    EXPECT_EQ(fs::exists(fs::symlink_status(into / c.name)), c.stays) << c.name;
  if (::geteuid() == 0) {
    EXPECT_TRUE(fs::exists(into / name(ended, "5")));
  }
  // At start, beside the inputs too.
  file(folder.File(name(ended, "6")));
  Process listing(Export(folder, {"listing"}), "/dev/null", false, "/dev/null");
  ASSERT_EQ(listing.Wait(), 0);
  EXPECT_FALSE(fs::exists(folder.File(name(ended, "6"))));
}

TEST(ExportWrites, TheImageOfASparseImageIsAsSparse) {
  const ExportFolder folder;
  constexpr uintmax_t Length = uintmax_t{100} << 30;  // 100 GB, holes past the held bytes
  fs::resize_file(folder.File("velbrand.nes"), Length);
  const fs::path out = folder.File("out.nes");
  Process image(Export(folder, {"image", out.string()}), "/dev/null", false, "/dev/null");
  ASSERT_EQ(image.Wait(), 0);
  struct stat st {};
  ASSERT_EQ(::stat(out.c_str(), &st), 0);
  EXPECT_EQ(static_cast<uintmax_t>(st.st_size), Length);
  EXPECT_LT(st.st_blocks * 512, 1024 * 1024);
  std::ifstream a(out, std::ios::binary), b(folder.File("velbrand.nes"), std::ios::binary);
  std::string head(GameImage::Size + 4096, 0), original(head.size(), 0);
  a.read(head.data(), static_cast<std::streamsize>(head.size()));
  b.read(original.data(), static_cast<std::streamsize>(original.size()));
  EXPECT_EQ(head, original);
}

TEST(ExportWrites, AnEventsFileOfMillionsOfLinesRunsInTheMemoryOfAShortOne) {
  const ExportFolder folder;
  const fs::path events = folder.File("events.txt");
  {
    std::ofstream script(events, std::ios::binary);
    const std::string undo = "undo\n";
    for (size_t bytes = 0; bytes + undo.size() <= MaxTextFileBytes; bytes += undo.size())
      script << undo;
  }
  // The export's own peak, as GNU time reports it of its child: a child
  // spawned from this process would count this process's memory too (the
  // kernel keeps the larger of the peaks before and after its exec).
  if (!fs::exists("/usr/bin/time")) GTEST_SKIP() << "GNU time is not installed";
  const auto peakKb = [&](const fs::path& script) {
    std::vector<std::string> argv = Export(folder, {"--events", script.string(), "listing"});
    argv.insert(argv.begin(),
                {"/usr/bin/time", "-f", "%M", "-o", folder.File("peak.txt").string()});
    Process run(argv, "/dev/null", false, folder.File("err.txt"));
    EXPECT_EQ(run.Wait(), 0) << FileText(folder.File("err.txt"));
    return std::stol(FileText(folder.File("peak.txt")));
  };
  WriteScript(folder.File("short.txt"), "undo\n");
  const long shortRun = peakKb(folder.File("short.txt"));
  const long longRun = peakKb(events);
  if (Sanitized) return;  // its quarantine holds freed memory back: no bound to compare
  EXPECT_LT(longRun, 64 * 1024);
  EXPECT_LT(longRun - shortRun, 8 * 1024) << shortRun << " kB for one line";
}

}  // namespace
}  // namespace kstv
