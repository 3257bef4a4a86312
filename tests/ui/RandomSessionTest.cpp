// SPDX-License-Identifier: MIT
// Random sequences of the five commands, driven through the buttons, against an independent
// model of what the picture and the colours must then be.
#include "LaidOutPlot.h"
#include "ModalDriver.h"
#include "QtColorConversion.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QColorDialog>
#include <QTest>

#include <random>

using namespace kreslitko;

namespace {

// Each session has its own seed and a new form, so one can be repeated without those before it.
constexpr int kSessions = 2000;
constexpr int kLongestSession = 8;

// What the program must hold after each step, worked out without its code.
struct Model {
    // These defaults are the state expected of a new form. The pen and brush are compared only
    // once a bitmap exists.
    TColor pen = clBlack;
    TColor brush = clWhite;
    TColor chooser = clBlack;
    bool bitmap = false;
    bool stop = false;
};

QRgb Rgb(TColor color) {
    return ToQColor(color).rgb();
}

void Click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Opens the chooser, sets the colour in it and leaves it by finish.
void UseChooser(TForm1& form, TColor colour, void (*finish)(QColorDialog&)) {
    // Set up before the click below, because that click opens the dialog. The captures are copies,
    // so the handler does not depend on this function's parameters.
    testing::WhenModalOpens([colour, finish](QWidget& modal) {
        // A cast to a reference throws std::bad_cast if some other modal window opened.
        auto& dialog = dynamic_cast<QColorDialog&>(modal);
        // Set even when the dialog is then cancelled or closed, so those steps have a changed
        // colour to discard.
        dialog.setCurrentColor(ToQColor(colour));
        finish(dialog);
    });
    Click(form.Button3);
}

void ExpectPlot(const QImage& picture, const Model& model) {
    // A failed QCOMPARE returns only from the function it stands in, so callers of these helpers
    // must ask currentTestFailed.
    for (const auto [column, row] : testing::PlotPixelsInsidePicture()) {
        QCOMPARE(picture.pixel(column, row), Rgb(model.pen));
    }
}

void ExpectFigure(const QImage& picture, const Model& model) {
    // The first point is inside the square but outside the circle and the second inside both; each
    // must show the brush. The third lies on the square's left side, which is red whatever the pen
    // was before.
    QCOMPARE(picture.pixel(110, 250), Rgb(model.brush));
    QCOMPARE(picture.pixel(200, 200), Rgb(model.brush));
    QCOMPARE(picture.pixel(100, 150), Rgb(clRed));
}

void ExpectWhite(const QImage& picture, const Model&) {
    // Takes its size and format from the picture, so that only the pixels can differ.
    QImage white(picture.size(), picture.format());
    white.fill(Qt::white);
    QCOMPARE(picture, white);
}

// For steps after which the pixels are not checked; the colours and flags are still compared.
void ExpectNothingMore(const QImage&, const Model&) {}

// What a step does through the form, what it must do to the model, and what the picture
// must then show.
struct Step {
    const char* name;
    void (*perform)(TForm1& form, TColor colour);
    // Runs after perform and before the comparison, so expectPicture sees the model as it is after
    // the step.
    void (*advance)(Model& model, TColor colour);
    void (*expectPicture)(const QImage& picture, const Model& model);
};

// Rows are picked with equal chance, so three of seven steps open the colour chooser. The lambdas
// capture nothing, which lets them convert to the plain function pointers of Step.
const Step kSteps[] = {
    {"Sinus", [](TForm1& form, TColor) { Click(form.Button1); },
     [](Model& model, TColor) { model.bitmap = true; }, ExpectPlot},
    {"UvodPokus", [](TForm1& form, TColor) { Click(form.Button2); },
     [](Model& model, TColor) {
         model.bitmap = true;
         // The red pen outlasts this step: a later Sinus leaves the model's pen alone, so its
         // curve is then expected in red.
         model.pen = clRed;
         model.stop = false;
     },
     ExpectFigure},
    {"Barva vyplne (confirm)",
     [](TForm1& form, TColor colour) {
         UseChooser(form, colour, [](QColorDialog& dialog) { dialog.accept(); });
     },
     [](Model& model, TColor colour) {
         // Confirming a colour is expected to create the bitmap even though nothing is drawn,
         // while cancelling or closing changes nothing.
         model.bitmap = true;
         model.brush = colour;
         model.chooser = colour;
     },
     ExpectNothingMore},
    {"Barva vyplne (cancel)",
     [](TForm1& form, TColor colour) {
         UseChooser(form, colour, [](QColorDialog& dialog) { dialog.reject(); });
     },
     [](Model&, TColor) {}, ExpectNothingMore},
    {"Barva vyplne (close)",
     [](TForm1& form, TColor colour) {
         UseChooser(form, colour, [](QColorDialog& dialog) { dialog.close(); });
     },
     [](Model&, TColor) {}, ExpectNothingMore},
    {"Stop", [](TForm1& form, TColor) { Click(form.Button4); },
     [](Model& model, TColor) { model.stop = true; }, ExpectNothingMore},
    {"Smazat", [](TForm1& form, TColor) { Click(form.Button5); },
     [](Model& model, TColor) { model.bitmap = true; }, ExpectWhite},
};

} // namespace

