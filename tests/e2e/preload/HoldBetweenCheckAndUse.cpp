// SPDX-License-Identifier: MIT
// Preloaded into the program: holds it between its own check of a name that another program
// wrote and the next look-up of that name (libdbus's connection, Qt's read of the root window),
// so that an attacker acting in between does so on every run, not by luck. It holds once, before
// the second connect() to the socket file KRESLITKO_HOLD_SOCKET, or before the second request
// for the X property KRESLITKO_HOLD_PROPERTY: it makes KRESLITKO_HOLD_FOLDER/held and waits, at
// most 20 s, for KRESLITKO_HOLD_FOLDER/go.
#include <dlfcn.h>

#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

std::string Setting(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

void Hold() {
    const std::string folder = Setting("KRESLITKO_HOLD_FOLDER");
    const int held = open((folder + "/held").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    if (held >= 0) {
        close(held);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (access((folder + "/go").c_str(), F_OK) != 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Holds at the second of the looks counted on looks.
void Looked(std::atomic<int>& looks) {
    if (++looks == 2) {
        Hold();
    }
}

std::atomic<int> socketLooks{0};
std::atomic<int> propertyLooks{0};

bool NamesTheHeldSocket(const sockaddr* address, socklen_t length) {
    const std::string socket = Setting("KRESLITKO_HOLD_SOCKET");
    if (socket.empty() || address == nullptr || address->sa_family != AF_UNIX ||
        length <= offsetof(sockaddr_un, sun_path)) {
        return false;
    }
    const auto* unix = reinterpret_cast<const sockaddr_un*>(address);
    return strncmp(unix->sun_path, socket.c_str(), sizeof unix->sun_path) == 0;
}

bool NamesTheHeldProperty(xcb_connection_t* connection, xcb_atom_t property) {
    const std::string name = Setting("KRESLITKO_HOLD_PROPERTY");
    if (name.empty()) {
        return false;
    }
    xcb_get_atom_name_reply_t* reply =
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, property), nullptr);
    if (reply == nullptr) {
        return false;
    }
    const std::string atomName(xcb_get_atom_name_name(reply),
                               static_cast<size_t>(xcb_get_atom_name_name_length(reply)));
    std::free(reply);
    return atomName == name;
}

template <typename Function> Function Real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int connect(int socket, const sockaddr* address, socklen_t length) {
    if (NamesTheHeldSocket(address, length)) {
        Looked(socketLooks);
    }
    using Connect = int (*)(int, const sockaddr*, socklen_t);
    static const auto real = Real<Connect>("connect");
    return real(socket, address, length);
}

extern "C" xcb_get_property_cookie_t xcb_get_property(xcb_connection_t* connection, uint8_t remove,
                                                      xcb_window_t window, xcb_atom_t property,
                                                      xcb_atom_t type, uint32_t offset,
                                                      uint32_t length) {
    if (NamesTheHeldProperty(connection, property)) {
        Looked(propertyLooks);
    }
    using GetProperty = xcb_get_property_cookie_t (*)(xcb_connection_t*, uint8_t, xcb_window_t,
                                                      xcb_atom_t, xcb_atom_t, uint32_t, uint32_t);
    static const auto real = Real<GetProperty>("xcb_get_property");
    return real(connection, remove, window, property, type, offset, length);
}
