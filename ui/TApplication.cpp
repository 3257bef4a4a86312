// SPDX-License-Identifier: MIT
#include "TApplication.h"

#include "Accessibility.h"
#include "DesktopSession.h"
#include "ErrorBox.h"
#include "QtTranslations.h"
#include "ShippedFont.h"
#include "Unit1.h"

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
    PrepareDesktopSession();
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setWindowIcon(QPixmap::fromImage(ProgramIcon()));
    ProvideShippedFont(QString::fromLatin1(kFormFontFamily),
                       QStringLiteral("DejaVuSansCondensed.ttf"));
    // After the application's own factory for Qt's widgets, which would otherwise answer for
    // the buttons: the factory installed last is asked first. The form's and the picture's
    // object names in Unit1.ui.
    InstallAccessibleFactory(QStringLiteral(KRESLITKO_FORM_OBJECT_NAME),
                             QStringLiteral(KRESLITKO_PICTURE_OBJECT_NAME));
    // Before any window exists: a dialog takes its texts and its layout direction as it is made,
    // the form its picture's name.
    if (LoadQtTranslations(qtTranslations)) {
        installTranslator(&qtTranslations);
    }
    if (LoadTranslation(programTranslations, QStringLiteral("kreslitko"),
                        QStringLiteral(":/kreslitko/translations"))) {
        installTranslator(&programTranslations);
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
