// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One run of kestrova-export: the editor's start-up on a folder, offscreen and
// unshown, with the failures of handlers collected instead of shown, and the
// files its windows write held until the run has succeeded.
#include <QByteArray>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "game/FileRead.h"
#include "game/FileWrite.h"

namespace kstv {

class KSTV_Main;
struct Program;
struct StartupPaths;

namespace exporttool {

// A file the command writes; written only when the whole command succeeded.
struct OutputFile {
  std::filesystem::path Path;  // or "-", standard output
  QByteArray Bytes;
  FileTail Tail{};  // bytes of another file after Bytes (game/FileWrite.h)
};

// What a command produces: text for stdout and files.
struct Output {
  std::string Text;
  std::vector<OutputFile> Files;
  int Status = 0;  // the exit status once written (diff: 1 when the images differ)
};

class Session {
 public:
  // Start-up on folder, or on the files paths names with CurLevel = level
  // (0..2), as the editor's load handler does it.
  explicit Session(const std::filesystem::path& folder);
  explicit Session(const StartupPaths& paths, int level = 0);
  // The same on a program already started.
  explicit Session(std::unique_ptr<Program> program);
  ~Session();

  KSTV_Main& Main() { return *main_; }
  Program& Prog();
  const std::filesystem::path& Folder() const { return folder_; }
  // Raises the first failure a handler reported since the last check.
  void CheckFailure();

  // One more file the run read (the events): no output may replace it.
  void Protect(const InputFile& file) { extraInputs_.push_back(file); }
  // The start-up files and those protected.
  std::vector<InputFile> Inputs();
  // The files the windows wrote (the dump button), checked under the write
  // rule and held; a second write of one file replaces the first.
  const std::vector<OutputFile>& Held() const { return held_; }

 private:
  void Hold(const std::filesystem::path& file, std::span<const uint8_t> bytes);

  std::filesystem::path folder_;
  std::shared_ptr<std::string> failure_;
  std::unique_ptr<KSTV_Main> main_;
  std::vector<InputFile> extraInputs_;
  std::vector<OutputFile> held_;
};

// Writes the held files, every file of output and its text (to standard
// output) under the write rule: all checked and written under temporary names
// first, then renamed into place, the text last; a refusal or failure leaves
// every target as it was. Raises FileError.
Written WriteOutputFiles(Session& session, const Output& output);

}  // namespace exporttool
}  // namespace kstv
