// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings the "View" menu keeps, and the scale applied at start-up, which
// Qt takes only before the application object exists.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QSettings;

namespace kstv {

// The settings' keys.
inline constexpr const char* OverlaysKey = "view/overlays";
inline constexpr const char* ScaleKey = "view/scale";

// The scales offered, in per cent.
inline constexpr int Scales[] = {100, 200, 300};

// The scale settings holds, when it is one of Scales.
std::optional<int> StoredScale(const QSettings& settings);

// Before the application exists: a stored scale becomes the whole device
// pixel ratio of every window (the screen's own factor then plays no part);
// without one, the screen's own factor, rounded to a whole number. Factors
// the user gives the run (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS) win over
// the stored scale.
void ApplyScaleAtStart(std::optional<int> percent);

// The environment variables that do that, given which of them the user set:
// none without a stored scale or when the user gave factors of their own.
using Environment = std::vector<std::pair<std::string, std::string>>;
Environment ScaleEnvironment(std::optional<int> percent,
                             const std::function<bool(const char* name)>& userSet);

}  // namespace kstv
