// SPDX-License-Identifier: MIT
// The yardstick that does the work a user sees of kreslitko, and nothing else: the form's
// borderless scroll area holding the five buttons where the form has them, in the form's
// font, and a 321 x 281 picture that shows nothing until it is first drawn on. "Sinus" draws
// the plot's 101 lines with one QPainter on a bitmap of the picture's format, "Smazat" clears
// it with a white rectangle, each then repainting it. The lines are worked out once, at the
// first click, so that neither start-up nor a timed click pays for the plot's arithmetic.
#include "SinusLines.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>

#include <optional>
#include <vector>

namespace {

constexpr QSize kPictureSize{321, 281};

class Picture : public QWidget {
public:
    explicit Picture(QWidget* parent) : QWidget(parent) {
        setGeometry(QRect(QPoint(0, 0), kPictureSize));
    }

    void DrawSinus() {
        if (lines.empty()) {
            lines = kreslitko::bench::SinusLines(kPictureSize);
        }
        QPainter painter(&Bitmap());
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::white);
        for (const QLine& line : lines) {
            painter.drawLine(line);
        }
        update();
    }

    void Clear() {
        QPainter painter(&Bitmap());
        painter.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::white);
        // A one-pixel outline covers the rectangle's width plus one.
        painter.drawRect(QRect(QPoint(0, 0), kPictureSize - QSize(1, 1)));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (bitmap) {
            QPainter painter(this);
            painter.drawImage(0, 0, *bitmap);
        }
    }

private:
    QImage& Bitmap() {
        if (!bitmap) {
            bitmap.emplace(kPictureSize, QImage::Format_RGB32);
            bitmap->fill(Qt::white);
        }
        return *bitmap;
    }

    std::optional<QImage> bitmap;
    std::vector<QLine> lines;
};

QPushButton* AddButton(QWidget* controls, const char* caption, int top) {
    auto* button = new QPushButton(QString::fromLatin1(caption), controls);
    button->setGeometry(360, top, 75, 25);
    button->setAutoDefault(true);
    return button;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QScrollArea window;
    window.setWindowTitle(QStringLiteral("Baseline same work"));
    window.setGeometry(198, 112, 467, 312);
    window.setFocusPolicy(Qt::NoFocus);
    window.setFrameShape(QFrame::NoFrame);
    window.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(11);
    window.setFont(font);
    auto* controls = new QWidget;
    controls->setFixedSize(435, 281);
    auto* picture = new Picture(controls);
    AddButton(controls, "UvodPokus", 8);
    AddButton(controls, "Barva vyplne", 40);
    QPushButton* sinus = AddButton(controls, "Sinus", 72);
    AddButton(controls, "Stop", 104);
    QPushButton* smazat = AddButton(controls, "Smazat", 144);
    QObject::connect(sinus, &QPushButton::clicked, picture, &Picture::DrawSinus);
    QObject::connect(smazat, &QPushButton::clicked, picture, &Picture::Clear);
    window.setWidget(controls);
    sinus->setFocus();
    window.show();
    return QApplication::exec();
}
