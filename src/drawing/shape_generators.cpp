/*
 * Samples lines, ellipses, arcs and regular polygons into point lists in canvas coordinates. It
 * also counts ahead how many points a line or an ellipse will give, so callers can turn oversized
 * shapes away through ShapeSizeRefusal before building them. LineFill and LineFillCount share
 * PlanLineFill, so the count comes from the same walk that makes the points. Ellipses, arcs and
 * polygons are sampled over angles and then thinned to the spacing by Thin. Differences are taken
 * in 64 bits, so clicks far apart do not overflow 32-bit arithmetic.
 */
#include "drawing/shape_generators.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/truncate.hpp"

namespace ravix {
namespace {

constexpr double kHalfPi = 1.5707963;
constexpr double kPi = 3.1415926;
constexpr double kThreeHalvesPi = 4.7123889;
constexpr double kPolygonPi = 3.1416;
constexpr double kFullTurn = 6.2832;
constexpr double kAngleStep = 0.001;

LaserPoint At(std::int64_t x, std::int64_t y) {
  LaserPoint p;
  p.x = static_cast<std::int32_t>(x);
  p.y = static_cast<std::int32_t>(y);
  return p;
}

LaserPoint AtTruncated(double x, double y) {
  return At(TruncateToInt(x), TruncateToInt(y));
}

double Distance(double dx, double dy) {
  return std::sqrt(dx * dx + dy * dy);
}

// Values from `from` + step toward `to`, `to` excluded.
template <typename Emit>
void StepBetween(std::int64_t from, std::int64_t to, std::int64_t step, Emit emit) {
  // The direction follows the sign of to - from, and step must be positive. For example, from 10
  // to 0 with step 3 emits 7, 4, 1. When from equals to, the second loop starts below to and emits
  // nothing.
  if (to > from) {
    for (std::int64_t v = from + step; v < to; v += step)
      emit(v);
  } else {
    for (std::int64_t v = from - step; v > to; v -= step)
      emit(v);
  }
}

// Truncation of a value first rounded to single precision.
std::int32_t TruncateSingle(double value) {
  // The value passes through float before it is truncated, so slanted coordinates follow single
  // precision like the r and t they are computed from.
  return TruncateToInt(static_cast<float>(value));
}

// Keeps the first point and every point at least `spacing` from the last one kept.
void Thin(DrawingObject& points, std::int32_t spacing) {
  // Compacts in place, with kept as the index of the last kept point, and compares squared
  // distances. For example, spacing 3 over x = 0, 1, 2, 3, 5, 6 keeps 0, 3 and 6. The last sample
  // can be dropped, so callers that need a closed shape close it afterwards.
  if (points.empty())
    return;
  // The limit is computed in double, so squaring a large spacing cannot overflow an int.
  const double limit = static_cast<double>(spacing) * spacing;
  std::size_t kept = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double dx = static_cast<double>(points[i].x) - points[kept].x;
    const double dy = static_cast<double>(points[i].y) - points[kept].y;
    if (dx * dx + dy * dy >= limit)
      points[++kept] = points[i];
  }
  points.resize(kept + 1);
}

// How LineFill walks from one end toward the other: along x or y from `from`
// (excluded) toward `to` (excluded) in steps of `step`; a slanted line takes
// the other coordinate from y = r x + t.
struct LineWalk {
  bool alongY = false;
  bool slanted = false;
  std::int64_t from = 0;
  std::int64_t to = 0;
  std::int64_t step = 1;
  float r = 0;
  float t = 0;
};

std::optional<LineWalk> PlanLineFill(std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                     std::int32_t y1, std::int32_t spacing) {
  // A spacing below 1 counts as 1. Horizontal and vertical lines step by the spacing itself and
  // give nothing once the spacing reaches their length. For example, (0,0)-(10,0) with spacing 3
  // walks x = 3, 6, 9.
  const std::int64_t s = std::max(spacing, 1);
  const std::int64_t dx = std::llabs(std::int64_t{x1} - x0);
  const std::int64_t dy = std::llabs(std::int64_t{y1} - y0);
  if (dy == 0)
    return s < dx ? std::optional(LineWalk{false, false, x0, x1, s}) : std::nullopt;
  if (dx == 0)
    return s < dy ? std::optional(LineWalk{true, false, y0, y1, s}) : std::nullopt;

  const double rise = static_cast<double>(std::int64_t{y1} - y0);
  const double run = static_cast<double>(std::int64_t{x1} - x0);
  // rise / sin(angle) is the Euclidean length, and it comes out positive because sin takes the
  // sign of rise. For example, rise 3 and run 4 give 3 / 0.6 = 5.
  const double length = rise / std::sin(std::atan2(rise, run));
  // n is how many spacing-long pieces fit, at least 1, and the step along the longer axis is that
  // axis's extent divided by n. For example, (0,0)-(40,30) at spacing 10 gives length 50, n = 5
  // and step 8, so x = 8, 16, 24, 32 with y = 0.75x giving 6, 12, 18, 24.
  const std::int64_t n = std::max<std::int64_t>(TruncateToInt(length / static_cast<double>(s)), 1);
  const float r = static_cast<float>(rise / run);
  const float t = static_cast<float>(y0) - static_cast<float>(x0) * r;
  // A step of at least 1: a step of 0 (short diagonals at spacing 1) never ends.
  if (dx < dy && s < dy)
    return LineWalk{true, true, y0, y1, std::max<std::int64_t>(dy / n, 1), r, t};
  if (dx >= dy && s < dx)
    return LineWalk{false, true, x0, x1, std::max<std::int64_t>(dx / n, 1), r, t};
  // No walk when the spacing reaches the longer extent, so LineFill is empty and LineFillCount is
  // 0.
  return std::nullopt;
}

// The sampling steps of each quarter of an ellipse in a box of w by h.
std::int64_t EllipseQuarterSteps(double w, double h) {
  // About a fifth of the box diagonal plus 2, truncated. A 30 by 40 box gives sqrt(2500) = 50, so
  // 50 * 0.2 + 2 = 12 steps per quarter.
  return TruncateToInt(std::sqrt(w * w + h * h) * 0.2 + 2);
}

}  // namespace

