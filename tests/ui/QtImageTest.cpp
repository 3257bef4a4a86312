/*
 * Checks the picture widget by drawing on its canvas and reading single pixels back from its
 * bitmap. Each test builds its own image and sizes it before the first canvas access, because that
 * access creates the bitmap at the current size. Drawing then goes either through the canvas
 * directly or through the commands Grafika and Smazat. The last test swaps in a provider that
 * fails on demand, to see what survives an error.
 */
#include "QtImage.h"
#include "CanvasCommands.h"
#include "FaultyBitmapProvider.h"

#include <QTest>

#include <stdexcept>

using namespace kreslitko;

namespace {

QRgb At(const QtImage& image, int x, int y) {
    return image.Bitmap().pixel(x, y);
}

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kRed = qRgb(255, 0, 0);

} // namespace

class QtImageTest : public QObject {
    Q_OBJECT

private slots:
    void bitmapIsMadeOnFirstCanvasAccessAtTheControlsSize() {
        QtImage image;
        image.resize(17, 9);
        QVERIFY(!image.HasBitmap());
        image.Canvas();
        // The bitmap already exists here, so this resize must not change it: the size expected
        // below is still 17 x 9.
        image.resize(40, 40);
        image.Canvas();
        QCOMPARE(image.Bitmap().size(), QSize(17, 9));
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 17; ++x) {
                QCOMPARE(At(image, x, y), kWhite);
            }
        }
    }

    void lineCoversBothEndsAndClipsOutside() {
        QtImage image;
        image.resize(20, 20);
        TCanvas& canvas = image.Canvas();
        canvas.MoveTo(2, 3);
        canvas.LineTo(12, 3);
        canvas.MoveTo(5, 5);
        // The end lies far below the 20 rows, so the line must be cut at row 19 instead of failing
        // or being dropped.
        canvas.LineTo(5, 5000);
        QCOMPARE(At(image, 2, 3), kBlack);
        QCOMPARE(At(image, 12, 3), kBlack);
        QCOMPARE(At(image, 13, 3), kWhite);
        QCOMPARE(At(image, 1, 3), kWhite);
        QCOMPARE(At(image, 5, 19), kBlack);
    }

    void boxAndEllipseStayInsideTheirBox() {
        QtImage image;
        image.resize(20, 20);
        TCanvas& canvas = image.Canvas();
        canvas.SetPenColor(clRed);
        // Colour numbers hold red in the lowest byte, then green, then blue, the reverse of QRgb;
        // this one is pure green.
        canvas.SetBrushColor(0x0000FF00);
        canvas.Rectangle(4, 4, 14, 14);
        QCOMPARE(At(image, 4, 4), kRed);
        // The right and bottom bounds are exclusive: a box from 4 to 14 has its last outline pixel
        // at 13, and 14 stays white.
        QCOMPARE(At(image, 13, 13), kRed);
        QCOMPARE(At(image, 14, 14), kWhite);
        QCOMPARE(At(image, 3, 3), kWhite);
        QCOMPARE(At(image, 8, 8), qRgb(0, 255, 0));
    }

    // The figure on the laid-out picture: red square outline over the box (100, 100) to
    // (300, 300), the circle touching each side's middle, the brush inside, and the diagonal
    // visible only up to the square's left edge.
    void grafikaDrawsTheFigure() {
        QtImage image;
        image.resize(321, 281);
        bool stop = false;
        image.Canvas().SetBrushColor(0x00FF0000);
        Grafika(image, stop);
        const QRgb blue = qRgb(0, 0, 255);

        QCOMPARE(At(image, 100, 100), kRed);
        QCOMPARE(At(image, 299, 100), kRed);
        // The picture is only 281 rows high, so the square's bottom side is cut off and row 280
        // still shows its left side.
        QCOMPARE(At(image, 100, 280), kRed);
        // The diagonal follows y = x + 50 and passes through (99, 149), so the pixel just below it
        // must still be white.
        QCOMPARE(At(image, 99, 150), kWhite);
        // The circle runs along each side at its middle, so one pixel inside is already fill,
        // and crosses the diagonal of the box 29 pixels in from the corners.
        QCOMPARE(At(image, 200, 101), blue);
        QCOMPARE(At(image, 101, 200), blue);
        QCOMPARE(At(image, 298, 200), blue);
        QCOMPARE(At(image, 129, 129), kRed);
        // With a centre near 200 and a radius near 100, the far crossing lies at about 200 + 70.7.
        QCOMPARE(At(image, 270, 270), kRed);
        QCOMPARE(At(image, 200, 200), blue); // inside the circle
        QCOMPARE(At(image, 110, 250), blue); // inside the square, outside the circle
        QCOMPARE(At(image, 105, 105), blue);
        QCOMPARE(At(image, 150, 200), blue); // the diagonal is hidden under the fill
        QCOMPARE(At(image, 50, 100), kBlack);
        QCOMPARE(At(image, 99, 149), kBlack);
    }

    void smazatWhitensEveryPixel() {
        QtImage image;
        image.resize(321, 281);
        bool stop = false;
        Grafika(image, stop);
        image.Canvas().MoveTo(0, 0);
        image.Canvas().LineTo(320, 280);
        Smazat(image);
        QImage allWhite(321, 281, QImage::Format_RGB32);
        allWhite.fill(Qt::white);
        QCOMPARE(image.Bitmap(), allWhite);
        // Clearing whitens the picture but must leave the pen as Grafika set it.
        QCOMPARE(image.Canvas().PenColor(), clRed);
    }

    void failuresThrowAndKeepWhatWasDrawn() {
        // Declared before the image so that it is destroyed after it, as the image draws through
        // it.
        testing::FaultyBitmapProvider provider;
        QtImage image;
        image.resize(20, 20);
        image.SetBitmapProvider(provider);
        provider.failBitmap = true;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, image.Canvas());
        QVERIFY(!image.HasBitmap());

        provider.failBitmap = false;
        // One painting call succeeds and the next fails. MoveTo paints nothing and does not use up
        // the allowance, so the first LineTo gets through and the second throws.
        provider.paintsBeforeFailure = 1;
        image.Canvas().MoveTo(0, 0);
        image.Canvas().LineTo(0, 10);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, image.Canvas().LineTo(10, 10));
        QCOMPARE(At(image, 0, 10), kBlack);
        // The failed line would have crossed this pixel, so white shows that it left no trace
        // here.
        QCOMPARE(At(image, 5, 10), kWhite);
    }
};

QTEST_MAIN(QtImageTest)
#include "QtImageTest.moc"
