// SPDX-License-Identifier: MIT
#include "LayoutScaling.h"

#include <QTest>

using namespace kreslitko;

// Checks the layout arithmetic on plain numbers: resolution to font size, line height to control
// rectangles, and device pixels to logical ones. Each test takes its rows from the _data()
// function named after it. The expected values also fix where rounding happens, which for
// rectangles is at the edges rather than at the size.
class LayoutScalingTest : public QObject {
    Q_OBJECT

private slots:
    void fontFollowsTheScreenResolution_data() {
        QTest::addColumn<int>("dotsPerInch");
        QTest::addColumn<int>("pixels");
        QTest::newRow("designed") << 96 << 11;
        QTest::newRow("default font already 11 below") << 95 << 11;
        // In proportion to 11 at 96 dpi, 103 would give 11.80 and so 12; the row expects 11, and
        // the step to 12 comes at 104.
        QTest::newRow("default font already 11 above") << 103 << 11;
        QTest::newRow("just past") << 104 << 12;
        QTest::newRow("large fonts") << 120 << 14;
        // 11 * 144 / 96 is 16.5, which goes up to 17; 120 gives 13.75 and so 14.
        QTest::newRow("half away from zero") << 144 << 17;
        QTest::newRow("low") << 72 << 8;
    }
    void fontFollowsTheScreenResolution() {
        QFETCH(int, dotsPerInch);
        QFETCH(int, pixels);
        QCOMPARE(FormFontPixelSize(dotsPerInch), pixels);
    }

    void controlsScaleByTheLineHeight_data() {
        QTest::addColumn<int>("lineHeight");
        QTest::addColumn<QRect>("designed");
        QTest::addColumn<QRect>("scaled");
        const QRect image(0, 0, 321, 281);
        QTest::newRow("13: Image1 unchanged") << 13 << image << image;
        QTest::newRow("13: Button1 unchanged")
            << 13 << QRect(360, 72, 75, 25) << QRect(360, 72, 75, 25);
        QTest::newRow("16: Image1") << 16 << image << QRect(0, 0, 395, 346);
        // The factor 16 / 13 is applied to the edges: top 72 becomes 88.6 and so 89, bottom 97
        // becomes 119.4 and so 119, which leaves a height of 30. The other buttons have the same
        // designed height but get 31, because their edges round differently.
        QTest::newRow("16: Button1") << 16 << QRect(360, 72, 75, 25) << QRect(443, 89, 92, 30);
        QTest::newRow("16: Button2") << 16 << QRect(360, 8, 75, 25) << QRect(443, 10, 92, 31);
        QTest::newRow("16: Button3") << 16 << QRect(360, 40, 75, 25) << QRect(443, 49, 92, 31);
        QTest::newRow("16: Button4") << 16 << QRect(360, 104, 75, 25) << QRect(443, 128, 92, 31);
        QTest::newRow("16: Button5") << 16 << QRect(360, 144, 75, 25) << QRect(443, 177, 92, 31);
    }
    void controlsScaleByTheLineHeight() {
        QFETCH(int, lineHeight);
        QFETCH(QRect, designed);
        QFETCH(QRect, scaled);
        QCOMPARE(ScaleControl(designed, lineHeight), scaled);
    }

    void layoutFollowsTheDevicePixels_data() {
        QTest::addColumn<double>("logicalDotsPerInch");
        QTest::addColumn<double>("devicePixelRatio");
        QTest::addColumn<int>("dotsPerInch");
        QTest::newRow("X11 at 96 dpi") << 96.0 << 1.0 << 96;
        QTest::newRow("X11 at 120 dpi") << 120.0 << 1.0 << 120;
        QTest::newRow("Wayland, scale 2") << 96.0 << 2.0 << 192;
        QTest::newRow("Wayland, scale 3") << 96.0 << 3.0 << 288;
        // The product is rounded, not cut off: 95.6 * 1 gives 96.
        QTest::newRow("fractional logical resolution") << 95.6 << 1.0 << 96;
    }
    void layoutFollowsTheDevicePixels() {
        QFETCH(double, logicalDotsPerInch);
        QFETCH(double, devicePixelRatio);
        QFETCH(int, dotsPerInch);
        QCOMPARE(LayoutDotsPerInch(logicalDotsPerInch, devicePixelRatio), dotsPerInch);
    }

    void deviceGeometryIsPlacedInLogicalPixels_data() {
        QTest::addColumn<QRect>("device");
        QTest::addColumn<double>("devicePixelRatio");
        QTest::addColumn<QRect>("logical");
        QTest::newRow("scale 1 keeps it") << QRect(0, 0, 617, 540) << 1.0 << QRect(0, 0, 617, 540);
        QTest::newRow("scale 2, even edges")
            << QRect(692, 138, 144, 48) << 2.0 << QRect(346, 69, 72, 24);
        // 617 device pixels end half-way through a logical one; the picture's bitmap keeps
        // its device size, the widget rounds its edge.
        QTest::newRow("scale 2, Image1 at 192 dpi")
            << QRect(0, 0, 617, 540) << 2.0 << QRect(0, 0, 309, 270);
        // Left 691 / 2 = 345.5 becomes 346 and right 836 / 2 = 418 stays, so the width is 72;
        // halving 145 on its own would give 72.5 and so 73.
        QTest::newRow("scale 2, both edges odd")
            << QRect(691, 15, 145, 49) << 2.0 << QRect(346, 8, 72, 24);
    }
    void deviceGeometryIsPlacedInLogicalPixels() {
        QFETCH(QRect, device);
        QFETCH(double, devicePixelRatio);
        QFETCH(QRect, logical);
        QCOMPARE(ToLogicalPixels(device, devicePixelRatio), logical);
    }
};

// Creates no application object, so the functions tested here must not come to need one.
QTEST_APPLESS_MAIN(LayoutScalingTest)
#include "LayoutScalingTest.moc"
