// SPDX-License-Identifier: MIT
#include "BusAddress.h"

#include <QList>

#include <algorithm>
#include <string_view>

namespace kreslitko {

namespace {

// Translates between D-Bus address text and the socket it names. DaemonSocket splits a unix:
// address at its commas, decodes each value through DecodedValue and gives up at the first pair it
// does not accept. UnixSocketAddress goes the other way and writes each byte outside this table as
// %XX. Both directions share the table, so DecodedValue gets back the same bytes from a non-empty
// name that UnixSocketAddress escaped.
constexpr std::string_view kUnescaped = "-_/.\\*"
                                        "0123456789"
                                        "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                        "abcdefghijklmnopqrstuvwxyz";

bool IsHexDigits(QByteArrayView text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

// A value in D-Bus's address syntax, the characters that need no escaping and %XX escapes,
// decoded; nothing for any other text.
std::optional<QByteArray> DecodedValue(QByteArrayView value) {
    if (value.isEmpty()) {
        return std::nullopt;
    }
    QByteArray decoded;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '%') {
            // Two characters must follow the '%': in "a%2" i is 1 and i + 2 equals the size, 3, so
            // the value is refused. The digits are checked here because fromHex skips invalid
            // characters instead of failing.
            if (i + 2 >= value.size() || !IsHexDigits(value.sliced(i + 1, 2))) {
                return std::nullopt;
            }
            decoded += QByteArray::fromHex(value.sliced(i + 1, 2).toByteArray());
            i += 2;
        } else if (kUnescaped.find(value[i]) != std::string_view::npos) {
            decoded += value[i];
        } else {
            return std::nullopt;
        }
    }
    return decoded;
}

} // namespace

std::optional<UnixSocketName> DaemonSocket(const QByteArray& address, Guid guid) {
    const QByteArray transport = "unix:";
    if (!address.startsWith(transport)) {
        return std::nullopt;
    }
    std::optional<UnixSocketName> socket;
    bool hasGuid = false;
    for (const QByteArray& pair : address.mid(transport.size()).split(',')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = pair.left(equals);
        const std::optional<QByteArray> value = DecodedValue(pair.mid(equals + 1));
        // Without a '=' equals is -1 and mid(0) has decoded the whole pair, so a good value alone
        // proves nothing; 0 means an empty key.
        if (equals <= 0 || !value) {
            return std::nullopt;
        }
        // False once a socket is set, so a second path= or abstract= ends in the last branch and
        // refuses the whole address.
        const bool socketName = !socket && !value->contains('\0');
        if (key == "path" && socketName && value->startsWith('/')) {
            socket = UnixSocketName{*value, false};
        } else if (key == "abstract" && socketName) {
            socket = UnixSocketName{*value, true};
        } else if (key == "guid" && !hasGuid && value->size() == 32 && IsHexDigits(*value)) {
            hasGuid = true;
        } else {
            return std::nullopt;
        }
    }
    if (guid == Guid::Required && !hasGuid) {
        return std::nullopt;
    }
    return socket;
}

QByteArray UnixSocketAddress(const UnixSocketName& socket) {
    QByteArray address = socket.abstract ? "unix:abstract=" : "unix:path=";
    for (const char c : socket.name) {
        if (kUnescaped.find(c) != std::string_view::npos) {
            address += c;
        } else {
            // A space, byte 0x20, becomes "%20".
            address += '%' + QByteArray(1, c).toHex();
        }
    }
    return address;
}

} // namespace kreslitko