class RandomSessionTest : public QObject {
    Q_OBJECT

private slots:
    void sessionsMatchTheModel() {
        // Gives 0 when the variable is unset or not a number, so the default seeds are 0 to 1999.
        // Setting it to a reported seed runs that session first.
        const unsigned firstSeed = qEnvironmentVariableIntValue("KRESLITKO_TEST_SEED");
        for (unsigned seed = firstSeed; seed < firstSeed + kSessions; ++seed) {
            RunSession(seed);
            if (QTest::currentTestFailed()) {
                qWarning("session with seed %u went wrong after: %s", seed,
                         log.toUtf8().constData());
                return;
            }
        }
    }

private:
    void RunSession(unsigned seed) {
        // The seed fixes the steps and colours, but the distributions may turn the same numbers
        // into other values under another standard library.
        std::mt19937 random(seed);
        TForm1 form;
        form.show();
        Model model;
        log.clear();
        const int length = std::uniform_int_distribution<int>(1, kLongestSession)(random);
        for (int i = 0; i < length; ++i) {
            const Step& step = kSteps[std::uniform_int_distribution<std::size_t>(
                0, std::size(kSteps) - 1)(random)];
            const TColor colour{std::uniform_int_distribution<std::uint32_t>(0, 0xFFFFFF)(random)};
            // Logged before the step is performed, so the last name in a failure report is the
            // step that went wrong.
            log += QLatin1String(step.name) + QLatin1String(", ");
            step.perform(form, colour);
            QVERIFY(testing::EveryModalHandled());
            step.advance(model, colour);
            Compare(form, model, step);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
    }

    static void Compare(TForm1& form, const Model& model, const Step& step) {
        QCOMPARE(form.Image1->HasBitmap(), model.bitmap);
        QCOMPARE(form.ColorDialog1.Color(), model.chooser);
        QCOMPARE(form.Stop, model.stop);
        // Must come before the Canvas calls: the first canvas access creates the bitmap, so the
        // check itself would change the form and upset later comparisons.
        if (!model.bitmap) {
            return;
        }
        QCOMPARE(form.Image1->Canvas().PenColor(), model.pen);
        QCOMPARE(form.Image1->Canvas().BrushColor(), model.brush);
        step.expectPicture(form.Image1->Bitmap(), model);
    }

    // A member so that the caller can still print it after RunSession has returned early.
    QString log;
};

int main(int argc, char** argv) {
    // Has to run before the application object is constructed, which is why main is written out
    // here.
    TApplication::Prepare();
    TApplication application(argc, argv);
    RandomSessionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RandomSessionTest.moc"
