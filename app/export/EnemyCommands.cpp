// SPDX-License-Identifier: GPL-3.0-or-later
// enemies S and map OUT.png: the Enemy Editor's list for a screen, and every
// screen of the level with its enemies in one row.
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <array>
#include <limits>

#include "app/export/ExportCommands.h"
#include "game/Program.h"
#include "platform/PictureBox.h"
#include "shell/KSTV_Main.h"
#include "views/LevelMapView.h"
#include "windows/EnemEd.h"

namespace kstv::exporttool {

namespace {

// Reads its answers from the Enemy Editor's window instead of working them out from the level, so
// that they match what the editor shows. ShowEnemyScreen sets the session's CurScreen and updates
// the window; EnemiesCommand then prints the list and the boxes, and MapCommand copies the picture
// of one screen after another. Both commands call CheckFailure between the update and the reading,
// and leave CurScreen on the last screen shown.
constexpr std::array<const char*, 5> EnemyBoxes{"CurEnemTB", "TypeTB", "XTB", "YTB", "ScrTB"};

std::string Text(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace

// The number is tested before CurScreen changes, so a refused one leaves the session on its old
// screen. LastScreen itself is allowed, and the second limit keeps the cast to int exact.
EnemEd& ShowEnemyScreen(Session& session, int64_t screen) {
  EnemEd& w = session.Main().EnemEdWnd();
  const int64_t last = LevelOf(session.Prog()).Value(LevelEntry::LastScreen);
  if (screen > last || screen > std::numeric_limits<int>::max())
    throw UsageError("screen " + std::to_string(screen) + " is outside the level's screens 0.." +
                     std::to_string(last));
  session.Prog().CurScreen = static_cast<int>(screen);
  session.Main().Update_Scrn();
  return w;
}

Output EnemiesCommand(Session& session, const Args& args) {
  EnemEd& w = ShowEnemyScreen(session, ParseNumber(args[0], "the screen number", MaxInt));
  session.CheckFailure();
  Output out;
  const auto* list = w.findChild<QListWidget*>("List1");
  for (int i = 0; i < list->count(); ++i) out.Text += Text(list->item(i)->text()) + "\n";
  std::string boxes;
  for (const char* name : EnemyBoxes) {
    if (!boxes.empty()) boxes += ' ';
    boxes += Text(w.findChild<QLineEdit*>(name)->text());
  }
  out.Text += boxes + "\n";
  return out;
}

Output MapCommand(Session& session, const Args& args) {
  const int screens = MapScreenCount(LevelOf(session.Prog()));
  QImage map(MapScreenSide * screens, MapScreenSide, QImage::Format_RGB888);
  // QImage reports a failed allocation by being null instead of raising, so it has to be asked
  // before painting.
  if (map.isNull())
    throw KstvError("no memory for a map of " + std::to_string(screens) + " screens");
  QPainter painter(&map);
  for (int s = 0; s < screens; ++s) {
    EnemEd& w = ShowEnemyScreen(session, s);
    session.CheckFailure();
    painter.drawImage(MapScreenSide * s, 0, PictureImage(w.ScreenPic()), 0, 0, MapScreenSide,
                      MapScreenSide);
  }
  // Painting must be finished before PngFile reads the image; the painter's destructor would run
  // only when the method returns.
  painter.end();
  Output out;
  out.Files.push_back(PngFile(map, args[0]));
  return out;
}

}  // namespace kstv::exporttool
