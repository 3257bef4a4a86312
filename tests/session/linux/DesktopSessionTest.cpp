// SPDX-License-Identifier: MIT
#include "DesktopSession.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kreslitko;

// Runs PrepareDesktopSession and reads back two environment variables, the session bus address and
// the switch that keeps Qt from the desktop portal. The environment belongs to the whole process,
// so each test first sets or clears both, whatever the other one left there.
class DesktopSessionTest : public QObject {
    Q_OBJECT

private slots:
    void withoutABusNoPortalIsAsked() {
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        qunsetenv("DISPLAY");
        qunsetenv("QT_NO_XDG_DESKTOP_PORTAL");
        // An empty runtime folder hides the bus of whoever runs the test, as clearing DISPLAY
        // hides one published there.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        PrepareDesktopSession();
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QByteArray("unix:path=/dev/null"));
        QCOMPARE(qgetenv("QT_NO_XDG_DESKTOP_PORTAL"), QByteArray("1"));
    }

    void withTheUsersBusThePortalIsLeftToQt() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1000/bus");
        qunsetenv("QT_NO_XDG_DESKTOP_PORTAL");
        PrepareDesktopSession();
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), QByteArray("unix:path=/run/user/1000/bus"));
        QVERIFY(!qEnvironmentVariableIsSet("QT_NO_XDG_DESKTOP_PORTAL"));
    }
};

QTEST_APPLESS_MAIN(DesktopSessionTest)
#include "DesktopSessionTest.moc"