std::optional<std::string> ShapeSizeRefusal(std::string_view kind, std::uint64_t count) {
  // A count of exactly kMaxShapePoints is still allowed.
  if (count <= kMaxShapePoints)
    return std::nullopt;
  return std::string(kind) + " would make " + std::to_string(count) + " points; at most " +
         std::to_string(kMaxShapePoints) + " are made";
}

DrawingObject LineFill(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                       std::int32_t spacing) {
  DrawingObject points;
  const std::optional<LineWalk> walk = PlanLineFill(x0, y0, x1, y1, spacing);
  if (!walk)
    return points;
  // Both ends are left out, so a caller joining vertices pushes the vertices itself.
  StepBetween(walk->from, walk->to, walk->step, [&](std::int64_t v) {
    const float fv = static_cast<float>(v);
    if (!walk->slanted) {
      points.push_back(walk->alongY ? At(x0, v) : At(v, y0));
    } else if (walk->alongY) {
      points.push_back(At(TruncateSingle((static_cast<double>(fv) - walk->t) / walk->r), v));
    } else {
      points.push_back(
          At(v, TruncateSingle(static_cast<double>(walk->t) + static_cast<double>(walk->r) * fv)));
    }
  });
  return points;
}

std::uint64_t LineFillCount(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                            std::int32_t spacing) {
  const std::optional<LineWalk> walk = PlanLineFill(x0, y0, x1, y1, spacing);
  if (!walk)
    return 0;
  // The walk emits values from from + step while short of to, which is (distance - 1) / step of
  // them. For example, distance 10 and step 3 give 3 (3, 6, 9), and distance 9 gives 2 (3, 6).
  const std::int64_t distance = std::llabs(walk->to - walk->from);
  return static_cast<std::uint64_t>((distance - 1) / walk->step);
}

DrawingObject EllipseFill(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                          std::int32_t spacing) {
  const double w = std::fabs(static_cast<double>(x1) - x0);
  const double h = std::fabs(static_cast<double>(y1) - y0);
  // A flat box has no ellipse, and the caller then gets an empty list.
  if (w == 0 || h == 0)
    return {};
  const std::int64_t n = EllipseQuarterSteps(w, h);
  // The centre is taken in 64 bits with truncating division. The box (0,0)-(5,3) gives the centre
  // (2,1).
  const std::int64_t cx = x0 + (std::int64_t{x1} - x0) / 2;
  const std::int64_t cy = y0 + (std::int64_t{y1} - y0) / 2;

  DrawingObject q1, q2, q3, q4;
  const double step = kHalfPi / static_cast<double>(n);
  // For each angle a below a quarter turn, p solves p²/(w/2)² + (p tan a)²/(h/2)² = 1, which puts
  // (p, p tan a) on the ellipse with half-axes w/2 and h/2. That point is then mirrored into the
  // four quarters about the centre.
  for (double a = 0; a < kHalfPi; a += step) {
    const double tangent = std::tan(a);
    const double m = tangent * tangent / (h * h) + 1 / (w * w);
    if (m == 0)
      continue;
    const double p = std::sqrt(1 / m) * 0.5;
    const double q = p * tangent;
    q1.push_back(AtTruncated(cx + p, cy + q));
    q2.push_back(AtTruncated(cx - p, cy + q));
    q3.push_back(AtTruncated(cx - p, cy - q));
    q4.push_back(AtTruncated(cx + p, cy - q));
  }
  // The loop stops short of a quarter turn, so the end of the vertical axis is added by hand. q1
  // runs toward larger y and takes the box edge with the larger y, and q3 takes the smaller.
  if (cy < y0) {
    q1.push_back(At(cx, y0));
    q3.push_back(At(cx, y1));
  } else {
    q1.push_back(At(cx, y1));
    q3.push_back(At(cx, y0));
  }

  // Forward, reversed, forward, reversed joins the quarters into one loop: out along q1 to the +y
  // end, back along q2 to the left end, along q3 to the -y end, and back along q4 toward the
  // start.
  DrawingObject points = std::move(q1);
  points.insert(points.end(), q2.rbegin(), q2.rend());
  points.insert(points.end(), q3.begin(), q3.end());
  points.insert(points.end(), q4.rbegin(), q4.rend());
  Thin(points, std::max(spacing, 1));
  // A run of points equal in position, colour and blanking keeps its first.
  points.erase(std::unique(points.begin(), points.end(),
                           [](const LaserPoint& a, const LaserPoint& b) {
                             return a.x == b.x && a.y == b.y && a.colour == b.colour &&
                                    a.blanked == b.blanked;
                           }),
               points.end());
  // The list is closed with a copy of its first point unless Thin already kept a last point at the
  // same place.
  if (points.front().x != points.back().x || points.front().y != points.back().y) {
    points.push_back(points.front());
  }
  return points;
}

