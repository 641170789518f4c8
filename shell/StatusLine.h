// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's status bar: the last thing the editor did ("Saved
// my-game.nes", "Wrote tarvik.pad to …", "Applied hack.bps") on the left, and
// the opened image's file name on the right, its full path in the tooltip.
#include <QString>
#include <filesystem>

class QLabel;
class QStatusBar;

namespace kstv {

class StatusLine {
 public:
  // Its two fields ("LastAction", "ImageField") on bar.
  explicit StatusLine(QStatusBar& bar);

  // What was just done, in a few words; it stays until the next action.
  void Said(const QString& action);
  // The image now open (empty: none, the field is cleared).
  void ShowImage(const std::filesystem::path& image, const QString& name);

  QString LastAction() const;

 private:
  QLabel* action_;
  QLabel* image_;
};

}  // namespace kstv
