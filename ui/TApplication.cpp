// SPDX-License-Identifier: MIT
#include "TApplication.h"

#include "DesktopSession.h"
#include "ErrorBox.h"
#include "QtTranslations.h"
#include "ShippedFont.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

namespace kreslitko {

QImage ProgramIcon() {
    // Raw pixels of icons/kreslitko.png, so that no image-format plugin need be loaded.
    const QByteArray pixels =
        QResource(QStringLiteral(":/kreslitko/kreslitko.rgba")).uncompressedData();
    constexpr int kSide = 32;
    if (pixels.size() != kSide * kSide * 4) {
        return {};
    }
    return QImage(reinterpret_cast<const uchar*>(pixels.constData()), kSide, kSide,
                  QImage::Format_RGBA8888)
        .copy();
}

void TApplication::Prepare() {
    // The layout scales itself from the screen's resolution; Qt must not scale again. A
    // Wayland output's scale still reaches the program as a device pixel ratio, which the
    // layout takes into account.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // A native chooser would be another program's window, beyond the reach of the placement,
    // the custom colours kept in memory and the tests; Qt's own dialog is the same everywhere.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // The form's and the picture's object names in Unit1.ui.
    PrepareDesktopSession(QStringLiteral("Form1"), QStringLiteral("Image1"));
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setWindowIcon(QPixmap::fromImage(ProgramIcon()));
    // The form's font; the Windows package ships it beside the program.
    ProvideShippedFont(QStringLiteral("DejaVu Sans Condensed"),
                       QStringLiteral("DejaVuSansCondensed.ttf"));
    // Before any dialog exists: a dialog takes its texts and its layout direction as it is made.
    if (LoadQtTranslations(qtTranslations)) {
        installTranslator(&qtTranslations);
    }
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ++exceptionsCaughtByNet;
        ShowErrorBoxForCurrentException(activeWindow());
    }
    return false;
}

} // namespace kreslitko
