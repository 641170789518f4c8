// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Icons made when a pixmap of them is first needed, not when they are asked
// for: reading an icon's image files loads the image format plugins, which
// costs a start about a tenth of its time, and most icons are never shown (a
// window icon where the desktop shows none, a menu bar's overflow button).
#include <QIcon>
#include <QStringList>
#include <functional>

class QStyle;

namespace kstv::platform {

// The icon make returns, made at the first question about it.
QIcon DeferredIcon(std::function<QIcon()> make);

// The icon QIcon::addFile would make of each of files, read on first use.
QIcon DeferredIcon(const QStringList& files);

// A style that draws and measures as base does (and owns it) and gives base's
// standard icons deferred.
QStyle* DeferringStandardIcons(QStyle* base);

// Makes the application's style (its current one) give its standard icons
// deferred; everything else it draws and measures as before. Call once the
// QApplication exists and before the first window is made.
void DeferStandardIcons();

}  // namespace kstv::platform
