// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File names between the system's bytes and the text Qt shows, both ways.
#include <QFile>
#include <QString>
#include <filesystem>

namespace kstv {

inline QString PathText(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

inline std::filesystem::path PathOf(const QString& text) {
  return QFile::encodeName(text).toStdString();
}

}  // namespace kstv
