// SPDX-License-Identifier: MIT
#include "SocketPeer.h"

#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace kreslitko;

namespace {

// A socket of this process's that listens and never answers.
class Listener {
public:
    explicit Listener(const UnixSocketName& name)
        : descriptor(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const int offset = name.abstract ? 1 : 0;
        std::memcpy(address.sun_path + offset, name.name.constData(),
                    static_cast<size_t>(name.name.size()));
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                                   name.name.size() + (name.abstract ? 0 : 1));
        listening = bind(descriptor, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                    listen(descriptor, 4) == 0;
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    ~Listener() { close(descriptor); }
    bool listening = false;

private:
    int descriptor;
};

} // namespace

class SocketPeerTest : public QObject {
    Q_OBJECT

private slots:
    void theServersUserDecides() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const UnixSocketName file{QFile::encodeName(folder.filePath(QStringLiteral("bus"))), false};
        const UnixSocketName abstract{"/kreslitko-test/" + QByteArray::number(getpid()), true};
        for (const UnixSocketName& name : {file, abstract}) {
            const Listener server(name);
            QVERIFY(server.listening);
            QVERIFY(ServerRunsAs(name, getuid()));
            QVERIFY(!ServerRunsAs(name, getuid() + 1));
        }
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
