// SPDX-License-Identifier: GPL-3.0-or-later
// Commands that read the state a session's events left: show, controls, image, ips.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include "app/export/ExportCommands.h"
#include "config/ShownText.h"
#include "game/GameImage.h"
#include "game/IpsPatch.h"
#include "game/Program.h"
#include "platform/PictureBox.h"
#include "shell/KSTV_Main.h"

namespace kstv::exporttool {

namespace {

// Reports what a session holds: one picture of a window, the values of its controls, the edited
// image, or an IPS patch of the edits. ShowCommand and ControlsCommand look only at windows that
// already exist, so asking for another is a UsageError. ImageCommand and IpsCommand take their
// bytes from the Program instead. Each result goes back in an Output, as a file or as text.
platform::FixedWindow& ExistingWindow(Session& session, const std::string& name) {
  platform::FixedWindow* window = session.Main().ExistingWindow(name);
  if (!window) throw UsageError("window " + Excerpt(name) + " does not exist");
  return *window;
}

// Gives one byte per character, not UTF-8: é becomes the single byte E9. Characters beyond Latin-1
// are lost.
std::string Latin1(const QString& text) { return text.toLatin1().toStdString(); }

// The lines one control contributes to `controls`, none for other kinds.
void DescribeControl(QWidget& control, std::string& out) {
  const std::string name = control.objectName().toStdString();
  // The object name is the key of each line, so a control without one has nothing to be listed
  // under.
  if (name.empty()) return;
  if (auto* box = qobject_cast<QLineEdit*>(&control)) {
    out += name + ": " + Latin1(box->text()) + "\n";
  } else if (auto* label = qobject_cast<QLabel*>(&control)) {
    out += name + ": " + Latin1(label->text()) + "\n";
  } else if (auto* scroll = qobject_cast<QScrollBar*>(&control)) {
    out += name + ".value: " + std::to_string(scroll->value()) + "\n";
  } else if (auto* list = qobject_cast<QListWidget*>(&control)) {
    // currentRow is -1 when the list has no current row. With the second of two entries current,
    // the lines are name.selected: 1, name[0] and name[1].
    out += name + ".selected: " + std::to_string(list->currentRow()) + "\n";
    for (int i = 0; i < list->count(); ++i)
      out += name + "[" + std::to_string(i) + "]: " + Latin1(list->item(i)->text()) + "\n";
  }
}

// Copies the bytes, so an Output does not depend on the image or on a local patch staying alive.
QByteArray BytesOf(std::span<const uint8_t> bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
}

}  // namespace

Output ShowCommand(Session& session, const Args& args) {
  const std::string& target = args[0];
  const size_t dot = target.find('.');
  // Refuses "W", ".P" and "W." alike. Only the first dot splits the target: "W.a.b" asks window W
  // for the picture "a.b".
  if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
    throw UsageError("show needs WINDOW.PICTURE, not " + Quoted(target));
  platform::FixedWindow& window = ExistingWindow(session, target.substr(0, dot));
  // The search goes through all descendants by object name and type, so a control of another kind
  // with that name counts as no picture.
  auto* picture =
      window.findChild<platform::PictureBox*>(QString::fromStdString(target.substr(dot + 1)));
  if (!picture)
    throw UsageError(Excerpt(target.substr(0, dot)) + " has no picture " +
                     Excerpt(target.substr(dot + 1)));
  Output out;
  out.Files.push_back(PngFile(PictureImage(*picture), args[1]));
  return out;
}

Output ControlsCommand(Session& session, const Args& args) {
  platform::FixedWindow& window = ExistingWindow(session, args[0]);
  Output out;
  // A pop-up of the window (the tooltip of a refused value) is no control of it.
  for (QWidget* control : window.findChildren<QWidget*>())
    if (!control->isWindow()) DescribeControl(*control, out.Text);
  return out;
}

Output ImageCommand(Session& session, const Args& args) {
  const Program& p = session.Prog();
  // What the editor does not hold of the image file follows unchanged.
  Output out;
  out.Files.push_back({args[0], BytesOf(p.RomImage.Bytes()), TailOf(p.Image)});
  return out;
}

Output IpsCommand(Session& session, const Args& args) {
  const Program& p = session.Prog();
  // Both states of the image are needed here: the bytes as read are the base, and the edited ones
  // are what the patch leads to.
  const std::vector<uint8_t> patch = IpsPatch(p.RomImageAsRead.Bytes(), p.RomImage.Bytes());
  Output out;
  out.Files.push_back({args[0], BytesOf(patch)});
  return out;
}

}  // namespace kstv::exporttool
