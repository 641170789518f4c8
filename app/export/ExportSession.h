#pragma once
// One run of kestrova-export: the editor's start-up on a folder, offscreen and
// unshown, with the failures of handlers collected instead of shown.
#include <QByteArray>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kstv {

class KSTV_Main;
struct Program;

namespace exporttool {

// A file the command writes; written only when the whole command succeeded.
struct OutputFile {
  std::filesystem::path Path;
  QByteArray Bytes;
};

// What a command produces: text for stdout and files.
struct Output {
  std::string Text;
  std::vector<OutputFile> Files;
};

class Session {
 public:
  // Start-up on folder, as the editor's load handler does it.
  explicit Session(const std::filesystem::path& folder);
  ~Session();

  KSTV_Main& Main() { return *main_; }
  Program& Prog();
  const std::filesystem::path& Folder() const { return folder_; }
  // Raises the first failure a handler reported since the last check.
  void CheckFailure();

 private:
  std::filesystem::path folder_;
  std::shared_ptr<std::string> failure_;
  std::unique_ptr<KSTV_Main> main_;
};

// Writes every file of output under a temporary name, then renames them all;
// on a failure nothing is left behind. Raises FileError.
void WriteOutputFiles(const Output& output);

}  // namespace exporttool
}  // namespace kstv
