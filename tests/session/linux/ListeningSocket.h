// SPDX-License-Identifier: MIT
#pragma once

#include "BusAddress.h"

#include <cstddef>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// A socket of this process's that listens and never answers.
class ListeningSocket {
public:
    // Construction does not report failure by itself; listening turns true only if both bind and
    // listen succeed, so test it before relying on the socket.
    explicit ListeningSocket(const kreslitko::UnixSocketName& name)
        : descriptor(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        // An abstract name starts after a leading NUL, which the zeroed address already holds.
        const int offset = name.abstract ? 1 : 0;
        std::memcpy(address.sun_path + offset, name.name.constData(),
                    static_cast<size_t>(name.name.size()));
        // For an abstract name the length decides where it ends, so no closing NUL is counted.
        // "/x" takes 3 bytes either way: 1 + 2 abstract, 2 + 1 as a path.
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                                   name.name.size() + (name.abstract ? 0 : 1));
        listening = bind(descriptor, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                    listen(descriptor, 4) == 0;
    }
    // A copy would close the same descriptor a second time.
    ListeningSocket(const ListeningSocket&) = delete;
    ListeningSocket& operator=(const ListeningSocket&) = delete;
    ~ListeningSocket() { close(descriptor); }
    bool listening = false;

private:
    int descriptor;
};
