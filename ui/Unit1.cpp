#include "Unit1.h"

#include "ApplicationTitle.h"
#include "CanvasCommands.h"
#include "ErrorBox.h"
#include "LayoutScaling.h"
#include "Sinus.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>

namespace kreslitko {

bool Stop = false;

namespace {

// Where the window opens and its outer size, frame and caption bar included.
constexpr QPoint kDesignedPosition{198, 112};
constexpr QSize kOuterSize{467, 312};

} // namespace

TForm1::TForm1(QWidget* parent) : QScrollArea(parent) {
    setupUi(this);
    move(kDesignedPosition);
    // Task bars show the icon text, so they show the application title, not "Form1".
    setWindowIconText(ApplicationTitle(QCoreApplication::applicationFilePath()));
    ApplyFontAndScaling();
    for (QPushButton* button : {Button1, Button2, Button3, Button4, Button5}) {
        button->installEventFilter(this);
    }
    // Enter or Space right after start runs the plot.
    Button1->setFocus();
}

void TForm1::ApplyFontAndScaling() {
    QFont formFont(QStringLiteral("DejaVu Sans"));
    formFont.setPixelSize(FormFontPixelSize(qRound(screen()->logicalDotsPerInchY())));
    setFont(formFont);
    const int lineHeight = QFontMetrics(formFont).height();
    for (QWidget* control :
         std::initializer_list<QWidget*>{Image1, Button1, Button2, Button3, Button4, Button5}) {
        control->setGeometry(ScaleControl(control->geometry(), lineHeight));
    }
    const QRect covered = Controls->childrenRect();
    Controls->setFixedSize(covered.right() + 1, covered.bottom() + 1);
}

void TForm1::Grafika() {
    RunCommand([this] { kreslitko::Grafika(*Image1, Stop); });
}

void TForm1::Sinus() {
    RunCommand([this] { kreslitko::Sinus(*Image1); });
}

void TForm1::VyberBarvu() {
    RunCommand([this] { kreslitko::VyberBarvu(*Image1, ColorDialog1); });
}

void TForm1::Smazat() {
    RunCommand([this] { kreslitko::Smazat(*Image1); });
}

void TForm1::NastavStop() {
    RunCommand([] { kreslitko::NastavStop(Stop); });
}

void TForm1::RunCommand(const std::function<void()>& command) {
    try {
        // The command's drawing shares one painter, ended before anything repaints.
        const auto endPainting = qScopeGuard([this] { Image1->EndPainting(); });
        command();
    } catch (...) {
        ShowErrorBoxForCurrentException(this);
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QScrollArea::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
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
        // Enter activates the focused button only without Shift, Ctrl or Alt.
        return (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) !=
               0;
    default:
        return QScrollArea::eventFilter(watched, event);
    }
}

void TForm1::moveEvent(QMoveEvent* event) {
    QScrollArea::moveEvent(event);
    // The frame's size is known only once a window manager has decorated the window; then
    // the client area shrinks so that the outer size is the designed one. A window that the
    // window manager maximised or minimised is left as it is.
    const QSize frame = frameGeometry().size() - size();
    if (!frameFitted && !frame.isNull() && windowState() == Qt::WindowNoState) {
        frameFitted = true;
        resize(kOuterSize - frame);
    }
}

} // namespace kreslitko
