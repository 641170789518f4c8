// SPDX-License-Identifier: GPL-3.0-or-later
// kestrova-icon [--check] DIR: writes the application icon into DIR, a hicolor
// theme folder (DIR/16x16/apps/ID.png ... DIR/scalable/apps/ID.svg), or with
// --check compares the files there with what it would write.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "tools/icon/IconArt.h"

namespace {

using namespace kstv::icon;

// The one size argument fills both %2 marks, so 48 gives 48x48. Write and Check both build their
// paths here and so look at the same files.
QString PngPath(const QString& dir, int size) {
  return QString("%1/%2x%2/apps/%3.png").arg(dir).arg(size).arg(AppId);
}

QString SvgPath(const QString& dir) { return QString("%1/scalable/apps/%2.svg").arg(dir, AppId); }

// The result is fixed at false so that callers can report and give up in one return statement.
bool Fail(const QString& message) {
  std::fprintf(stderr, "kestrova-icon: %s\n", qPrintable(message));
  return false;
}

// Stops at the first failure; icons written before it stay on disk.
bool Write(const QString& dir) {
  for (int size : IconSizes) {
    const QString path = PngPath(dir, size);
    // mkpath also succeeds when the folder already exists, so repeated runs work.
    QDir().mkpath(QFileInfo(path).path());
    if (!IconAt(size).save(path, "PNG")) return Fail("cannot write \"" + path + "\"");
  }
  const QString svg = SvgPath(dir);
  QDir().mkpath(QFileInfo(svg).path());
  QFile file(svg);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(IconSvg().toUtf8()) < 0)
    return Fail("cannot write \"" + svg + "\"");
  return true;
}

// Pixels, not bytes: another zlib may pack the same picture differently.
bool Check(const QString& dir) {
  for (int size : IconSizes) {
    const QString path = PngPath(dir, size);
    const QImage stored(path);
    if (stored.isNull()) return Fail("\"" + path + "\" is missing or not a PNG");
    // QImage equality takes the pixel format into account, and a PNG may load in another one than
    // IconAt's ARGB32, hence the conversion.
    if (stored.convertToFormat(QImage::Format_ARGB32) != IconAt(size))
      return Fail("\"" + path + "\" differs from the drawn icon: run scripts/make-icons.sh");
  }
  QFile svg(SvgPath(dir));
  // The SVG is compared as exact text, so even changed line endings count as a difference.
  if (!svg.open(QIODevice::ReadOnly) || QString::fromUtf8(svg.readAll()) != IconSvg())
    return Fail("\"" + SvgPath(dir) + "\" differs from the drawn icon: run scripts/make-icons.sh");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments().mid(1);
  const bool check = !args.isEmpty() && args.first() == "--check";
  // A lone --check has size 1 where 2 is needed, so it ends in the usage message instead of being
  // taken for DIR.
  if (args.size() != (check ? 2 : 1)) {
    std::fprintf(stderr, "usage: kestrova-icon [--check] DIR\n");
    return 2;
  }
  return (check ? Check(args.last()) : Write(args.last())) ? 0 : 1;
}
