// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/uisupport/ScriptedDialogs.h"

namespace kstv::test {

namespace {

// Takes the oldest answer off the queue, or gives otherwise when none is left, so a question the
// test did not foresee still gets a reply instead of blocking. The answer is moved out before
// pop_front destroys its place.
template <class T>
T Next(std::deque<T>& answers, T otherwise) {
  if (answers.empty()) return otherwise;
  T answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

}  // namespace

// The question is recorded before an answer is looked for, so Asked shows it even when the script
// has run out. The other questions work the same way.
UserDialogs::Unsaved ScriptedDialogs::AskUnsaved(QWidget&, const QString& image,
                                                 const QString& leaving) {
  script_->Asked.push_back("unsaved: " + image.toStdString() + " " + leaving.toStdString());
  return Next(script_->Unsaved, Unsaved::Cancel);
}

bool ScriptedDialogs::AskWriteOver(QWidget&, const QString& image, const QString& backup) {
  script_->Asked.push_back("write over: " + image.toStdString() + " " + backup.toStdString());
  return Next(script_->WriteOver, false);
}

bool ScriptedDialogs::AskReplace(QWidget&, const QString& text) {
  script_->Asked.push_back("replace: " + text.toStdString());
  // The one question whose fallback is to go ahead.
  return Next(script_->Replace, true);
}

UserDialogs::Changed ScriptedDialogs::AskChanged(QWidget&, const QString& image,
                                                 const QString& backup) {
  script_->Asked.push_back("changed: " + image.toStdString() + " " + backup.toStdString());
  return Next(script_->Changed, Changed::Cancel);
}

UserDialogs::Conflicts ScriptedDialogs::AskConflicts(QWidget&, const QString& text) {
  script_->Asked.push_back("conflicts: " + text.toStdString());
  return Next(script_->Conflicts, Conflicts::Cancel);
}

// Returns at once without an answer: the callback is kept for the test to call later. A second
// offer replaces the first one's callback.
void ScriptedDialogs::OfferRestore(QWidget&, const QString& text,
                                   std::function<void(bool)> answer) {
  script_->Asked.push_back("restore: " + text.toStdString());
  script_->Restore = std::move(answer);
}

void ScriptedDialogs::Tell(QWidget&, const QString& text) {
  script_->Asked.push_back("tell: " + text.toStdString());
}

std::optional<std::filesystem::path> ScriptedDialogs::AskFile(
    QWidget&, FileKind kind, const std::filesystem::path& suggested) {
  // The kind is written as its enum's number. A queued nullopt cancels just as an empty queue
  // does, which lets a test cancel one request and answer the next.
  script_->Asked.push_back("file: " + std::to_string(static_cast<int>(kind)) + " " +
                           suggested.string());
  return Next(script_->Files, std::optional<std::filesystem::path>());
}

}  // namespace kstv::test
