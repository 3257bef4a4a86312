// SPDX-License-Identifier: MIT
#include "BusAddress.h"

#include <QTest>

using namespace kreslitko;

// Checks the way from a bus address to the socket it names, and back. DaemonSocket gives a
// UnixSocketName, which is a name and a flag for abstract ones, or no value when the address is
// not of the accepted form. A table covers accepted and refused forms, a second test covers the
// optional guid, and a third passes what UnixSocketAddress writes through DaemonSocket and expects
// the same name again. The toString specialization lets a failed comparison print these values.
Q_DECLARE_METATYPE(std::optional<UnixSocketName>)

class BusAddressTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTheFormABusDaemonGivesHasASocket_data() {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<std::optional<UnixSocketName>>("socket");
        const QByteArray guid = ",guid=0123456789abcdef0123456789ABCDEF";
        const std::optional<UnixSocketName> none;
        // Wraps a path as the expected socket file, with the abstract flag off.
        const auto file = [](const char* name) {
            return std::optional(UnixSocketName{name, false});
        };
        QTest::newRow("path") << "unix:path=/tmp/dbus-AbC123" + guid << file("/tmp/dbus-AbC123");
        QTest::newRow("abstract") << "unix:abstract=/tmp/dbus-AbC123" + guid
                                  << std::optional(UnixSocketName{"/tmp/dbus-AbC123", true});
        QTest::newRow("no transport") << guid.mid(1) + ",path=/tmp/dbus-x" << none;
        QTest::newRow("guid before socket")
            << "unix:" + guid.mid(1) + ",path=/tmp/dbus-x" << file("/tmp/dbus-x");
        // The expected name is the decoded one: "%2d" becomes "-" and "%20" a space.
        QTest::newRow("escaped") << "unix:path=/tmp/dbus%2dx%20y" + guid << file("/tmp/dbus-x y");
        QTest::newRow("no guid") << QByteArray("unix:path=/tmp/dbus-x") << none;
        QTest::newRow("short guid") << QByteArray("unix:path=/tmp/dbus-x,guid=0123") << none;
        QTest::newRow("no socket") << "unix:" + guid.mid(1) << none;
        // Exactly one key may name the socket; with two it would be open which of them a client
        // connects to.
        QTest::newRow("path and abstract") << "unix:path=/tmp/a,abstract=/tmp/b" + guid << none;
        QTest::newRow("two paths") << "unix:path=/tmp/a,path=/tmp/b" + guid << none;
        QTest::newRow("relative path") << "unix:path=dbus-x" + guid << none;
        // In D-Bus addresses tmpdir and runtime tell a server where to listen, so they name no
        // socket to connect to.
        QTest::newRow("tmpdir") << "unix:tmpdir=/tmp" + guid << none;
        QTest::newRow("runtime") << "unix:runtime=yes" + guid << none;
        QTest::newRow("unixexec") << "unixexec:path=/usr/bin/touch,argv0=touch,argv1=/tmp/x" + guid
                                  << none;
        QTest::newRow("autolaunch") << QByteArray("autolaunch:") << none;
        QTest::newRow("tcp") << "tcp:host=127.0.0.1,port=9" + guid << none;
        QTest::newRow("second address") << "unix:path=/tmp/a" + guid + ";autolaunch:" << none;
        QTest::newRow("empty value") << "unix:path=" + guid << none;
        QTest::newRow("broken escape") << "unix:path=/tmp/a%4" + guid << none;
        // The length of 18 keeps the NUL and the "b" behind it, which the literal alone would
        // lose.
        QTest::newRow("NUL inside") << QByteArray("unix:path=/tmp/a\0b", 18) + guid << none;
        // The escape itself is well formed, but a file path ends at its first NUL, so the decoded
        // name could not be used whole.
        QTest::newRow("escaped NUL") << "unix:path=/tmp/a%00b" + guid << none;
        // libdbus would connect to the name before the NUL, not to the one checked.
        QTest::newRow("abstract, escaped NUL") << "unix:abstract=/tmp/a%00b" + guid << none;
        QTest::newRow("newline") << "unix:path=/tmp/a\n" + guid << none;
        QTest::newRow("empty") << QByteArray() << none;
    }
    void onlyTheFormABusDaemonGivesHasASocket() {
        QFETCH(QByteArray, address);
        QFETCH(std::optional<UnixSocketName>, socket);
        QCOMPARE(DaemonSocket(address, Guid::Required), socket);
    }

    // The accessibility bus and a bus the user names need no guid.
    void aGuidMayBeOptional() {
        QCOMPARE(DaemonSocket("unix:path=/run/user/1000/at-spi/bus", Guid::Optional),
                 std::optional(UnixSocketName{"/run/user/1000/at-spi/bus", false}));
        // Optional means that the guid may be absent, not that it may be malformed: four digits
        // are still refused.
        QCOMPARE(DaemonSocket("unix:path=/tmp/a,guid=0123", Guid::Optional), std::nullopt);
    }

    // What libdbus decodes of the address is the name it was made from.
    void anAddressNamesItsSocket_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("plain") << QByteArray("/run/user/1000/bus");
        // Unescaped, the comma would end the path and the rest would read as a guid key.
        QTest::newRow("comma and equals") << QByteArray("/tmp/a,guid=b;c");
        // The percent sign needs escaping as well, or the "%2d" in the name would come back as
        // "-".
        QTest::newRow("space and percent") << QByteArray("/tmp/my bus%2d");
        // The last byte is not valid UTF-8, so the name has to be carried as bytes and not as
        // text.
        QTest::newRow("not ASCII") << QByteArray("/tmp/\xc3\xa9\xff");
    }
    void anAddressNamesItsSocket() {
        QFETCH(QByteArray, name);
        for (const bool abstract : {false, true}) {
            const UnixSocketName socket{name, abstract};
            QCOMPARE(DaemonSocket(UnixSocketAddress(socket), Guid::Optional),
                     std::optional(socket));
        }
    }
};

namespace QTest {
template <> char* toString(const std::optional<UnixSocketName>& socket) {
    if (!socket) {
        return qstrdup("none");
    }
    // QTest frees the returned text with delete[], hence qstrdup. Percent encoding keeps
    // unprintable bytes of the name visible.
    return qstrdup((socket->abstract ? "abstract " : "file ") + socket->name.toPercentEncoding());
}
} // namespace QTest

QTEST_APPLESS_MAIN(BusAddressTest)
#include "BusAddressTest.moc"
