// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/DumpRes.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <optional>

#include "config/ConfigDump.h"
#include "game/Program.h"
#include "platform/Fonts.h"
#include "platform/Guard.h"
#include "platform/PrintedText.h"
#include "windows/WindowHost.h"

namespace kstv {

namespace {

// Shows the configuration's resources one page at a time, as hex or as text, and writes the full
// dump to a file. The buttons and the paging keys change the page or mode held in Program and then
// call ShowDumpPage, which prints from that state. Since the window keeps neither itself, a new
// window starts at the page and mode last used.
constexpr QSize OuterSize(446, 346);
const QColor Background(0, 0, 255);
const QColor TextColour(0, 0, 0);  // the window's default text colour

// The paging keys, tested in this order: each gives the new page, or nothing
// where it does nothing on this page (not even print it again).
struct PageKey {
  int Code;
  // A plain function pointer is enough because the lambdas capture nothing, which also lets the
  // table be constexpr.
  std::optional<int> (*NewPage)(int page);
};
// Code 33 steps back and 34 steps on, both stopping at the ends; 36 and 35 jump to the first and
// last page and print again even when already there.
constexpr std::array<PageKey, 4> PageKeys{{
    {33, [](int page) { return page > 0 ? std::optional(page - 1) : std::nullopt; }},
    {34, [](int page) { return page < DumpLastPage ? std::optional(page + 1) : std::nullopt; }},
    {36, [](int) { return std::optional(0); }},
    {35, [](int) { return std::optional(DumpLastPage); }},
}};

QPushButton* Button(const char* name, const char* caption, QRect place, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(place);
  return button;
}

}  // namespace

DumpRes::DumpRes(Program& program, WindowHost& host)
    : FixedWindow("Resource Dump", OuterSize), program_(program), host_(host) {
  setObjectName("DumpRes");
  // A tool window: no task bar entry.
  setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool);
  setFont(platform::MsSansSerif(9.75, false));
  QPalette blue = Client()->palette();
  blue.setColor(QPalette::Window, Background);
  Client()->setPalette(blue);
  // Without this the child widget would not paint its blue Window colour.
  Client()->setAutoFillBackground(true);

  printed_ = new platform::PrintedText(Client());
  printed_->setObjectName("Printed");
  printed_->SetTextColour(TextColour);

  // The frame keeps the controls' own grey face.
  auto* frame1 = new QGroupBox(Client());
  frame1->setObjectName("Frame1");
  frame1->setGeometry(0, 296, 449, 57);
  QPalette face = frame1->palette();
  // As a child of the blue client area the frame would inherit its colour, so the application's
  // own is set again.
  face.setColor(QPalette::Window, QApplication::palette(frame1).color(QPalette::Window));
  frame1->setPalette(face);
  frame1->setAutoFillBackground(true);
  QPushButton* hexdo = Button("Hexdo", "Hex", QRect(8, 16, 65, 25), frame1);
  QPushButton* ascdo = Button("Ascdo", "String", QRect(80, 16, 65, 25), frame1);
  auto* label1 = new QLabel("[E] = String-End Flag", frame1);
  label1->setObjectName("Label1");
  label1->setGeometry(160, 16, 137, 17);
  QPushButton* dumpdo = Button("Dumpdo", "Dump to tarvik.pad", QRect(304, 16, 137, 25), frame1);

  // Each click handler runs through the host's guard, and the key handling is given the same one.
  const platform::Guard& guard = host.Guard();
  connect(hexdo, &QPushButton::clicked, this, guard.Wrap([this] { Hexdo_Click(); }));
  connect(ascdo, &QPushButton::clicked, this, guard.Wrap([this] { Ascdo_Click(); }));
  connect(dumpdo, &QPushButton::clicked, this, guard.Wrap([this] { Dumpdo_Click(); }));
  SetKeyPreview(true, &guard);

  FixSize();
  // The client area is measured only after FixSize, so the printed text fills its final size.
  printed_->setGeometry(Client()->rect());
  // Puts the text behind its siblings, so Frame1 and its buttons stay on top.
  printed_->lower();
  ShowDumpPage();
}

void DumpRes::ShowDumpPage() {
  // The lines are made before the old text is cleared, so a throw here leaves the previous page
  // standing.
  const std::vector<std::string> lines =
      DumpPageLines(program_.Cfg, program_.DumpPage, program_.DumpMode);
  printed_->Cls();
  // The explicit length keeps zero bytes from ending a line early, and Latin-1 turns each byte
  // into one character.
  for (const std::string& line : lines)
    printed_->Print(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
}

void DumpRes::Hexdo_Click() {
  program_.DumpMode = DumpModeHex;
  ShowDumpPage();
}

void DumpRes::Ascdo_Click() {
  program_.DumpMode = DumpModeText;
  ShowDumpPage();
}

void DumpRes::KeyDown(int keyCode) {
  for (const PageKey& key : PageKeys) {
    if (key.Code != keyCode) continue;
    if (const std::optional<int> page = key.NewPage(program_.DumpPage)) {
      // Stored before printing, because ShowDumpPage takes the page from the program.
      program_.DumpPage = *page;
      ShowDumpPage();
    }
  }
}

void DumpRes::Dumpdo_Click() {
  // Takes the configuration alone, so the file does not depend on the page or mode on show.
  host_.WriteUserFile(program_.Folder / DumpFileName, DumpFileBytes(program_.Cfg));
}

}  // namespace kstv
