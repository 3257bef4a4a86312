// SPDX-License-Identifier: MIT
// The commands on the real Qt picture, a bare QPainter drawing the plot's lines for scale, and
// a click's way to a repainted frame, in offscreen Qt (or on the platform QT_QPA_PLATFORM names).
// Noise: the repetitions (10 unless --benchmark_repetitions says otherwise) run randomly
// interleaved; the verdict is the ratio of the fastest repetitions, and the ratio repetition by
// repetition shows the spread.
#include "CanvasCommands.h"
#include "DrawingSession.h"
#include "PictureWidget.h"
#include "RepetitionReporter.h"
#include "Sinus.h"
#include "SinusLines.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QBackingStore>
#include <QPainter>
#include <QTest>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using kreslitko::PictureWidget;

constexpr QSize kPictureSize{321, 281};

// A laid-out picture that already has its bitmap.
struct Picture {
    Picture() {
        image.resize(kPictureSize);
        image.Canvas();
    }
    PictureWidget image;
};

// As the form runs a command: in a drawing session of its own.
template <typename Command> void RunOnPicture(benchmark::State& state, Command command) {
    Picture picture;
    for (auto _ : state) {
        const kreslitko::DrawingSession session(picture.image);
        command(picture.image);
    }
}

void BM_Sinus(benchmark::State& state) {
    RunOnPicture(state, [](PictureWidget& image) { kreslitko::Sinus(image); });
}
BENCHMARK(BM_Sinus);

// The yardstick for BM_Sinus: the same lines with the same pen, one bare painter on a bitmap
// of the same format, and nothing else.
void BM_BarePainterSinusLines(benchmark::State& state) {
    const std::vector<QLine> lines = kreslitko::bench::SinusLines(kPictureSize);
    Picture picture;
    QImage bitmap(kPictureSize, picture.image.Bitmap().format());
    bitmap.fill(Qt::white);
    for (auto _ : state) {
        QPainter painter(&bitmap);
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::white);
        for (const QLine& line : lines) {
            painter.drawLine(line);
        }
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_BarePainterSinusLines);

void BM_Grafika(benchmark::State& state) {
    bool stop = false;
    RunOnPicture(state, [&stop](PictureWidget& image) { kreslitko::Grafika(image, stop); });
}
BENCHMARK(BM_Grafika);

void BM_Smazat(benchmark::State& state) {
    RunOnPicture(state, [](PictureWidget& image) { kreslitko::Smazat(image); });
}
BENCHMARK(BM_Smazat);

// The repaint's copy of the bitmap into a window of the picture's size, for the backing-store
// formats of the offscreen platform (RGB32) and of a 24-bit X server (ARGB32_Premultiplied):
// both take the plain copy, where a bitmap in another format would be converted every time.
void BM_RepaintCopy(benchmark::State& state) {
    Picture picture;
    const QImage bitmap = picture.image.Bitmap();
    QImage window(kPictureSize, static_cast<QImage::Format>(state.range(0)));
    for (auto _ : state) {
        QPainter painter(&window);
        painter.drawImage(0, 0, bitmap);
    }
    state.SetLabel(std::to_string(bitmap.format()) + " onto " + std::to_string(window.format()));
}
BENCHMARK(BM_RepaintCopy)->Arg(QImage::Format_RGB32)->Arg(QImage::Format_ARGB32_Premultiplied);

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

// The format the window's backing store paints into, and the picture bitmap's.
void AddFormatContext() {
    PictureWidget image;
    image.resize(kPictureSize);
    image.Canvas();
    image.show();
    if (QTest::qWaitForWindowExposed(&image) &&
        image.backingStore()->paintDevice()->devType() == QInternal::Image) {
        const auto* window = static_cast<QImage*>(image.backingStore()->paintDevice());
        benchmark::AddCustomContext("window format", std::to_string(window->format()));
    }
    benchmark::AddCustomContext("bitmap format", std::to_string(image.Bitmap().format()));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    kreslitko::TApplication::Prepare();
    std::vector<std::string> arguments;
    std::vector<char*> withRepetitions = kreslitko::bench::WithRepetitions(argc, argv, arguments);
    int count = static_cast<int>(arguments.size());
    kreslitko::TApplication application(count, withRepetitions.data());
    benchmark::Initialize(&count, withRepetitions.data());
    AddFormatContext();
    kreslitko::bench::RepetitionReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("Sinus on the Qt picture / bare painter, same lines", "BM_Sinus",
                        "BM_BarePainterSinusLines", 1.3);
    benchmark::Shutdown();
    return 0;
}
