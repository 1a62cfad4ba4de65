/*
 * Drives MapTransformation the way a view would: set the viewport, set a starting scale and
 * translation, then zoom and pan, and read the result from scale(), translation() and matrix().
 * The tests fix the limits of scale and translation, the fixed point of a zoom and when changed is
 * emitted.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "components/map/MapTransformation.h"

using namespace drevik::map;

namespace {

const QSizeF kMap(1009, 651);

}  // namespace

TEST(MapTransformation, ZoomStaysWithinOneAndSeventyFive) {
    MapTransformation transformation(kMap);
    transformation.setViewportSize({600, 400});
    transformation.setScaleAndTranslation(4, {-1680, -900});
    // From scale 4 the eighth step passes 75, as 4 * 1.5^8 is about 102. The remaining steps check
    // that the limit holds.
    for (int i = 0; i < 40; ++i) {
        transformation.zoomAbout({300, 200}, 1.5);
    }
    EXPECT_DOUBLE_EQ(transformation.scale(), 75.0);
    for (int i = 0; i < 40; ++i) {
        transformation.zoomAbout({300, 200}, 0.5);
    }
    EXPECT_DOUBLE_EQ(transformation.scale(), 1.0);
}

TEST(MapTransformation, ZoomKeepsTheMapPointUnderThePointer) {
    MapTransformation transformation(kMap);
    transformation.setViewportSize({600, 400});
    transformation.setScaleAndTranslation(4, {-1680, -900});
    const QPointF pointer(250, 130);
    const QPointF underPointer = transformation.matrix().inverted().map(pointer);
    // The scale goes through 6.8, 20.4, 16.32 and 8.16, and the map covers the view throughout. No
    // limit comes into play that could shift the point under the pointer.
    for (double factor : {1.7, 3.0, 0.8, 0.5}) {
        SCOPED_TRACE(factor);
        transformation.zoomAbout(pointer, factor);
        EXPECT_NEAR(transformation.matrix().map(underPointer).x(), pointer.x(), 1e-9);
        EXPECT_NEAR(transformation.matrix().map(underPointer).y(), pointer.y(), 1e-9);
    }
}

TEST(MapTransformation, PanningKeepsTheMapCoveringTheView) {
    MapTransformation transformation(kMap);
    transformation.setViewportSize({600, 400});
    transformation.setScaleAndTranslation(2, {-100, -100});
    transformation.panBy({50, -30});
    EXPECT_EQ(transformation.translation(), QPointF(-50, -130));
    transformation.panBy({500, 500});
    // A translation above 0 would leave a gap at the left or top of the view.
    EXPECT_EQ(transformation.translation(), QPointF(0, 0));
    transformation.panBy({-5000, -5000});
    // The lower limit is view size minus scaled map size. At scale 2 the map is 2018 by 1302.
    EXPECT_EQ(transformation.translation(), QPointF(600 - 2018, 400 - 1302));
    // A map smaller than the view stays inside it.
    transformation.setViewportSize({1200, 800});
    // The factor would give 0.2, but the scale stops at 1, so the map is drawn at 1009 by 651 in a
    // view of 1200 by 800.
    transformation.zoomAbout({0, 0}, 0.1);
    EXPECT_DOUBLE_EQ(transformation.scale(), 1.0);
    transformation.panBy({1000, 1000});
    EXPECT_EQ(transformation.translation(), QPointF(1200 - 1009, 800 - 651));
}

TEST(MapTransformation, AnnouncesChangesOnlyAndIgnoresUnusableInput) {
    MapTransformation transformation(kMap);
    transformation.setViewportSize({600, 400});
    transformation.setScaleAndTranslation(4, {-1680, -900});
    // The spy is attached after the setup, so changes made there are not counted.
    QSignalSpy changed(&transformation, &MapTransformation::changed);
    transformation.panBy({0, 0});
    transformation.zoomAbout({10, 10}, std::nan(""));
    transformation.zoomAbout({10, 10}, 0.0);
    // One unusable part voids the whole move: the 1 for y is not applied either, as the final
    // matrix still has -900.
    transformation.panBy({std::nan(""), 1});
    EXPECT_EQ(changed.count(), 0);
    transformation.panBy({10, 0});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(transformation.matrix(), QTransform(4, 0, 0, 4, -1670, -900));
}
