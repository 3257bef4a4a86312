// SPDX-License-Identifier: MIT
#include "FoundBus.h"
#include "ListeningSocket.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace kreslitko;

// Checks how CheckedBusAddress sorts an address into none, foreign, the user's own or the user's
// abstract. The table holds addresses with no server behind them, while the second test opens real
// sockets in this process, one by path and one abstract, and asks for them under several names.
// Its order matters: the folder is opened to all users last, because from then on the path no
// longer counts as the user's.
class FoundBusTest : public QObject {
    Q_OBJECT

private slots:
    // Without a server behind it even a well-formed address is not the user's.
    void anAddressIsCheckedByWhatIsBehindIt_data() {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<FoundBus::Kind>("kind");
        QTest::newRow("empty") << QByteArray() << FoundBus::Kind::None;
        QTest::newRow("unixexec") << QByteArray("unixexec:path=/usr/bin/touch")
                                  << FoundBus::Kind::Foreign;
        QTest::newRow("tcp") << QByteArray("tcp:host=127.0.0.1,port=9") << FoundBus::Kind::Foreign;
        QTest::newRow("no server")
            << QByteArray("unix:path=/nonexistent/bus") << FoundBus::Kind::Foreign;
    }
    void anAddressIsCheckedByWhatIsBehindIt() {
        QFETCH(QByteArray, address);
        QFETCH(FoundBus::Kind, kind);
        QCOMPARE(CheckedBusAddress(address, Guid::Optional).kind, kind);
    }

    // A live server of the user's passes only where no other user could swap its name, and
    // what is handed on names the socket checked.
    void aLiveSocketIsTheUsersWhereItsNameStaysPut() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QByteArray directory = QFile::encodeName(folder.path());
        const ListeningSocket file({directory + "/bus", false});
        // Abstract names have no folder to keep them apart, so the process id prevents a clash
        // between test runs at the same time.
        const QByteArray abstractName = "/kreslitko-test/" + QByteArray::number(getpid());
        const ListeningSocket abstract({abstractName, true});
        QVERIFY(file.listening && abstract.listening);
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("bus")),
                            folder.filePath(QStringLiteral("link"))));
        const auto found = [](const QByteArray& address) {
            return CheckedBusAddress(address, Guid::Optional);
        };
        // The parentheses around the expected value keep the macro from splitting it at the comma
        // inside the braces.
        QCOMPARE(found("unix:path=" + directory + "/bus"),
                 (FoundBus{FoundBus::Kind::UsersOwn, "unix:path=" + directory + "/bus"}));
        // QFile::link makes a symbolic link, so this address reaches the same live socket and is
        // refused for its name alone.
        QCOMPARE(found("unix:path=" + directory + "/link").kind, FoundBus::Kind::Foreign);
        QCOMPARE(found("unix:abstract=" + abstractName),
                 (FoundBus{FoundBus::Kind::UsersAbstract, "unix:abstract=" + abstractName}));
        // Cut at the decoded NUL, this name would be that of the live socket above, yet the whole
        // name is another one.
        QCOMPARE(found("unix:abstract=" + abstractName + "%00x").kind, FoundBus::Kind::Foreign);
        // Without a sticky bit, mode 0777 lets any user rename or replace entries, so the same
        // live socket is now refused.
        QCOMPARE(chmod(directory.constData(), 0777), 0);
        QCOMPARE(found("unix:path=" + directory + "/bus").kind, FoundBus::Kind::Foreign);
    }
};

QTEST_APPLESS_MAIN(FoundBusTest)
#include "FoundBusTest.moc"
