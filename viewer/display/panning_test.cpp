/*
 * Checks the pan arithmetic with small worked cases: pictures that fit, pictures larger than the
 * mode, and both with reduction or magnification. Most cases build a view with centredView, pass
 * it through viewGeometry and look at one or both axes. The later ones move the centre first, or
 * map rows through the resulting span.
 */
#include "viewer/display/panning.h"

#include <gtest/gtest.h>

namespace viewer {

namespace {

TEST(PanGeometry, APictureThatFitsIsShownWholeAndCentred) {
  const ViewGeometry g = viewGeometry(centredView(300, 100, 1, 1), 640, 480);
  EXPECT_EQ(g.across.start, 0);
  EXPECT_EQ(g.across.visible, 300);
  EXPECT_EQ(g.across.shownCount, 300);
  // The free columns are split evenly: (640 - 300) / 2 = 170, and for the rows (480 - 100) / 2 =
  // 190.
  EXPECT_EQ(g.across.screenStart, 170);
  EXPECT_EQ(g.down.screenStart, 190);
}

TEST(PanGeometry, ALargerPictureIsCentredOnThePanCentre) {
  const ViewGeometry g = viewGeometry(centredView(1600, 1200, 1, 1), 640, 480);
  // The centre 800 less half the window, 320; for the rows 600 - 240 = 360.
  EXPECT_EQ(g.across.start, 480);
  EXPECT_EQ(g.across.visible, 640);
  EXPECT_EQ(g.across.screenStart, 0);
  EXPECT_EQ(g.down.start, 360);
  EXPECT_EQ(g.down.shownCount, 480);
}

TEST(PanGeometry, ReductionWidensTheWindow) {
  // 800 screen columns at reduction 2 show 1600 picture columns: the whole picture.
  const ViewGeometry g = viewGeometry(centredView(1600, 1200, 2, 1), 800, 600);
  // The picture equals the window exactly, which still counts as fitting, so no centre or
  // alignment step is involved.
  EXPECT_EQ(g.across.visible, 1600);
  EXPECT_EQ(g.across.shownCount, 800);
  EXPECT_EQ(g.across.screenStart, 0);
  EXPECT_EQ(g.down.shownCount, 600);
}

TEST(PanGeometry, MagnificationCutsTheScreenAndAlignsTheCorner) {
  // 641 columns at magnification 3: 639 usable, 213 picture columns.
  PanView view = centredView(1000, 1000, 1, 3);
  view.centreX = 501;
  const ViewGeometry g = viewGeometry(view, 641, 480);
  EXPECT_EQ(g.across.screenSize, 639);
  EXPECT_EQ(g.across.visible, 213);
  EXPECT_EQ(g.across.start % 3, 0);
  EXPECT_EQ(g.across.start, 393);  // 501 - 106 = 395, down to a multiple of 3
}

TEST(PanGeometry, TheWindowStaysInsideThePicture) {
  PanView view = centredView(1000, 700, 1, 1);
  view.centreX = 5;
  view.centreY = 10000;
  const ViewGeometry g = viewGeometry(view, 640, 480);
  // 5 - 320 would be negative, so the window stops at the left edge.
  EXPECT_EQ(g.across.start, 0);
  // The last start that still fills the screen is 700 - 480.
  EXPECT_EQ(g.down.start, 220);
}

TEST(PanCentre, MovesAndIsKeptWhereTheWindowStaysInside) {
  PanView view = centredView(1000, 300, 1, 1);
  movePanCentre(view, 64, 64, 640, 480);
  EXPECT_EQ(view.centreX, 564);
  EXPECT_EQ(view.centreY, 150);  // the picture fits in height: kept centred
  movePanCentre(view, 1000, 0, 640, 480);
  EXPECT_EQ(view.centreX, 680);  // 1000 - 640 + 320
  movePanCentre(view, -5000, 0, 640, 480);
  // Half the window of 640: the smallest centre, which puts the start at 0.
  EXPECT_EQ(view.centreX, 320);
  EXPECT_EQ(viewGeometry(view, 640, 480).across.start, 0);
}

TEST(RowPlacement, OnlyMultiplesOfTheReductionInsideTheWindow) {
  const ViewGeometry g = viewGeometry(centredView(2000, 2000, 2, 1), 640, 480);
  // 480 lines at reduction 2 cover 960 rows, and 1000 - 480 = 520. The checks below rely on this
  // start, hence the assertion that ends the test.
  ASSERT_EQ(g.down.start, 520);
  EXPECT_EQ(screenLineOfRow(g.down, 2, 1, 520), 0);
  EXPECT_EQ(screenLineOfRow(g.down, 2, 1, 521), -1);
  EXPECT_EQ(screenLineOfRow(g.down, 2, 1, 522), 1);
  EXPECT_EQ(screenLineOfRow(g.down, 2, 1, 518), -1);
  // The first row past the window, as its end is exclusive.
  EXPECT_EQ(screenLineOfRow(g.down, 2, 1, 520 + 960), -1);
  const ViewGeometry zoomed = viewGeometry(centredView(100, 100, 1, 2), 640, 480);
  EXPECT_EQ(screenLineOfRow(zoomed.down, 1, 2, 3), zoomed.down.screenStart + 6);
}

}  // namespace

}  // namespace viewer
