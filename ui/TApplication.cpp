// SPDX-License-Identifier: MIT
#include "TApplication.h"

#include "Accessibility.h"
#include "ErrorBox.h"
#include "QtTranslations.h"
#include "SessionBus.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QSettings>

namespace kreslitko {

namespace {

// QColorDialog loads its custom colours from the QtProject settings on first use and saves
// them there when a dialog closes. Pointing every settings path at a place where no file can
// exist keeps both away from the user's configuration; this program has no settings of its own.
void KeepDialogSettingsOutOfTheUsersFiles() {
    const QString nowhere = QStringLiteral("/dev/null");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, nowhere);
        QSettings::setPath(format, QSettings::SystemScope, nowhere);
    }
}

// Must run before anything of Qt connects to the bus.
void UseOnlyARunningSessionBus() {
    if (const auto address = SessionBusAddressOverride(LookForSessionBus())) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", *address);
        if (*address == kRefusingBusAddress) {
            // No desktop portal can answer then. Qt 6.8 would still ask one for its screenshot
            // interface's version, and keep the unanswered call's watcher until exit.
            qputenv("QT_NO_XDG_DESKTOP_PORTAL", "1");
        }
    }
}

// Under GNOME and its kin Qt's GTK theme starts GTK only to read its settings, from which the
// palette follows; no GTK window is ever shown (Qt's own dialogs are used). GTK's own
// screen-reader bridge would put a second, empty application of this name on the
// accessibility bus beside Qt's, and GDK's OpenGL probe, made by the first GTK client of an
// X server, would load the GL driver (+45 ms, +53 MB) for windows that never exist.
void KeepGtkToItsSettings() {
    qputenv("NO_AT_BRIDGE", "1");
    qputenv("GDK_GL", "disable");
}

} // namespace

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
    KeepDialogSettingsOutOfTheUsersFiles();
    UseOnlyARunningSessionBus();
    KeepGtkToItsSettings();
    // The form's and the picture's object names in Unit1.ui.
    InstallAccessibleFactory(QStringLiteral("Form1"), QStringLiteral("Image1"));
    // Wayland's app id, which compositors match with the desktop file.
    QGuiApplication::setDesktopFileName(QStringLiteral(KRESLITKO_APP_ID));
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setWindowIcon(QPixmap::fromImage(ProgramIcon()));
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
