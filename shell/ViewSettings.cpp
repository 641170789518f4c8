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

std::vector<std::pair<std::string, std::string>> ScaleEnvironment(std::optional<int> percent,
                                                                  bool userFactors) {
  if (!percent || userFactors) return {};
  // The screen's own factor off, so that the chosen one is the whole ratio.
  return {{"QT_ENABLE_HIGHDPI_SCALING", "0"}, {"QT_SCALE_FACTOR", std::to_string(*percent / 100)}};
}

void ApplyScaleAtStart(std::optional<int> percent) {
  // Whole factors only: a logical pixel is then a square of device pixels.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  // The user's own factors, given for this run, win.
  const bool userFactors = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ||
                           qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS");
  for (const auto& [name, value] : ScaleEnvironment(percent, userFactors))
    qputenv(name.c_str(), QByteArray::fromStdString(value));
}

}  // namespace kstv
