// SPDX-License-Identifier: MIT
#include "SocketPeer.h"
#include "ListeningSocket.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace kreslitko;

class SocketPeerTest : public QObject {
    Q_OBJECT

private slots:
    void theServersUserDecides() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const UnixSocketName file{QFile::encodeName(folder.filePath(QStringLiteral("bus"))), false};
        const UnixSocketName abstract{"/kreslitko-test/" + QByteArray::number(getpid()), true};
        for (const UnixSocketName& name : {file, abstract}) {
            const ListeningSocket server(name);
            QVERIFY(server.listening);
            QVERIFY(ServerRunsAs(name, getuid()));
            QVERIFY(!ServerRunsAs(name, getuid() + 1));
        }
    }

    // Whether another user could make the path name another socket between a check and a
    // connection: a folder of the user's on the way, with modes and links as given.
    void aPathStaysTheUsersOnlyWhereNoOtherUserCanRenameOnTheWay_data() {
        QTest::addColumn<mode_t>("folderMode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("staysPut");
        QTest::newRow("private folder") << mode_t{0700} << "d/bus" << true;
        QTest::newRow("folder others may write") << mode_t{0777} << "d/bus" << false;
        QTest::newRow("group may write") << mode_t{0770} << "d/bus" << false;
        QTest::newRow("sticky folder, the user's socket") << mode_t{01777} << "d/bus" << true;
        QTest::newRow("a link to the socket") << mode_t{0700} << "d/link" << false;
        QTest::newRow("a link on the way") << mode_t{0700} << "dlink/bus" << false;
        QTest::newRow("dot dot on the way") << mode_t{0700} << "d/../d/bus" << false;
        QTest::newRow("a file, not a socket") << mode_t{0700} << "d/file" << false;
        QTest::newRow("nothing there") << mode_t{0700} << "d/none" << false;
        QTest::newRow("a folder at the end") << mode_t{0700} << "d" << false;
    }
    void aPathStaysTheUsersOnlyWhereNoOtherUserCanRenameOnTheWay() {
        QFETCH(mode_t, folderMode);
        QFETCH(QString, name);
        QFETCH(bool, staysPut);
        QTemporaryDir top;
        QVERIFY(top.isValid());
        const QByteArray root = QFile::encodeName(top.path());
        QVERIFY(QDir(top.path()).mkdir(QStringLiteral("d")));
        const ListeningSocket server({root + "/d/bus", false});
        QVERIFY(server.listening);
        QVERIFY(QFile::link(top.filePath(QStringLiteral("d/bus")),
                            top.filePath(QStringLiteral("d/link"))));
        QVERIFY(
            QFile::link(top.filePath(QStringLiteral("d")), top.filePath(QStringLiteral("dlink"))));
        QFile file(top.filePath(QStringLiteral("d/file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(chmod(root + "/d", folderMode), 0);
        QCOMPARE(PathStaysUsers(root + '/' + QFile::encodeName(name), getuid()), staysPut);
    }

    // Seen as another user, the same socket is not theirs, nor is the folder, though a sticky
    // folder of root's lets each user keep their own entries.
    void aPathOfTheUsersIsNoOtherUsers() {
        QTemporaryDir top;
        QVERIFY(top.isValid());
        const QByteArray path = QFile::encodeName(top.filePath(QStringLiteral("bus")));
        const ListeningSocket server({path, false});
        QVERIFY(server.listening);
        QVERIFY(PathStaysUsers(path, getuid()));
        QVERIFY(!PathStaysUsers(path, getuid() + 1));
        QVERIFY(!PathStaysUsers("relative/bus", getuid()));
    }

    void noServerNoUser() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(!ServerRunsAs({QFile::encodeName(folder.filePath(QStringLiteral("none"))), false},
                              getuid()));
        // A file that is no socket, and a name too long for a socket address.
        QVERIFY(!ServerRunsAs({"/dev/null", false}, getuid()));
        QVERIFY(!ServerRunsAs({"/tmp/" + QByteArray(200, 'a'), false}, getuid()));
    }
};

QTEST_APPLESS_MAIN(SocketPeerTest)
#include "SocketPeerTest.moc"
