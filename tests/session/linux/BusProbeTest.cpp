// SPDX-License-Identifier: MIT
#include "BusProbe.h"
#include "BusAddress.h"
#include "WithinBound.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace kreslitko;

class BusProbeTest : public QObject {
    Q_OBJECT

private slots:
    // A socket that takes connections and never answers, as a hung or hostile bus does:
    // libdbus would wait for its greeting for good.
    void aSilentBusIsGivenUpOnInTime() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("bus")));
        const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, path.constData(), sizeof address.sun_path);
        QCOMPARE(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        QCOMPARE(listen(listener, 4), 0);
        const QByteArray bus = UnixSocketAddress({path, false});
        const auto probe = WithinBound([&bus] { return ProbeBus(bus); }, kLocalServerBound);
        QVERIFY(!probe);
        // The probe's thread, still waiting, sees the end of the socket and ends.
        close(listener);
    }

    void noServerNoBus() { QVERIFY(!ProbeBus("unix:path=/nonexistent/bus")); }
};

QTEST_APPLESS_MAIN(BusProbeTest)
#include "BusProbeTest.moc"
