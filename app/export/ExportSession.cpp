// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/ExportSession.h"

#include "config/Errors.h"
#include "game/FileWrite.h"
#include "game/Program.h"
#include "game/Startup.h"
#include "shell/KSTV_Main.h"

namespace kstv::exporttool {

namespace {

// Runs the main window for one session, catching what its handlers report and write, and passes
// the results on to be written together. The constructors end in the one taking a Program, which
// installs both callbacks, then loads and checks for a failure. Later handler failures stay in
// failure_ until CheckFailure is called, so callers check after each step. Spans made here only
// borrow their bytes, which must stay unchanged until WriteFiles returns.
std::span<const uint8_t> BytesOf(const QByteArray& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())};
}

}  // namespace

Session::Session(const std::filesystem::path& folder) : Session(StartProgram(folder)) {}

Session::Session(const StartupPaths& paths, int level) : Session(StartProgram(paths, level)) {}

Session::Session(std::unique_ptr<Program> program)
    : folder_(program->Folder), failure_(std::make_shared<std::string>()) {
  // folder_ was copied in the initializer list because program is given away here. The callback
  // shares ownership of the failure string, so it does not depend on the Session's lifetime.
  main_ = std::make_unique<KSTV_Main>(std::move(program),
                                      [failure = failure_](const std::string& message) {
                                        // Only the first message is kept until CheckFailure clears
                                        // it; an empty one would count as no failure.
                                        if (failure->empty()) *failure = message;
                                      });
  // Set before Load, so that a write during loading is held too.
  main_->SetFileWriter([this](const std::filesystem::path& file, std::span<const uint8_t> bytes) {
    CheckWriteTarget(file, Inputs());  // a refusal fails the event that wrote
    Hold(file, bytes);
  });
  main_->Load();
  CheckFailure();
}

Session::~Session() = default;

Program& Session::Prog() { return main_->Prog(); }

void Session::CheckFailure() {
  if (failure_->empty()) return;
  // Copied and cleared before the throw, so the next check does not raise the same failure again.
  const std::string message = *failure_;
  failure_->clear();
  throw KstvError(message);
}

std::vector<InputFile> Session::Inputs() {
  std::vector<InputFile> inputs = Prog().InputFiles;
  inputs.insert(inputs.end(), extraInputs_.begin(), extraInputs_.end());
  return inputs;
}

void Session::Hold(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  const QByteArray copy(reinterpret_cast<const char*>(bytes.data()),
                        static_cast<qsizetype>(bytes.size()));
  // A replaced file keeps its place in the order.
  for (OutputFile& held : held_)
    if (held.Path == file) {
      held.Bytes = copy;
      return;
    }
  held_.push_back({file, copy});
}

Written WriteOutputFiles(Session& session, const Output& output) {
  std::vector<FileToWrite> files;
  for (const OutputFile& file : session.Held())
    files.push_back({file.Path, BytesOf(file.Bytes), file.Tail});
  for (const OutputFile& file : output.Files)
    files.push_back({file.Path, BytesOf(file.Bytes), file.Tail});
  // The text is an output like the files: never written into an input
  // ("listing >> kestrova.dat"), and only once the files are in place.
  if (!output.Text.empty())
    files.push_back({std::string(StandardOutputName),
                     {reinterpret_cast<const uint8_t*>(output.Text.data()), output.Text.size()}});
  return WriteFiles(files, session.Inputs());
}

}  // namespace kstv::exporttool
