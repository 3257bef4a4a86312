// SPDX-License-Identifier: MIT
// The yardstick for kreslitko's click to pixels: a bare Qt window whose "Sinus" button fills
// its 321 x 281 image black and whose "Smazat" button fills it white, each then repainting it,
// with the buttons where kreslitko has them.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QWidget>

namespace {

class Picture : public QWidget {
public:
    explicit Picture(QWidget* parent) : QWidget(parent) {
        setGeometry(0, 0, 321, 281);
        bitmap.fill(Qt::white);
    }

    void Fill(Qt::GlobalColor colour) {
        bitmap.fill(colour);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, bitmap);
    }

private:
    QImage bitmap{321, 281, QImage::Format_RGB32};
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Baseline click"));
    window.setGeometry(198, 112, 467, 312);
    auto* picture = new Picture(&window);
    auto* sinus = new QPushButton(QStringLiteral("Sinus"), &window);
    sinus->setGeometry(360, 72, 75, 25);
    QObject::connect(sinus, &QPushButton::clicked, [picture] { picture->Fill(Qt::black); });
    auto* smazat = new QPushButton(QStringLiteral("Smazat"), &window);
    smazat->setGeometry(360, 144, 75, 25);
    QObject::connect(smazat, &QPushButton::clicked, [picture] { picture->Fill(Qt::white); });
    window.show();
    return QApplication::exec();
}
