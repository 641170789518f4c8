// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's questions answered from a script the test writes, and
// every question and notice recorded: no box is ever shown.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/UserDialogs.h"

namespace kstv::test {

struct DialogScript {
  std::deque<UserDialogs::Unsaved> Unsaved;                // answers, in order; none left: Cancel
  std::deque<bool> WriteOver;                              // none left: no
  std::deque<std::optional<std::filesystem::path>> Files;  // none left: cancelled
  std::deque<bool> Replace;                                // none left: yes, as the file
                                                           // dialog's own question was
  std::deque<UserDialogs::Changed> Changed;                // none left: Cancel
  std::deque<UserDialogs::Conflicts> Conflicts;            // none left: Cancel
  // The restore offer's answer, for the test to give (empty: no offer open).
  std::function<void(bool restore)> Restore;
  // "unsaved: TEXT", "write over: IMAGE BACKUP", "replace: TEXT", "changed: IMAGE
  // BACKUP", "conflicts: TEXT", "restore: TEXT", "tell: TEXT", "file: KIND
  // SUGGESTED", in the order asked.
  std::vector<std::string> Asked;
};

class ScriptedDialogs : public UserDialogs {
 public:
  explicit ScriptedDialogs(std::shared_ptr<DialogScript> script) : script_(std::move(script)) {}

  Unsaved AskUnsaved(QWidget&, const QString& image, const QString& leaving) override;
  bool AskWriteOver(QWidget&, const QString& image, const QString& backup) override;
  bool AskReplace(QWidget&, const QString& text) override;
  Changed AskChanged(QWidget&, const QString& image, const QString& backup) override;
  Conflicts AskConflicts(QWidget&, const QString& text) override;
  void OfferRestore(QWidget&, const QString& text, std::function<void(bool)> answer) override;
  void Tell(QWidget&, const QString& text) override;
  std::optional<std::filesystem::path> AskFile(QWidget&, FileKind kind,
                                               const std::filesystem::path& suggested) override;

 private:
  std::shared_ptr<DialogScript> script_;
};

}  // namespace kstv::test
