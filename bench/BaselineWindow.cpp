// SPDX-License-Identifier: MIT
// The smallest Qt Widgets window like kreslitko's: a 321 x 281 image and five buttons, the
// yardstick for kreslitko's start-up.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    window.setGeometry(198, 112, 467, 312);
    QImage image(321, 281, QImage::Format_RGB32);
    image.fill(Qt::white);
    auto* picture = new QLabel(&window);
    picture->setGeometry(0, 0, 321, 281);
    picture->setPixmap(QPixmap::fromImage(image));
    int top = 8;
    for (const char* caption : {"UvodPokus", "Barva vyplne", "Sinus", "Stop", "Smazat"}) {
        auto* button = new QPushButton(QString::fromLatin1(caption), &window);
        button->setGeometry(360, top, 75, 25);
        top += 32;
    }
    window.show();
    return QApplication::exec();
}
