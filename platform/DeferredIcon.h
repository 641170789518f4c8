#pragma once
// An icon made of image files that are read when a pixmap of it is first
// needed, not when it is made: a window icon's eight sizes cost a start about
// a tenth of its time, and only a desktop that shows window icons reads them.
#include <QIcon>
#include <QStringList>

namespace kstv::platform {

// The icon QIcon::addFile would make of each of files, read on first use.
QIcon DeferredIcon(const QStringList& files);

}  // namespace kstv::platform
