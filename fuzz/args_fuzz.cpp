// SPDX-License-Identifier: GPL-3.0-or-later
// The command line, its numbers and the events' numbers, and the write rule,
// on arbitrary words. The input is words separated by NUL bytes:
//   - all of them are a command line: parsed (a command, or what --help or
//     --version print), or a UsageError;
//   - each is a command line number (checked against a plain reading of its
//     digits) and an events number of every range (within it when accepted);
//   - the last one, byte by byte, picks the parts of a path in a folder of
//     input files, links to them, a FIFO, a device link, a folder and a loop;
//     writing there either succeeds with the bytes in place or is a FileError,
//     and every input file, link and special file stays as it was, with no
//     temporary file left.
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/export/CommandLine.h"
#include "app/export/ExportCommands.h"
#include "app/export/Numbers.h"
#include "config/Errors.h"
#include "game/FileRead.h"
#include "game/FileWrite.h"

namespace {

namespace fs = std::filesystem;
namespace ex = kstv::exporttool;

void Require(bool condition) {
  if (!condition) std::abort();
}

std::vector<std::string> Words(std::string_view input) {
  std::vector<std::string> words;
  size_t start = 0;
  for (size_t at; (at = input.find('\0', start)) != std::string_view::npos; start = at + 1)
    words.emplace_back(input.substr(start, at - start));
  words.emplace_back(input.substr(start));
  return words;
}

// A plain reading of a command line number: decimal, or hexadecimal after
// 0x; nothing else. False when it is not one or exceeds max.
bool PlainNumber(std::string_view text, int64_t max, int64_t& value) {
  int base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return false;
  value = 0;
  for (const char c : text) {
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : 99;
    if (digit >= base) return false;
    value = value * base + digit;
    if (value > max) return false;
  }
  return true;
}

void CheckCommandNumber(const std::string& word) {
  for (const int64_t max : {int64_t{0}, int64_t{511}, ex::MaxTicks, ex::MaxInt}) {
    int64_t expected = 0;
    const bool plain = PlainNumber(word, max, expected);
    try {
      const int64_t value = ex::ParseNumber(word, "n", max);
      Require(plain && value == expected);
    } catch (const ex::UsageError& e) {
      Require(!plain && e.what()[0] == 'n');
    }
  }
}

constexpr std::array<int, 3> Some{1, 2, 4};
constexpr std::array<ex::NumberRange, 4> Ranges{{{"a", false, -32768, 32767, {}},
                                                 {"b", true, 0, 1000000, {}},
                                                 {"c", true, -2147483648.0, 2147483647, {}},
                                                 {"d", true, 1, 4, Some}}};

void CheckEventNumber(const std::string& word) {
  for (const ex::NumberRange& range : Ranges) {
    try {
      const double v = ex::ParseEventNumber(word, range, "here: ");
      Require(v >= range.Min && v <= range.Max && (!range.Whole || v == static_cast<int64_t>(v)));
      Require(range.Only.empty() ||
              std::find(range.Only.begin(), range.Only.end(), v) != range.Only.end());
    } catch (const ex::UsageError& e) {
      Require(std::string_view(e.what()).rfind("here: ", 0) == 0);
    }
  }
}

// The folder of the write rule's cases, made anew for every input.
struct Sandbox {
  fs::path Root;
  std::vector<kstv::InputFile> Inputs;

  static constexpr std::array<const char*, 3> InputNames{"velbrand.nes", "dravin31.pal",
                                                         "kestrova.dat"};
  static constexpr std::array<const char*, 18> Parts{"velbrand.nes",
                                                     "dravin31.pal",
                                                     "kestrova.dat",
                                                     "sym.nes",
                                                     "hard.dat",
                                                     "fifo",
                                                     "null",
                                                     "dir",
                                                     "dangling",
                                                     "loop",
                                                     "old",
                                                     "sub",
                                                     "up.nes",
                                                     "..",
                                                     ".",
                                                     "out",
                                                     "",
                                                     "x"};

