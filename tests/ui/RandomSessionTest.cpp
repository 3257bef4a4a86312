// Random sequences of the five commands, driven through the buttons, against an independent
// model of what the picture and the colours must then be.
#include "ModalDriver.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QColorDialog>
#include <QTest>

#include <random>

using namespace kreslitko;

namespace {

constexpr int kSessions = 2000;
constexpr int kLongestSession = 8;

enum class Step { Sinus, UvodPokus, ConfirmColour, CancelChooser, CloseChooser, Stop, Smazat };

const char* Name(Step step) {
    switch (step) {
    case Step::Sinus:
        return "Sinus";
    case Step::UvodPokus:
        return "UvodPokus";
    case Step::ConfirmColour:
        return "Barva vyplne (confirm)";
    case Step::CancelChooser:
        return "Barva vyplne (cancel)";
    case Step::CloseChooser:
        return "Barva vyplne (close)";
    case Step::Stop:
        return "Stop";
    case Step::Smazat:
        return "Smazat";
    }
    return "?";
}

// What the program must hold after each step, worked out without its code.
struct Model {
    TColor pen = 0x000000;
    TColor brush = 0xFFFFFF;
    TColor chooser = 0x000000;
    bool bitmap = false;
    bool stop = false;
};

QRgb Rgb(TColor color) {
    return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// End points of the plot's segments on the 321 x 281 picture.
const QPoint kPlotPoints[] = {{21, 62},   {278, 250}, {0, 225},   {3, 228},   {106, 189},
                              {109, 184}, {160, 128}, {177, 125}, {225, 164}, {318, 248}};

} // namespace

class RandomSessionTest : public QObject {
    Q_OBJECT

private slots:
    void sessionsMatchTheModel() {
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
        std::mt19937 random(seed);
        Stop = false;
        TForm1 form;
        form.show();
        Model model;
        log.clear();
        const int length = std::uniform_int_distribution<int>(1, kLongestSession)(random);
        for (int i = 0; i < length; ++i) {
            const auto step = static_cast<Step>(std::uniform_int_distribution<int>(0, 6)(random));
            const TColor colour = std::uniform_int_distribution<TColor>(0, 0xFFFFFF)(random);
            log += QLatin1String(Name(step)) + QLatin1String(", ");
            Perform(form, step, colour);
            Advance(model, step, colour);
            Compare(form, model, step);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
    }

    static void Perform(TForm1& form, Step step, TColor colour) {
        switch (step) {
        case Step::Sinus:
            QTest::mouseClick(form.Button1, Qt::LeftButton);
            break;
        case Step::UvodPokus:
            QTest::mouseClick(form.Button2, Qt::LeftButton);
            break;
        case Step::ConfirmColour:
        case Step::CancelChooser:
        case Step::CloseChooser:
            testing::WhenModalOpens([step, colour](QWidget& modal) {
                auto& dialog = dynamic_cast<QColorDialog&>(modal);
                dialog.setCurrentColor(QColor::fromRgb(Rgb(colour)));
                if (step == Step::ConfirmColour) {
                    dialog.accept();
                } else if (step == Step::CancelChooser) {
                    dialog.reject();
                } else {
                    dialog.close();
                }
            });
            QTest::mouseClick(form.Button3, Qt::LeftButton);
            break;
        case Step::Stop:
            QTest::mouseClick(form.Button4, Qt::LeftButton);
            break;
        case Step::Smazat:
            QTest::mouseClick(form.Button5, Qt::LeftButton);
            break;
        }
    }

    static void Advance(Model& model, Step step, TColor colour) {
        switch (step) {
        case Step::Sinus:
        case Step::Smazat:
            model.bitmap = true;
            break;
        case Step::UvodPokus:
            model.bitmap = true;
            model.pen = 0x0000FF;
            model.stop = false;
            break;
        case Step::ConfirmColour:
            model.bitmap = true;
            model.brush = colour;
            model.chooser = colour;
            break;
        case Step::Stop:
            model.stop = true;
            break;
        case Step::CancelChooser:
        case Step::CloseChooser:
            break;
        }
    }

    static void Compare(TForm1& form, const Model& model, Step step) {
        QCOMPARE(form.Image1->HasBitmap(), model.bitmap);
        QCOMPARE(form.ColorDialog1.Color(), model.chooser);
        QCOMPARE(Stop, model.stop);
        if (!model.bitmap) {
            return;
        }
        QCOMPARE(form.Image1->Canvas().PenColor(), model.pen);
        QCOMPARE(form.Image1->Canvas().BrushColor(), model.brush);
        const QImage picture = form.Image1->Bitmap();
        switch (step) {
        case Step::Sinus:
            for (const QPoint point : kPlotPoints) {
                QCOMPARE(picture.pixel(point), Rgb(model.pen));
            }
            break;
        case Step::UvodPokus:
            QCOMPARE(picture.pixel(110, 250), Rgb(model.brush));
            QCOMPARE(picture.pixel(200, 200), Rgb(model.brush));
            QCOMPARE(picture.pixel(100, 150), Rgb(0x0000FF));
            break;
        case Step::Smazat: {
            QImage white(picture.size(), picture.format());
            white.fill(Qt::white);
            QCOMPARE(picture, white);
            break;
        }
        default:
            break;
        }
    }

    QString log;
};

int main(int argc, char** argv) {
    TApplication::Prepare();
    TApplication application(argc, argv);
    RandomSessionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RandomSessionTest.moc"
