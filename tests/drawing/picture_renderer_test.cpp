/*
 * Tests RenderPicture by drawing a PictureDocument onto a RecordingCanvas, which records each
 * drawing call as an Op with its numbers, and comparing the recorded list with an expected one.
 * Every document is built on CoarseGrid settings, so the grid has just four dots. ObjectCalls cuts
 * the list after the axes, so the object test sees only the calls made for its points. The cases
 * cover the background, grid and axes, blanked moves and point markers, and a background picture
 * that choosing a file switches on and Redraw switches off.
 */
#include "drawing/picture_renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/recording_canvas.hpp"
#include "drawing/editor_fixture.hpp"
#include "support/temp_folder.hpp"

namespace ravix {
namespace {

using Op = RecordingCanvas::Op;
using Call = RecordingCanvas::Call;
using testing::EditorTestHost;
using testing::P;

// With spacing 300 by 400, the first test expects one dot at each of (0,0), (0,400), (300,0) and
// (300,400). Each dot is an ellipse from one less to one more than the grid point. Background
// colour 1 fills the canvas.
EditorSettings CoarseGrid(std::uint8_t blankingColour) {
  EditorSettings settings;
  settings.backgroundColour = 1;
  settings.blankingColour = blankingColour;
  settings.gridSpacingX = 300;
  settings.gridSpacingY = 400;
  return settings;
}

// The calls after the grid and the axes: the objects.
std::vector<Call> ObjectCalls(const RecordingCanvas& canvas) {
  const auto& calls = canvas.calls();
  // The first test's expected list shows that the axes end with a kDashed 0 call, so everything
  // recorded after the first such call is taken as the objects.
  const auto axesEnd = std::find(calls.begin(), calls.end(), Call{Op::kDashed, 0});
  return {axesEnd + 1, calls.end()};
}

TEST(PictureRenderer, BackgroundGridAndDashedAxes) {
  EditorTestHost host;
  PictureDocument document(host, CoarseGrid(0), "");
  RecordingCanvas canvas;
  RenderPicture(canvas, document);
  // The fill spans 0 to 511 on both axes, and both dashed axes run through 256 from 0 to 510.
  const std::vector<Call> expected = {
      {Op::kFill, 0, 0, 511, 511, static_cast<int>(PaletteColour(1))},
      {Op::kPen, static_cast<int>(kGridGrey)},
      {Op::kEllipse, -1, -1, 1, 1},
      {Op::kEllipse, -1, 399, 1, 401},
      {Op::kEllipse, 299, -1, 301, 1},
      {Op::kEllipse, 299, 399, 301, 401},
      {Op::kDashed, 1},
      {Op::kMove, 256, 0},
      {Op::kLine, 256, 510},
      {Op::kMove, 0, 256},
      {Op::kLine, 510, 256},
      {Op::kDashed, 0},
  };
  EXPECT_EQ(canvas.calls(), expected);
}

TEST(PictureRenderer, BlankedMovesAndMarkers) {
  // The same case runs for blanking colours 0 and 6, and SCOPED_TRACE names the colour in any
  // failure.
  for (const std::uint8_t blankingColour : {std::uint8_t{0}, std::uint8_t{6}}) {
    SCOPED_TRACE(int{blankingColour});
    EditorTestHost host;
    PictureDocument document(host, CoarseGrid(blankingColour), "");
    // In the expected calls, each point whose last argument is 1 is reached in the blanking pen,
    // and the fourth argument picks the palette pen for its marker and its line.
    document.AppendObjects(
        {{P(10, 10, 2, 3, 1), P(20, 10, 0, 3, 0), P(30, 10, 2, 5, 1), P(40, 10, 3, 5, 0)}}, false);
    // Only one kSelectionRed fill is expected: a square from 17 to 23 around (20, 10).
    document.Select({0, 1});
    RecordingCanvas canvas;
    RenderPicture(canvas, document);
    const int c3 = static_cast<int>(PaletteColour(3));
    const int c5 = static_cast<int>(PaletteColour(5));
    const int blank = static_cast<int>(PaletteColour(blankingColour));
    // With blanking colour 0, the blanked step to (30, 10) is a plain move. With colour 6 it is
    // drawn as a line in that colour.
    const Call blankedMove = blankingColour ? Call{Op::kLine, 30, 10} : Call{Op::kMove, 30, 10};
    const std::vector<Call> expected = {
        {Op::kPen, blank},
        {Op::kMove, 10, 10},
        {Op::kPen, c3},
        {Op::kRectangle, 8, 8, 12, 12},  // vertex
        {Op::kPen, c3},
        {Op::kLine, 20, 10},
        {Op::kFill, 17, 7, 23, 13, static_cast<int>(kSelectionRed)},  // selected
        {Op::kPen, blank},
        blankedMove,
        {Op::kPen, c5},
        {Op::kRectangle, 28, 8, 32, 12},
        {Op::kPen, c5},
        {Op::kLine, 40, 10},
        {Op::kPen, c5},
        {Op::kEllipse, 37, 7, 43, 13},  // single point
    };
    EXPECT_EQ(ObjectCalls(canvas), expected);

    // Without visible points only the single point keeps its marker.
    document.ToggleVisiblePoints();
    document.UnselectAll();
    RecordingCanvas hidden;
    RenderPicture(hidden, document);
    // After the points are hidden and the selection is cleared, exactly one rectangle or fill is
    // expected, and the single point's ellipse is still the last stroke.
    const auto strokes = hidden.Strokes();
    EXPECT_EQ(
        std::count_if(strokes.begin(), strokes.end(),
                      [](const Call& c) { return c.op == Op::kRectangle || c.op == Op::kFill; }),
        1);  // the background
    EXPECT_EQ(strokes.back(), (Call{Op::kEllipse, 37, 7, 43, 13}));
  }
}

TEST(PictureRenderer, BackgroundPictureUnderTheGrid) {
  EditorTestHost host;
  PictureDocument document(host, CoarseGrid(0), "");
  const testing::TempFolder folder;
  const std::string picture = (folder / "back.bmp").string();
  // The file only has to exist with a bitmap's first two bytes; the checks look at the path the
  // renderer passes on, not at decoding.
  testing::WriteText(picture, "BM");
  host.files.push_back(picture);
  document.ChooseBackgroundPicture();
  EXPECT_EQ(host.LastMessage(), "BackgroundPicture import a background picture...");
  EXPECT_EQ(host.dialogs.back().filter, "Bitmaps (*.bmp)|*.bmp");
  RecordingCanvas canvas;
  RenderPicture(canvas, document);
  // The picture call is second, right after the background fill and before the grid's pen, with
  // zero numbers and the path as its text.
  EXPECT_EQ(canvas.calls()[1], (Call{Op::kPicture, 0, 0, 0, 0, 0, picture}));
  document.Redraw();  // switches the picture off
  RecordingCanvas plain;
  RenderPicture(plain, document);
  // After Redraw the second call is no longer a picture.
  EXPECT_NE(plain.calls()[1].op, Op::kPicture);
}

}  // namespace
}  // namespace ravix
