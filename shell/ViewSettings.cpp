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

void ApplyScaleAtStart(std::optional<int> percent) {
  // Whole factors only: a logical pixel is then a square of device pixels.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  if (!percent || qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) return;
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qputenv("QT_SCALE_FACTOR", QByteArray::number(*percent / 100));
}

}  // namespace kstv
