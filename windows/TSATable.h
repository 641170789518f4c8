#pragma once
// The TSA Table window.
#include "platform/FixedWindow.h"

namespace kstv {

class KSTV_Main;
struct Program;

class TSATable : public platform::FixedWindow {
  Q_OBJECT

 public:
  // Creates the window, hidden, and runs its load handler.
  TSATable(Program& program, KSTV_Main& main);

  // Redraws every picture from the game image and copies it to the screen.
  void Update();

 private:
  Program& program_;
  KSTV_Main& main_;
};

}  // namespace kstv
