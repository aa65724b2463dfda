/*
 * Builds the demo material in code. Still drawings come from the shape generators and font
 * outlines, in canvas coordinates. Two animations are built in drawing space, and a fixed list of
 * effects is returned. Shapes pass through Path, which adds line points between vertices and marks
 * the vertices, and then through Lit, which colours every point and blanks the first. Each
 * animation copies or builds one drawing per frame and changes its angle, colour or radius.
 * Nothing is kept between calls.
 */
#include "demo/demo_material.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/palette.hpp"
#include "core/transform_primitives.hpp"
#include "drawing/drawing_playback.hpp"
#include "drawing/shape_generators.hpp"
#include "drawing/text_outline.hpp"

namespace ravix {
namespace {

// The middle of the 0..510 canvas, so any radius up to 255 stays on it.
constexpr std::int32_t kCanvasCentre = 255;
// Point spacing handed to the line and ellipse fillers.
constexpr std::int32_t kSpacing = 14;
// The z value that Path gives vertices; the points between them keep whatever z LineFill gives.
constexpr std::int32_t kVertex = 2;
// Five letters of "Large size" glyphs across the canvas.
constexpr std::int32_t kWordWidthFactor = 7;
constexpr std::int32_t kWordHeightFactor = 3;
constexpr std::int32_t kWordWidthInterval = 5;

// The object as the editor stores it: the colour on every point and the beam
// dark on its way to the first point.
DrawingObject Lit(DrawingObject points, std::uint8_t colour) {
  for (LaserPoint& p : points)
    p.colour = colour;
  if (!points.empty())
    points.front().blanked = 1;
  return points;
}

// A closed or open path through `vertices`, with the line points between them.
DrawingObject Path(const DrawingObject& vertices, std::uint8_t colour) {
  DrawingObject points;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    LaserPoint vertex = vertices[i];
    vertex.z = kVertex;
    points.push_back(vertex);
    // No line follows the last vertex, so a closed outline must repeat its first vertex at the
    // end, as Star does.
    if (i + 1 < vertices.size()) {
      const LaserPoint& next = vertices[i + 1];
      const DrawingObject between = LineFill(vertex.x, vertex.y, next.x, next.y, kSpacing);
      points.insert(points.end(), between.begin(), between.end());
    }
  }
  return Lit(std::move(points), colour);
}

DrawingObject Polygon(std::int32_t radius, std::int32_t sides, std::uint8_t colour) {
  // The point `radius` to the right of the centre is passed with the centre and the side count.
  return Path(
      PolygonVertices(kCanvasCentre, kCanvasCentre, kCanvasCentre + radius, kCanvasCentre, sides),
      colour);
}

DrawingObject Star(std::int32_t radius, std::uint8_t colour) {
  const DrawingObject corners =
      PolygonVertices(kCanvasCentre, kCanvasCentre, kCanvasCentre + radius, kCanvasCentre, 5);
  DrawingObject star;
  // Taking every second corner of the pentagon draws the star. For k = 0..5 the indices are 0, 2,
  // 4, 1, 3, 0, and the sixth entry closes the path.
  for (std::size_t k = 0; k <= 5; ++k)
    star.push_back(corners[(2 * k) % 5]);
  return Path(star, colour);
}

DrawingObject Circle(std::int32_t radius, std::uint8_t colour) {
  // The bounding box is the centre plus or minus the radius; Circle(200) spans 55..455 on both
  // axes.
  return Lit(EllipseFill(kCanvasCentre - radius, kCanvasCentre - radius, kCanvasCentre + radius,
                         kCanvasCentre + radius, kSpacing),
             colour);
}

Drawing Flower() {
  Drawing petals;
  const std::uint8_t colours[] = {kColourRed, kColourYellow, kColourMagenta, kColourCyan};
  for (int k = 0; k < 4; ++k) {
    // Quarter turns put the petal centres 90 from the middle, at (345,255), (255,345), (165,255)
    // and (255,165). The truncation still lands on these values because the near-zero cosines and
    // sines add only a tiny fraction.
    const double a = k * 3.1415926 / 2;
    const auto cx = static_cast<std::int32_t>(kCanvasCentre + 90 * std::cos(a));
    const auto cy = static_cast<std::int32_t>(kCanvasCentre + 90 * std::sin(a));
    petals.push_back(Lit(EllipseFill(cx - 80, cy - 80, cx + 80, cy + 80, kSpacing), colours[k]));
  }
  petals.push_back(Circle(30, kColourGreen));
  return petals;
}

// `drawing` moved so that the middle of its extent is the canvas centre.
Drawing Centred(Drawing drawing) {
  // The extremes start inverted so that the first point sets all four.
  std::int32_t left = std::numeric_limits<std::int32_t>::max();
  std::int32_t top = left;
  std::int32_t right = std::numeric_limits<std::int32_t>::min();
  std::int32_t bottom = right;
  for (const DrawingObject& object : drawing) {
    for (const LaserPoint& p : object) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
  }
  // An extent of 100..300 has its middle at 200, giving dx 55.
  const std::int32_t dx = kCanvasCentre - (left + right) / 2;
  const std::int32_t dy = kCanvasCentre - (top + bottom) / 2;
  for (DrawingObject& object : drawing) {
    for (LaserPoint& p : object) {
      p.x += dx;
      p.y += dy;
    }
  }
  return drawing;
}

DemoDrawing Word(const char* name, const char* word, std::uint8_t colour,
                 GlyphOutlineSource& font) {
  TextOutlineOptions options;
  options.largeSize = true;
  options.widthFactor = kWordWidthFactor;
  options.heightFactor = kWordHeightFactor;
  options.widthInterval = kWordWidthInterval;
  options.colour = colour;
  const std::string lines[] = {word};
  // The traced objects are mapped to canvas coordinates before they are centred.
  return {name, Centred(TextObjectsForCanvas(GenerateTextObjects(lines, options, font)))};
}

// A drawing-space copy of a canvas drawing.
Drawing InDrawingSpace(const Drawing& canvas) {
  return MakeDrawingPlayCopy(canvas);
}

}  // namespace

