#include "app/export/ExportSession.h"

#include <QFile>
#include <QSaveFile>

#include "config/Errors.h"
#include "game/Program.h"
#include "game/Startup.h"
#include "shell/KSTV_Main.h"

namespace kstv::exporttool {

Session::Session(const std::filesystem::path& folder)
    : folder_(folder), failure_(std::make_shared<std::string>()) {
  main_ = std::make_unique<KSTV_Main>(StartProgram(folder),
                                      [failure = failure_](const std::string& message) {
                                        if (failure->empty()) *failure = message;
                                      });
  main_->Load();
  CheckFailure();
}

Session::~Session() = default;

Program& Session::Prog() { return main_->Prog(); }

void Session::CheckFailure() {
  if (failure_->empty()) return;
  const std::string message = *failure_;
  failure_->clear();
  throw KstvError(message);
}

void WriteOutputFiles(const Output& output) {
  std::vector<std::unique_ptr<QSaveFile>> pending;
  for (const OutputFile& file : output.Files) {
    const QString name = QString::fromStdString(file.Path.string());
    auto save = std::make_unique<QSaveFile>(name);
    // Qt 6.4 commits a file whose buffered bytes could not all be written (a
    // full disk): the flush is checked before anything is committed.
    if (!save->open(QIODevice::WriteOnly) || save->write(file.Bytes) != file.Bytes.size() ||
        !save->flush())
      throw FileError(file.Path.string(),
                      "cannot be written: " + save->errorString().toStdString());
    pending.push_back(std::move(save));
  }
  for (auto& save : pending)
    if (!save->commit())
      throw FileError(save->fileName().toStdString(),
                      "cannot be written: " + save->errorString().toStdString());
}

}  // namespace kstv::exporttool
