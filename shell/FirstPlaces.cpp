// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/FirstPlaces.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <optional>
#include <tuple>
#include <utility>

namespace kstv {

namespace {

// The main window's caption and menu bar, in pixels from its frame's top.
constexpr int MainTopHeight = 50;

// Which side of main r lies on: right 0, left 1, below 2, above 3.
int SideOf(const QRect& r, const QRect& main) {
  if (r.left() > main.right()) return 0;
  if (r.right() < main.left()) return 1;
  if (r.top() > main.bottom()) return 2;
  return 3;
}

// The gap between r and main along both axes, in pixels.
int DistanceTo(const QRect& r, const QRect& main) {
  const int dx = std::max({0, r.left() - main.right(), main.left() - r.right()});
  const int dy = std::max({0, r.top() - main.bottom(), main.top() - r.bottom()});
  return dx + dy;
}

int64_t Overlap(const QRect& r, const std::vector<QRect>& taken) {
  int64_t area = 0;
  for (const QRect& t : taken) {
    const QRect over = r.intersected(t);
    if (!over.isEmpty()) area += int64_t{over.width()} * over.height();
  }
  return area;
}

// The corners worth trying for a window of size: against each taken frame's
// sides (a gap away) and the area's edges, on both axes.
std::vector<QPoint> Corners(QSize size, const std::vector<QRect>& taken, const QRect& avail) {
  std::vector<int> xs{avail.left(), avail.right() + 1 - size.width()};
  std::vector<int> ys{avail.top(), avail.bottom() + 1 - size.height()};
  for (const QRect& t : taken) {
    xs.insert(xs.end(), {t.right() + 1 + FirstPlaceGap, t.left() - FirstPlaceGap - size.width(),
                         t.left(), t.right() + 1 - size.width()});
    ys.insert(ys.end(), {t.bottom() + 1 + FirstPlaceGap, t.top() - FirstPlaceGap - size.height(),
                         t.top(), t.bottom() + 1 - size.height()});
  }
  std::vector<QPoint> corners;
  for (int x : xs)
    for (int y : ys) corners.emplace_back(x, y);
  return corners;
}

QPoint PlaceOne(const QRect& main, QSize size, const std::vector<QRect>& taken,
                const QRect& avail) {
  // side, distance, then in line with it (tops beside it, left edges below
  // or above), top, left
  using Rank = std::tuple<int, int, int, int, int>;
  std::optional<std::pair<Rank, QPoint>> best;
  for (const QPoint& corner : Corners(size, taken, avail)) {
    const QRect r(corner, size);
    if (!avail.contains(r)) continue;
    const QRect spaced = r.adjusted(-FirstPlaceGap, -FirstPlaceGap, FirstPlaceGap, FirstPlaceGap);
    if (std::any_of(taken.begin(), taken.end(),
                    [&](const QRect& t) { return spaced.intersects(t); }))
      continue;
    const int side = SideOf(r, main);
    const int inLine = side < 2 ? std::abs(r.top() - main.top()) : std::abs(r.left() - main.left());
    const Rank rank{side, DistanceTo(r, main), inLine, r.top(), r.left()};
    if (!best || rank < best->first) best.emplace(rank, corner);
  }
  if (best) return best->second;
  // No free spot: inside the area where it covers least, the main window
  // counting more than the others and its caption and menu bar most, so that
  // they stay within reach.
  const QRect mainTop(main.topLeft(), QSize(main.width(), std::min(main.height(), MainTopHeight)));
  std::vector<QRect> around = taken;
  around.push_back(mainTop);
  QPoint least = avail.topLeft();
  int64_t covered = std::numeric_limits<int64_t>::max();
  for (const QPoint& corner : Corners(size, around, avail)) {
    const QRect r(corner, size);
    if (!avail.contains(r)) continue;
    const int64_t area = Overlap(r, taken) + 3 * Overlap(r, {main}) + 100 * Overlap(r, {mainTop});
    if (area < covered) covered = area, least = corner;
  }
  return least;
}

}  // namespace

std::vector<QPoint> FirstPlaces(const QRect& main, const std::vector<QSize>& sizes,
                                const QRect& avail, const std::vector<QRect>& shown) {
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Largest first; equal areas in the order given.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return int64_t{sizes[a].width()} * sizes[a].height() >
           int64_t{sizes[b].width()} * sizes[b].height();
  });
  std::vector<QRect> taken{main};
  taken.insert(taken.end(), shown.begin(), shown.end());
  std::vector<QPoint> places(sizes.size());
  for (size_t i : order) {
    places[i] = PlaceOne(main, sizes[i], taken, avail);
    taken.emplace_back(places[i], sizes[i]);
  }
  return places;
}

}  // namespace kstv
