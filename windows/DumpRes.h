// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Resource Dump window: the config store's cells a page of 128 at a time,
// in hexadecimal or as text, printed on the blue window; Page Up / Page Down /
// Home / End turn the pages, and a button writes the dump file "tarvik.pad".
// The page and view live in Program (DumpPage, DumpMode) and outlast the window.
#include "platform/FixedWindow.h"

namespace kstv {

class WindowHost;
struct Program;

namespace platform {
class PrintedText;
}

class DumpRes : public platform::FixedWindow {
  Q_OBJECT

 public:
  // Creates the window, hidden, and runs its load handler (ShowDumpPage).
  DumpRes(Program& program, WindowHost& host);

  // The buttons' handlers: hexadecimal view, text view, write the dump file
  // through the main window (a FileError naming the file when it is refused or
  // cannot be written; the old file stays).
  void Hexdo_Click();
  void Ascdo_Click();
  void Dumpdo_Click();
  // Page Up (33), Page Down (34), Home (36), End (35) turn the page.
  void KeyDown(int keyCode) override;

  // What is printed on the window now: the 18 lines of the page.
  const platform::PrintedText& Printed() const { return *printed_; }

 private:
  void ShowDumpPage();

  Program& program_;
  WindowHost& host_;
  platform::PrintedText* printed_ = nullptr;
};

}  // namespace kstv
