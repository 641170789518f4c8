#pragma once
// The Resource Dump window.
#include "platform/FixedWindow.h"

namespace kstv {

class KSTV_Main;
struct Program;

class DumpRes : public platform::FixedWindow {
  Q_OBJECT

 public:
  // Creates the window, hidden, and runs its load handler.
  DumpRes(Program& program, KSTV_Main& main);


 private:
  Program& program_;
  KSTV_Main& main_;
};

}  // namespace kstv