  void Make() {
    std::error_code ec;
    fs::remove_all(Root, ec);
    fs::create_directories(Root / "dir");
    fs::create_directories(Root / "sub");
    Inputs.clear();
    for (const char* name : InputNames) {
      std::ofstream(Root / name) << name;
      Inputs.push_back(
          {kstv::ReadInputFile(Root / name, {64, true, "a file"}).Identity, name, Root / name});
    }
    std::ofstream(Root / "old") << "old";
    fs::create_symlink("velbrand.nes", Root / "sym.nes");
    fs::create_symlink("../velbrand.nes", Root / "sub" / "up.nes");
    fs::create_hard_link(Root / "kestrova.dat", Root / "hard.dat");
    fs::create_symlink("/dev/null", Root / "null");
    fs::create_symlink("nowhere", Root / "dangling");
    fs::create_symlink("loop", Root / "loop");
    Require(::mkfifo((Root / "fifo").c_str(), 0644) == 0);
  }

  // A path inside Root from the bytes of word; ".." never climbs out.
  fs::path PathOf(std::string_view word) const {
    fs::path path = Root;
    int depth = 0;
    for (size_t k = 0; k < std::min<size_t>(word.size(), 6); ++k) {
      std::string part = Parts[static_cast<unsigned char>(word[k]) % Parts.size()];
      if (part == ".." && depth == 0) part = ".";
      depth += part == ".." ? -1 : part == "." || part.empty() ? 0 : 1;
      path /= part;
    }
    return path;
  }

  void CheckUntouched() const {
    for (const kstv::InputFile& input : Inputs) {
      std::ifstream in(input.Path);
      Require(std::string(std::istreambuf_iterator<char>(in), {}) == input.Role);
      Require(kstv::ReadInputFile(input.Path, {64, true, "a file"}).Identity == input.Identity);
    }
    Require(fs::is_fifo(fs::symlink_status(Root / "fifo")));
    Require(fs::is_symlink(fs::symlink_status(Root / "null")));
    Require(fs::is_directory(fs::symlink_status(Root / "dir")));
    for (const fs::path& folder : {Root, Root / "dir", Root / "sub"})
      for (const auto& entry : fs::directory_iterator(folder))
        Require(entry.path().filename().string().rfind(".kestrova-", 0) != 0);
  }
};

Sandbox& TheSandbox() {
  static Sandbox* sandbox = [] {
    auto* s = new Sandbox;
    const fs::path shm = "/dev/shm";
    s->Root = (fs::is_directory(shm) ? shm : fs::temp_directory_path()) /
              ("kestrova-args-fuzz-" + std::to_string(::getpid()));
    std::atexit([] { fs::remove_all(TheSandbox().Root); });
    return s;
  }();
  return *sandbox;
}

void CheckWrite(const std::string& word) {
  Sandbox& box = TheSandbox();
  box.Make();
  const fs::path target = box.PathOf(word);
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(word.data()), word.size());
  bool written = false;
  try {
    kstv::WriteFile(target, bytes, box.Inputs);
    written = true;
  } catch (const kstv::FileError& e) {
    Require(e.what()[0] == '"');
  }
  box.CheckUntouched();
  if (written) {
    Require(fs::is_regular_file(fs::symlink_status(target)));
    std::ifstream in(target, std::ios::binary);
    Require(std::string(std::istreambuf_iterator<char>(in), {}) == word);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> words =
      Words(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    const ex::CommandLine line = ex::ParseCommandLine(words);
    Require(line.Ticks >= 0 && line.Ticks <= ex::MaxTicks);
    if (line.Told) {
      Require(!line.Told->empty() && line.Cmd == nullptr);  // --help or --version
    } else {
      Require(line.Cmd != nullptr);
      Require(line.CommandArgs.size() == static_cast<size_t>(line.Cmd->ArgCount));
    }
  } catch (const ex::UsageError& e) {
    Require(e.what()[0] != '\0');
  }
  for (const std::string& word : words) {
    CheckCommandNumber(word);
    CheckEventNumber(word);
  }
  CheckWrite(words.back());
  return 0;
}
