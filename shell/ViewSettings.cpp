// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ViewSettings.h"

#include <QGuiApplication>
#include <QSettings>
#include <algorithm>

namespace kstv {

std::optional<int> StoredScale(const QSettings& settings) {
  bool ok = false;
  const int percent = settings.value(ScaleKey).toInt(&ok);
  if (ok && std::ranges::find(Scales, percent) != std::end(Scales)) return percent;
  return std::nullopt;
}

Environment ScaleEnvironment(std::optional<int> percent,
                             const std::function<bool(const char* name)>& userSet) {
  if (!percent || userSet("QT_SCALE_FACTOR") || userSet("QT_SCREEN_SCALE_FACTORS")) return {};
  // The screen's own factor off, so that the chosen one is the whole ratio.
  Environment environment{{"QT_ENABLE_HIGHDPI_SCALING", "0"},
                          {"QT_SCALE_FACTOR", std::to_string(*percent / 100)}};
  // Without the screen's factor the screen's DPI would enlarge the text alone;
  // the windows are designed at 96 dots per inch.
  if (!userSet("QT_FONT_DPI")) environment.emplace_back("QT_FONT_DPI", "96");
  return environment;
}

void ApplyScaleAtStart(std::optional<int> percent) {
  // Whole factors only: a logical pixel is then a square of device pixels.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  const auto userSet = [](const char* name) { return qEnvironmentVariableIsSet(name); };
  for (const auto& [name, value] : ScaleEnvironment(percent, userSet))
    qputenv(name.c_str(), QByteArray::fromStdString(value));
}

}  // namespace kstv
