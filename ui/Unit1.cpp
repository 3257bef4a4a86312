// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include "Accessibility.h"
#include "ApplicationTitle.h"
#include "CanvasCommands.h"
#include "DrawingSession.h"
#include "ErrorBox.h"
#include "LayoutScaling.h"
#include "Sinus.h"
#include "WindowFrame.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace kreslitko {

TForm1::TForm1(QWidget* parent) : QScrollArea(parent) {
    setupUi(this);
    // A right-to-left translation of Qt's dialogs turns the application right to left; the
    // form keeps its designed places and its order in every language.
    setLayoutDirection(Qt::LeftToRight);
    // A top-level widget's place is its frame's; its size, until the frame is known, the
    // client area's.
    move(OuterGeometry().topLeft());
    resize(OuterGeometry().size());
    // Task bars show the icon text, so they show the application title, not "Form1".
    setWindowIconText(CurrentApplicationTitle());
    ApplyFontAndScaling();
    DescribePicture();
    for (QPushButton* button : Buttons()) {
        button->installEventFilter(this);
    }
    // Enter or Space right after start runs the plot.
    Button1->setFocus();
}

// DejaVu Sans Condensed stands in for the layout's 8-point system font: at 11 pixels its line
// height is the layout's 13, so at 96 dpi nothing is rescaled, and being narrower than DejaVu
// Sans at the same height it leaves the style's margins beside "Barva vyplne" in its 75-pixel
// button. The layout is worked out in device pixels and placed in logical ones.
void TForm1::ApplyFontAndScaling() {
    const double scale = screen()->devicePixelRatio();
    QFont deviceFont{QString::fromLatin1(kFormFontFamily)};
    deviceFont.setPixelSize(
        FormFontPixelSize(LayoutDotsPerInch(screen()->logicalDotsPerInchY(), scale)));
    const int lineHeight = QFontMetrics(deviceFont).height();
    QFont formFont = deviceFont;
    formFont.setPixelSize(qRound(deviceFont.pixelSize() / scale));
    setFont(formFont);
    const QRect picture = ScaleControl(Image1->geometry(), lineHeight);
    Image1->setGeometry(ToLogicalPixels(picture, scale));
    Image1->SetDeviceSize(picture.size());
    for (QPushButton* button : Buttons()) {
        button->setGeometry(ToLogicalPixels(ScaleControl(button->geometry(), lineHeight), scale));
    }
    const QRect covered = Controls->childrenRect();
    Controls->setFixedSize(covered.right() + 1, covered.bottom() + 1);
}

QList<QPushButton*> TForm1::Buttons() const {
    return Controls->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
}

// A command that failed leaves the description as it was: what it drew is not known.
// The colours are read before the command draws: the figure's line takes the pen that the
// previous figure left.
void TForm1::Grafika() {
    TColor line{};
    TColor fill{};
    if (RunCommand([this, &line, &fill] {
            const TCanvas& canvas = Image1->Canvas();
            line = canvas.PenColor();
            fill = canvas.BrushColor();
            kreslitko::Grafika(*Image1, Stop);
        })) {
        shown.AddFigure(line, fill);
        DescribePicture();
    }
}

void TForm1::Sinus() {
    TColor pen{};
    if (RunCommand([this, &pen] {
            pen = Image1->Canvas().PenColor();
            kreslitko::Sinus(*Image1);
        })) {
        shown.AddSineCurve(pen);
        DescribePicture();
    }
}

void TForm1::VyberBarvu() {
    // A confirmed colour gives the picture its bitmap.
    if (RunCommand([this] { kreslitko::VyberBarvu(*Image1, ColorDialog1); })) {
        DescribePicture();
    }
}

void TForm1::Smazat() {
    if (RunCommand([this] { kreslitko::Smazat(*Image1); })) {
        shown.Clear();
        DescribePicture();
    }
}

void TForm1::NastavStop() {
    RunCommand([this] { kreslitko::NastavStop(Stop); });
}

bool TForm1::RunCommand(const std::function<void()>& command) {
    const bool wasActive = isActiveWindow();
    bool ran = true;
    try {
        // The command's drawing shares one painter, ended before anything repaints.
        const DrawingSession session(*Image1);
        command();
    } catch (...) {
        ShowErrorBoxForCurrentException(this);
        ran = false;
    }
    // Whether the window that was active before a modal chooser or error box gets the
    // activation back when that closes is the window system's choice; the form takes it.
    if (wasActive && isVisible() && !isActiveWindow()) {
        activateWindow();
    }
    return ran;
}

void TForm1::DescribePicture() {
    ChangeAccessibleDescription(*Image1, shown.Description(Image1->HasBitmap()));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        FitFrameOnce();
    } else if (event->type() == QEvent::KeyPress && ConsumesKey(*static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

// Arrow keys move the focus through the buttons; Enter activates the focused button only
// without Shift, Ctrl or Alt. True when the key is used up here.
bool TForm1::ConsumesKey(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextPrevChild(true);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
        focusNextPrevChild(false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return (key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
    default:
        return false;
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    windowHandle()->installEventFilter(this);
}

void TForm1::changeEvent(QEvent* event) {
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        FitFrameOnce();
    }
}

// The frame's size is known only once a window manager has decorated the window; then the
// client area shrinks so that the outer size is the designed one. This waits until the
// window is on the screen in its normal state: resizing a window that the window manager
// minimised or maximised as it mapped it, before Qt has learnt so, can bring it back to normal.
void TForm1::FitFrameOnce() {
    const QSize frame = frameGeometry().size() - size();
    if (!frameFitted && !frame.isNull() && windowHandle() != nullptr &&
        windowHandle()->isExposed() && windowState() == Qt::WindowNoState) {
        frameFitted = true;
        FitOuterFrame(*this, OuterGeometry());
    }
}

QRect TForm1::OuterGeometry() const {
    return property(kOuterGeometry).toRect();
}

} // namespace kreslitko