std::vector<DemoDrawing> DemoDrawings() {
  // This order gives the drawing numbers that segment rows use, 0 Circle to 4 Triangle, so
  // reordering changes which shape a row plays.
  return {
      {"Circle", {Circle(200, kColourGreen)}},
      {"Flower", Flower()},
      {"Square", {Polygon(220, 4, kColourYellow)}},
      {"Star", {Star(220, kColourRed)}},
      {"Triangle", {Polygon(210, 3, kColourCyan), Circle(60, kColourBlue)}},
  };
}

std::vector<DemoDrawing> DemoTextDrawings(GlyphOutlineSource& font) {
  return {
      Word("Ravix", "RAVIX", kColourCyan, font),
      Word("Laser", "LASER", kColourRed, font),
      Word("Hello", "HELLO", kColourYellow, font),
  };
}

FrameList DemoTurningStar() {
  // The star is converted once and copied for each frame, so every rotation starts from the
  // unrotated star and rounding does not build up.
  const Drawing star = InDrawingSpace({Star(220, kColourRed)});
  FrameList frames;
  for (int k = 0; k < kTurningStarFrames; ++k) {
    Drawing frame = star;
    for (DrawingObject& object : frame) {
      for (LaserPoint& p : object) {
        double x = p.x;
        double y = p.y;
        // Frame k turns k * 3 degrees about (128,128), because 360 / 120 is 3.
        RotateAbout(k * 360.0 / kTurningStarFrames, 128, 128, x, y);
        // The cast truncates toward zero.
        p.x = static_cast<std::int32_t>(x);
        p.y = static_cast<std::int32_t>(y);
        // The colour steps through six values from kColourRed, each held for 20 frames; k = 25
        // gives 150 / 120 = 1, so kColourRed + 1.
        p.colour = static_cast<std::uint8_t>(kColourRed + (k * 6 / kTurningStarFrames) % 6);
      }
    }
    frames.push_back(std::move(frame));
  }
  return frames;
}

FrameList DemoPulse() {
  FrameList frames;
  constexpr int kHalf = kPulseFrames / 2;
  for (int k = 0; k < kPulseFrames; ++k) {
    // The radius rises from 40 at k = 0 to 136 at k = 36 and falls back, for example to 42 at k =
    // 71.
    const int radius = 40 + 96 * (k < kHalf ? k : kPulseFrames - k) / kHalf;
    // The colour moves every three frames through seven values from kColourWhite.
    const auto colour = static_cast<std::uint8_t>(kColourWhite + (k / 3) % 7);
    frames.push_back(InDrawingSpace({Circle(2 * radius, colour)}));
  }
  return frames;
}

EffectList DemoEffects() {
  // Named as the segment editor names effects taken from effect files.
  return {{
      {"Spin.ect", {"ro:128,128,200"}},
      {"Wave.ect", {"hb:150", "vr:160"}},
      {"Zoom.ect", {"zoom:128,128,220"}},
      {"Colour.ect", {"co:200"}},
      {"Slide.ect", {"hb:160"}},
      {"Bounce.ect", {"vb:170"}},
      {"Flip.ect", {"hr:180"}},
      {"Tumble.ect", {"vr:180"}},
      {"Widen.ect", {"hs:220"}},
      {"Stretch.ect", {"vs:220"}},
      {"Draw.ect", {"sd:2,3,250"}},
  }};
}

}  // namespace ravix
