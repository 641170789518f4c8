// SPDX-License-Identifier: GPL-3.0-or-later
// dump-page P MODE and dump OUT: the Resource Dump's page and file.
#include <QByteArray>
#include <array>

#include "app/export/ExportCommands.h"
#include "config/ConfigDump.h"
#include "config/ShownText.h"
#include "game/Program.h"
#include "platform/PrintedText.h"
#include "shell/KSTV_Main.h"
#include "windows/DumpRes.h"

namespace kstv::exporttool {

namespace {

constexpr std::array<std::pair<std::string_view, int>, 2> Modes{{
    {"hex", DumpModeHex},
    {"text", DumpModeText},
}};

int ModeOf(const std::string& text) {
  for (const auto& [name, mode] : Modes)
    if (name == text) return mode;
  throw UsageError("the dump view " + Quoted(text) + " is neither hex nor text");
}

}  // namespace

Output DumpPageCommand(Session& session, const Args& args) {
  const int64_t page = ParseNumber(args[0], "the dump page", DumpLastPage);
  const int mode = ModeOf(args[1]);
  Program& program = session.Prog();
  program.DumpPage = static_cast<int>(page);
  program.DumpMode = mode;
  // The window prints the page when it loads; one left open by events is
  // closed first, as the user would, so that it loads again.
  if (platform::FixedWindow* open = session.Main().ExistingWindow("DumpRes")) open->close();
  const DumpRes& window = session.Main().DumpResWnd();
  Output out;
  for (const QString& line : window.Printed().Lines()) {
    const QByteArray bytes = line.toLatin1();
    out.Text.append(bytes.constData(), static_cast<size_t>(bytes.size())).append("\n");
  }
  return out;
}

Output DumpCommand(Session& session, const Args& args) {
  const std::vector<uint8_t> bytes = DumpFileBytes(session.Prog().Cfg);
  Output out;
  out.Files.push_back({args[0], QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                           static_cast<qsizetype>(bytes.size()))});
  return out;
}

}  // namespace kstv::exporttool
