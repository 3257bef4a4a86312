// The commands on the real Qt surface, and a click's way to a repainted frame, in offscreen Qt.
#include "CanvasCommands.h"
#include "QtImage.h"
#include "Sinus.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QTest>

#include <benchmark/benchmark.h>

namespace {

using kreslitko::QtImage;

// A laid-out picture that already has its bitmap.
struct Picture {
    Picture() {
        image.resize(321, 281);
        image.Canvas();
    }
    QtImage image;
};

void BM_Sinus(benchmark::State& state) {
    Picture picture;
    for (auto _ : state) {
        kreslitko::Sinus(picture.image);
    }
}
BENCHMARK(BM_Sinus);

void BM_Grafika(benchmark::State& state) {
    Picture picture;
    bool stop = false;
    for (auto _ : state) {
        kreslitko::Grafika(picture.image, stop);
    }
}
BENCHMARK(BM_Grafika);

void BM_Smazat(benchmark::State& state) {
    Picture picture;
    for (auto _ : state) {
        kreslitko::Smazat(picture.image);
    }
}
BENCHMARK(BM_Smazat);

// Counts the picture's paint events, so that a step ends once the frame is repainted.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

void BM_ClickToRepaintedFrame(benchmark::State& state) {
    kreslitko::TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        state.SkipWithError("the window was not shown");
        return;
    }
    PaintCounter counter;
    form.Image1->installEventFilter(&counter);
    for (auto _ : state) {
        const int before = counter.paints;
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        while (counter.paints == before) {
            QCoreApplication::processEvents();
        }
    }
}
BENCHMARK(BM_ClickToRepaintedFrame);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    kreslitko::TApplication::Prepare();
    kreslitko::TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