std::uint64_t EllipseFillSampleCount(std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                     std::int32_t y1) {
  const double w = std::fabs(static_cast<double>(x1) - x0);
  const double h = std::fabs(static_cast<double>(y1) - y0);
  if (w == 0 || h == 0)
    return 0;
  // Each quarter takes its steps and one more for rounding, plus the two ends.
  return 4 * (static_cast<std::uint64_t>(EllipseQuarterSteps(w, h)) + 1) + 2;
}

namespace {

double ArcAngle(std::int64_t dx, std::int64_t dy) {
  // Directions along an axis get fixed angles. The others come from atan2, which gives values in
  // (-π, π).
  if (dy == 0)
    return dx > 0 ? 0 : kPi;
  if (dx == 0)
    return dy > 0 ? kHalfPi : kThreeHalvesPi;
  return std::atan2(static_cast<double>(dy), static_cast<double>(dx));
}

}  // namespace

DrawingObject ArcFill(std::int32_t cx, std::int32_t cy, std::int32_t sx, std::int32_t sy,
                      std::int32_t ex, std::int32_t ey, std::int32_t spacing) {
  // A start or end at the centre has no direction, so the arc is empty.
  if ((sx == cx && sy == cy) || (ex == cx && ey == cy))
    return {};
  // The radius comes from the start point alone, and the end point only sets where the arc stops.
  const double r = Distance(static_cast<double>(cx) - sx, static_cast<double>(cy) - sy);
  const double a = ArcAngle(std::int64_t{sx} - cx, std::int64_t{sy} - cy);
  const double b = ArcAngle(std::int64_t{ex} - cx, std::int64_t{ey} - cy);
  DrawingObject points;
  const auto emit = [&](double t) {
    points.push_back(AtTruncated(cx + r * std::cos(t), cy + r * std::sin(t)));
  };
  // Walks by numeric order of the two angles in steps of kAngleStep, so equal angles give no
  // points. For example, a = 0 and b = kHalfPi give about 1571 samples before thinning.
  if (a < b) {
    for (double t = a; t <= b; t += kAngleStep)
      emit(t);
  } else if (a > b) {
    for (double t = a; t >= b; t -= kAngleStep)
      emit(t);
  }
  Thin(points, std::max(spacing, 1));
  return points;
}

DrawingObject PolygonVertices(std::int32_t cx, std::int32_t cy, std::int32_t px, std::int32_t py,
                              std::int32_t sides) {
  if (px == cx && py == cy)
    return {};
  const double r = Distance(static_cast<double>(px) - cx, static_cast<double>(py) - cy);
  // Side length of a regular n-gon, 2r·sin(π/n), with n at least 3. With r = 100 and 4 sides it is
  // about 141.4.
  const double side = 2 * r * std::sin(kPolygonPi / std::max(sides, 3));
  double refX = cx + r;
  double refY = cy;
  DrawingObject points;
  // Walks the full turn in steps of kAngleStep. A sample becomes a vertex when side minus its
  // distance from the previous vertex truncates to 0, which means within 1 of a side. The angle-0
  // point only serves as the first reference and is not itself pushed.
  for (double t = 0; t <= kFullTurn; t += kAngleStep) {
    const double x = cx + r * std::cos(t);
    const double y = cy + r * std::sin(t);
    if (TruncateToInt(side - Distance(x - refX, y - refY)) == 0) {
      points.push_back(AtTruncated(x, y));
      refX = x;
      refY = y;
    }
  }
  if (!points.empty())
    points.push_back(points.front());
  return points;
}

}  // namespace ravix
