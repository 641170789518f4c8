// SPDX-License-Identifier: GPL-3.0-or-later
// view NAME OUT.png: what one picture shows after its window's Update.
#include <QImage>
#include <QScrollBar>
#include <array>

#include "app/export/ExportCommands.h"
#include "config/ShownText.h"
#include "game/Program.h"
#include "platform/PictureBox.h"
#include "shell/KSTV_Main.h"
#include "windows/EnemEd.h"
#include "windows/PalChart.h"
#include "windows/SbdEditor.h"
#include "windows/TSATable.h"
#include "windows/TileTable.h"

namespace kstv::exporttool {

namespace {

// Brings a view's window into the state the view shows; number is the view's
// argument (L or S) where it takes one.
using Prepare = platform::FixedWindow& (*)(Session& session, int64_t number);

// One row of the table that ViewCommand searches: the name typed, whether a number must follow it,
// the function that readies the window, and the object name of the picture then looked up in it.
// Rows may share a Run and differ only in Picture.
struct View {
  std::string_view Name;
  bool TakesNumber;
  std::string_view Picture;
  Prepare Run;
  // CropWidth alone turns the crop on, so a row that sets it must set CropHeight too; a height of
  // 0 would give an empty image.
  int CropWidth = 0, CropHeight = 0;  // 0: the picture's whole inside
};

platform::FixedWindow& TileTableView(Session& s, int64_t) {
  TileTable& w = s.Main().TileTableWnd();
  w.Update();
  return w;
}

// Serves both tsa rows, since one Update readies the window and the row's Picture decides which
// part is taken.
platform::FixedWindow& TsaView(Session& s, int64_t) {
  TSATable& w = s.Main().TSATableWnd();
  w.Update();
  return w;
}

// Moves no scroll bar, unlike the two other views of this window.
platform::FixedWindow& SbdObjectsView(Session& s, int64_t) {
  SBDSpecial& w = s.Main().SBDSpecialWnd();
  w.Update();
  return w;
}

platform::FixedWindow& SbdScreenView(Session& s, int64_t layout) {
  SBDSpecial& w = s.Main().SBDSpecialWnd();
  w.Update();
  auto* scroll = w.findChild<QScrollBar*>("ScrnScroll");
  if (!scroll) throw KstvError("SBDSpecial has no scroll bar ScrnScroll");
  // Read after Update, so the limits are those it leaves. Without this check setValue would
  // quietly clamp: layout 9 on a bar of 0..7 would show layout 7.
  if (layout < scroll->minimum() || layout > scroll->maximum())
    throw UsageError("layout " + std::to_string(layout) + " is outside the scroll bar's range " +
                     std::to_string(scroll->minimum()) + ".." + std::to_string(scroll->maximum()));
  scroll->setValue(static_cast<int>(layout));
  return w;
}

platform::FixedWindow& SbdStructuresView(Session& s, int64_t page) {
  SBDSpecial& w = s.Main().SBDSpecialWnd();
  w.Update();
  auto* scroll = w.findChild<QScrollBar*>("VScroll1");
  if (!scroll) throw KstvError("SBDSpecial has no scroll bar VScroll1");
  // Refused rather than clamped, so that the picture is never of another page than the one asked
  // for.
  if (page < scroll->minimum() || page > scroll->maximum())
    throw UsageError("page " + std::to_string(page) + " is outside the scroll bar's range " +
                     std::to_string(scroll->minimum()) + ".." + std::to_string(scroll->maximum()));
  scroll->setValue(static_cast<int>(page));
  return w;
}

// Leaves the number to ShowEnemyScreen; nothing here checks it against the screens there are.
platform::FixedWindow& EnemyView(Session& s, int64_t screen) { return ShowEnemyScreen(s, screen); }

// Calls no Update itself and takes the window as PalChartWnd returns it.
platform::FixedWindow& PalChartView(Session& s, int64_t) { return s.Main().PalChartWnd(); }

// The first row with the exact name wins, so names must be unique. A further row needs the size
// raised with it, or the table does not compile.
const std::array<View, 10> Views{{
    {"tile-table", false, "pic1", &TileTableView},
    {"tsa-blocks", false, "tsapic", &TsaView},
    {"tsa-palettes", false, "PalPic", &TsaView},
    {"sbd-screen", true, "ScreenPic", &SbdScreenView},
    {"sbd-objects", false, "ObjPic", &SbdObjectsView},
    {"sbd-structures", true, "ObjBrowsePic", &SbdStructuresView},
    {"enemy-screen", true, "ScreenPic", &EnemyView},
    {"enemy-tiles", true, "TilePic", &EnemyView},
    {"enemy-palettes", true, "PalPic", &EnemyView},
    {"palette-chart", false, "PalChartPic", &PalChartView, 128, 128},
}};

}  // namespace

Output ViewCommand(Session& session, const Args& args) {
  const std::string& argument = args[0];
  const size_t colon = argument.find(':');
  // Without a colon, colon is npos and substr takes the whole argument.
  const std::string name = argument.substr(0, colon);
  for (const View& view : Views) {
    if (view.Name != name) continue;
    // Refuses both mismatches: "sbd-screen" lacks its number and "tile-table:0" has one too many.
    // "sbd-screen:" passes here, but ParseNumber then refuses the empty text.
    if (view.TakesNumber != (colon != std::string::npos))
      throw UsageError(
          "view " + Quoted(name) +
          (view.TakesNumber ? " needs a number, as in " + name + ":0" : " takes no number"));
    const int64_t number =
        view.TakesNumber ? ParseNumber(argument.substr(colon + 1), "the view's number", MaxInt) : 0;
    platform::FixedWindow& window = view.Run(session, number);
    // Asked before the picture is taken, so that a failure during Run ends the command instead of
    // yielding an image.
    session.CheckFailure();
    auto* picture = window.findChild<platform::PictureBox*>(QString::fromLatin1(view.Picture));
    // A KstvError, not a UsageError, because the picture's name comes from the table and not from
    // the user.
    if (!picture) throw KstvError("the window has no picture " + std::string(view.Picture));
    QImage image = PictureImage(*picture);
    if (view.CropWidth) image = image.copy(0, 0, view.CropWidth, view.CropHeight);
    Output out;
    out.Files.push_back(PngFile(image, args[1]));
    return out;
  }
  // Reached only when no row has the name, as a matching row returns or throws.
  throw UsageError("unknown view " + Quoted(name));
}

}  // namespace kstv::exporttool
