// SPDX-License-Identifier: MIT
#include "PictureWidget.h"
#include "CanvasCommands.h"
#include "DrawingSession.h"
#include "FaultyBitmapAndPainterFactory.h"
#include "Sinus.h"
#include "Unit1.h"

#include <QBackingStore>
#include <QTest>

#include <stdexcept>
#include <string>

using namespace kreslitko;

namespace {

QRgb At(const PictureWidget& image, int x, int y) {
    return image.Bitmap().pixel(x, y);
}

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// The message of the exception that call throws; empty when it throws none.
template <typename Call> std::string ErrorOf(const Call& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return {};
}

} // namespace

class PictureWidgetTest : public QObject {
    Q_OBJECT

private slots:
    void bitmapIsMadeOnFirstCanvasAccessAtTheControlsSize() {
        PictureWidget image;
        image.resize(17, 9);
        QVERIFY(!image.HasBitmap());
        image.Canvas();
        image.resize(40, 40);
        image.Canvas();
        QCOMPARE(image.Bitmap().size(), QSize(17, 9));
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 17; ++x) {
                QCOMPARE(At(image, x, y), kWhite);
            }
        }
    }

    // The window's backing store is RGB32 offscreen and its premultiplied twin, the same bytes
    // for an opaque picture, on a 24-bit X server and on Windows; any other format is converted
    // at every repaint.
    void bitmapIsInTheFormatTheWindowPaints() {
        PictureWidget image;
        image.resize(17, 9);
        image.Canvas();
        image.show();
        QVERIFY(QTest::qWaitForWindowExposed(&image));
        QPaintDevice* device = image.backingStore()->paintDevice();
        QCOMPARE(device->devType(), int(QInternal::Image));
        const QImage::Format painted = static_cast<QImage*>(device)->format();
        QVERIFY2(painted == QImage::Format_RGB32 || painted == QImage::Format_ARGB32_Premultiplied,
                 QByteArray::number(painted));
        QCOMPARE(image.Bitmap().format(), QImage::Format_RGB32);
    }

    void lineCoversBothEndsAndClipsOutside() {
        PictureWidget image;
        image.resize(20, 20);
        TCanvas& canvas = image.Canvas();
        canvas.MoveTo(2, 3);
        canvas.LineTo(12, 3);
        canvas.MoveTo(5, 5);
        canvas.LineTo(5, 5000);
        QCOMPARE(At(image, 2, 3), kBlack);
        QCOMPARE(At(image, 12, 3), kBlack);
        QCOMPARE(At(image, 13, 3), kWhite);
        QCOMPARE(At(image, 1, 3), kWhite);
        QCOMPARE(At(image, 5, 19), kBlack);
    }

    void boxAndEllipseStayInsideTheirBox() {
        PictureWidget image;
        image.resize(20, 20);
        TCanvas& canvas = image.Canvas();
        canvas.SetPenColor(clRed);
        canvas.SetBrushColor(ColorFromRgb({0, 255, 0}));
        canvas.Rectangle(4, 4, 14, 14);
        QCOMPARE(At(image, 4, 4), kRed);
        QCOMPARE(At(image, 13, 13), kRed);
        QCOMPARE(At(image, 14, 14), kWhite);
        QCOMPARE(At(image, 3, 3), kWhite);
        QCOMPARE(At(image, 8, 8), qRgb(0, 255, 0));
    }

    // A colour set while the painter is open applies from the next drawing call on.
    void colourChangesApplyWithinOnePainter() {
        PictureWidget image;
        image.resize(20, 20);
        TCanvas& canvas = image.Canvas();
        canvas.MoveTo(0, 0);
        canvas.LineTo(19, 0);
        canvas.SetPenColor(clRed);
        canvas.SetBrushColor(ColorFromRgb({0, 0, 255}));
        canvas.Rectangle(0, 5, 10, 15);
        QCOMPARE(At(image, 19, 0), kBlack);
        QCOMPARE(At(image, 0, 5), kRed);
        QCOMPARE(At(image, 5, 10), kBlue);
    }

    // The figure on the laid-out picture with a blue brush: red square outline over the box
    // (100, 100) to (300, 300), the circle touching each side's middle, the brush inside, and
    // the diagonal visible only up to the square's left edge.
    void grafikaDrawsTheFigure_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("the square's top-left corner") << QPoint(100, 100) << kRed;
        QTest::newRow("the square's top side, right end") << QPoint(299, 100) << kRed;
        QTest::newRow("the square's left side at the bottom edge") << QPoint(100, 280) << kRed;
        QTest::newRow("left of the square, off the diagonal") << QPoint(99, 150) << kWhite;
        QTest::newRow("circle touches the top side: one pixel in is fill")
            << QPoint(200, 101) << kBlue;
        QTest::newRow("circle touches the left side") << QPoint(101, 200) << kBlue;
        QTest::newRow("circle touches the right side") << QPoint(298, 200) << kBlue;
        QTest::newRow("circle crosses the box's diagonal 29 in from the corner")
            << QPoint(129, 129) << kRed;
        QTest::newRow("circle crosses the diagonal near the far corner")
            << QPoint(270, 270) << kRed;
        QTest::newRow("inside the circle") << QPoint(200, 200) << kBlue;
        QTest::newRow("inside the square, outside the circle, below") << QPoint(110, 250) << kBlue;
        QTest::newRow("inside the square's corner, outside the circle")
            << QPoint(105, 105) << kBlue;
        QTest::newRow("the diagonal is hidden under the fill") << QPoint(150, 200) << kBlue;
        QTest::newRow("the diagonal before the square") << QPoint(50, 100) << kBlack;
        QTest::newRow("the diagonal's last pixel before the square") << QPoint(99, 149) << kBlack;
    }
    void grafikaDrawsTheFigure() {
        QFETCH(QPoint, point);
        QFETCH(QRgb, colour);
        PictureWidget image;
        image.resize(321, 281);
        bool stop = false;
        image.Canvas().SetBrushColor(ColorFromRgb({0, 0, 255}));
        Grafika(image, stop);
        QCOMPARE(At(image, point.x(), point.y()), colour);
    }

    void smazatWhitensEveryPixel() {
        PictureWidget image;
        image.resize(321, 281);
        bool stop = false;
        Grafika(image, stop);
        image.Canvas().MoveTo(0, 0);
        image.Canvas().LineTo(320, 280);
        Smazat(image);
        QImage allWhite(321, 281, QImage::Format_RGB32);
        allWhite.fill(Qt::white);
        QCOMPARE(image.Bitmap(), allWhite);
        QCOMPARE(image.Canvas().PenColor(), clRed);
    }

    // A session's drawing shares one painter, which its end ends; outside a session every
    // drawing call ends its own painter, so the bitmap never waits for a painter to end.
    void drawingSessionSharesOnePainterUntilItEnds() {
        testing::FaultyBitmapAndPainterFactory factory;
        PictureWidget image;
        image.resize(321, 281);
        image.SetBitmapAndPainterFactory(factory);
        {
            const DrawingSession session(image);
            Sinus(image);
            QCOMPARE(factory.paintersStarted, 1);
            QVERIFY(factory.painter->isActive());
        }
        QVERIFY(!factory.painter->isActive());
        const QImage plot = image.Bitmap();
        QCOMPARE(plot.pixel(21, 62), kBlack);
        QCOMPARE(plot.pixel(0, 225), kBlack);

        image.Canvas().MoveTo(0, 0);
        image.Canvas().LineTo(0, 10);
        QVERIFY(!factory.painter->isActive());
        image.Canvas().Rectangle(5, 5, 9, 9);
        QCOMPARE(factory.paintersStarted, 3);
        QVERIFY(!factory.painter->isActive());
        QCOMPARE(plot.pixel(0, 0), kWhite); // the copy taken before stays as it was
        QCOMPARE(At(image, 0, 0), kBlack);
    }

    // A session opened before the picture has its bitmap covers the canvas made during it.
    void sessionOpenedBeforeTheBitmapSharesItsPainter() {
        testing::FaultyBitmapAndPainterFactory factory;
        PictureWidget image;
        image.resize(321, 281);
        image.SetBitmapAndPainterFactory(factory);
        {
            const DrawingSession session(image);
            QVERIFY(!image.HasBitmap());
            Sinus(image);
        }
        QCOMPARE(factory.paintersStarted, 1);
        QVERIFY(!factory.painter->isActive());
    }

    void bitmapFailureIsReportedWithItsSize() {
        testing::FaultyBitmapAndPainterFactory factory;
        PictureWidget image;
        image.resize(20, 30);
        image.SetBitmapAndPainterFactory(factory);
        factory.failBitmap = true;
        QCOMPARE(ErrorOf([&] { image.Canvas(); }),
                 std::string("Not enough memory for a picture of 20 x 30 pixels"));
        QVERIFY(!image.HasBitmap());
        factory.failBitmap = false;
        image.Canvas();
        QVERIFY(image.HasBitmap());
    }

    // Painting fails at the second drawing call of one open painter: the error is raised,
    // the first line stays, and the next call may paint again.
    void paintingFailurePartWayKeepsWhatWasDrawn() {
        testing::FaultyBitmapAndPainterFactory factory;
        PictureWidget image;
        image.resize(20, 20);
        image.SetBitmapAndPainterFactory(factory);
        factory.paintsBeforeFailure = 1;
        TCanvas& canvas = image.Canvas();
        {
            const DrawingSession session(image);
            canvas.MoveTo(0, 0);
            canvas.LineTo(0, 10);
            QCOMPARE(ErrorOf([&] { canvas.LineTo(10, 10); }),
                     std::string("Cannot draw on the picture"));
        }
        QVERIFY(!factory.painter->isActive());
        QCOMPARE(At(image, 0, 10), kBlack);
        QCOMPARE(At(image, 5, 10), kWhite);

        factory.paintsBeforeFailure = -1;
        canvas.MoveTo(0, 10);
        canvas.LineTo(10, 10);
        QCOMPARE(At(image, 5, 10), kBlack);
    }

    // A picture without width or height is a valid empty one: every drawing is clipped away.
    void emptyPictureDrawsNothingAndReportsNothing_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("0 x 0") << QSize(0, 0);
        QTest::newRow("no width") << QSize(0, 281);
        QTest::newRow("no height") << QSize(321, 0);
    }
    void emptyPictureDrawsNothingAndReportsNothing() {
        QFETCH(QSize, size);
        testing::FaultyBitmapAndPainterFactory factory;
        PictureWidget image;
        image.resize(size);
        image.SetBitmapAndPainterFactory(factory);
        bool stop = false;
        QCOMPARE(ErrorOf([&] {
                     Sinus(image);
                     Grafika(image, stop);
                     Smazat(image);
                 }),
                 std::string());
        QVERIFY(image.HasBitmap());
        QVERIFY(image.Bitmap().isNull());
        QCOMPARE(factory.paintersStarted, 0);
        QCOMPARE(image.Canvas().PenColor(), clRed);
    }

    // Each command on the form draws with a painter of its own, ended when it returns.
    void everyCommandOnTheFormEndsItsPainter() {
        testing::FaultyBitmapAndPainterFactory factory;
        TForm1 form;
        form.Image1->SetBitmapAndPainterFactory(factory);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QCOMPARE(factory.paintersStarted, 2);
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        QCOMPARE(factory.paintersStarted, 3);
        QVERIFY(!factory.painter->isActive());
    }
};

QTEST_MAIN(PictureWidgetTest)
#include "PictureWidgetTest.moc"
