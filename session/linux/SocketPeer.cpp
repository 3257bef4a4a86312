// SPDX-License-Identifier: MIT
#include "SocketPeer.h"

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace kreslitko {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (descriptor >= 0) {
            close(descriptor);
        }
    }
    [[nodiscard]] int get() const { return descriptor; }

private:
    int descriptor;
};

} // namespace

bool PeerRunsAs(int socket, uid_t user) {
    ucred credentials = {};
    socklen_t length = sizeof credentials;
    return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
           length == sizeof credentials && credentials.uid == user;
}

bool ServerRunsAs(const UnixSocketName& socket, uid_t user) {
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // An abstract name starts with a NUL byte and is as long as the address says.
    const auto offset = static_cast<qsizetype>(socket.abstract ? 1 : 0);
    const qsizetype length = offset + socket.name.size();
    if (length >= static_cast<qsizetype>(sizeof address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path + offset, socket.name.constData(),
                static_cast<size_t>(socket.name.size()));
    const FileDescriptor connection(
        ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const auto addressLength = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + length +
                                                      (socket.abstract ? 0 : 1));
    return connection.get() >= 0 &&
           connect(connection.get(), reinterpret_cast<const sockaddr*>(&address), addressLength) ==
               0 &&
           PeerRunsAs(connection.get(), user);
}

} // namespace kreslitko
