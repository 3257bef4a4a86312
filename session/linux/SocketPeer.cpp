// SPDX-License-Identifier: MIT
#include "SocketPeer.h"

#include <QList>

#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kreslitko {

namespace {

// Judges, for one user id, whether a socket file can be swapped and who runs its server.
// PathStaysUsers walks down from the root directory, holding a descriptor of the directory it has
// reached, so each name is looked up in the very directory just checked. ServerRunsAs makes a
// short-lived connection and leaves the verdict to PeerRunsAs. A system call that fails counts as
// a no. FileDescriptor owns what is opened here and closes it on each return.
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
    void reset(int other) {
        // The one held closes as old goes.
        FileDescriptor old(descriptor);
        descriptor = other;
    }

private:
    int descriptor;
};

// Whether the directory lets no user but root and user rename the entry in it.
bool EntryStaysPut(const struct stat& directory, const struct stat& entry, uid_t user) {
    if (directory.st_uid != 0 && directory.st_uid != user) {
        return false;
    }
    const bool othersMayWrite = (directory.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    const bool sticky = (directory.st_mode & S_ISVTX) != 0;
    // In a root-owned directory of mode 1777 others may write, but the sticky bit keeps them from
    // renaming or removing an entry that is user's.
    return !othersMayWrite || (sticky && entry.st_uid == user);
}

} // namespace

bool PathStaysUsers(const QByteArray& path, uid_t user) {
    if (!path.startsWith('/')) {
        return false;
    }
    const QList<QByteArray> names = path.mid(1).split('/');
    FileDescriptor directory(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat directoryStatus = {};
    if (directory.get() < 0 || fstat(directory.get(), &directoryStatus) != 0) {
        return false;
    }
    // At the start of each round directoryStatus describes the directory that holds names[i].
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QByteArray& name = names[i];
        struct stat entry = {};
        if (name.isEmpty() || name == "." || name == ".." ||
            fstatat(directory.get(), name.constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0 ||
            !EntryStaysPut(directoryStatus, entry, user)) {
            return false;
        }
        if (i == names.size() - 1) {
            return S_ISSOCK(entry.st_mode) && entry.st_uid == user;
        }
        if (!S_ISDIR(entry.st_mode)) {
            return false;
        }
        // openat runs while the old descriptor is still open; reset closes that one afterwards.
        directory.reset(openat(directory.get(), name.constData(),
                               O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        // The entry could have been replaced between fstatat and openat; equal device and inode
        // numbers show that the directory opened is the one checked.
        if (directory.get() < 0 || fstat(directory.get(), &directoryStatus) != 0 ||
            directoryStatus.st_ino != entry.st_ino || directoryStatus.st_dev != entry.st_dev) {
            return false;
        }
    }
    return false;
}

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
    // Linux gives sun_path 108 bytes, so a path of 107 still fits with its closing NUL.
    if (length >= static_cast<qsizetype>(sizeof address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path + offset, socket.name.constData(),
                static_cast<size_t>(socket.name.size()));
    const FileDescriptor connection(
        ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    // The path "/a/b" counts 4 bytes and its NUL, 5 after the offset; the abstract name "ab"
    // counts its leading NUL and 2 bytes, 3 after it.
    const auto addressLength = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + length +
                                                      (socket.abstract ? 0 : 1));
    return connection.get() >= 0 &&
           connect(connection.get(), reinterpret_cast<const sockaddr*>(&address), addressLength) ==
               0 &&
           PeerRunsAs(connection.get(), user);
}

} // namespace kreslitko
