// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace kreslitko {

// A reply of libxcb, which its receiver frees.
template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// The atom of that name; with onlyIfExists, XCB_ATOM_NONE where no client has made it yet.
xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name, bool onlyIfExists);

// The root window of the screen that DISPLAY names, which is the one Qt takes; XCB_WINDOW_NONE
// where the display has no such screen.
xcb_window_t DisplaysRootWindow(xcb_connection_t* connection);

// A window's property as a text to take, where it is one.
struct StringValue {
    enum class Kind {
        Absent,   // no such property
        Text,     // a STRING of 8-bit characters, read whole
        Unusable, // of another type or format, or longer than is read
    };
    Kind kind = Kind::Absent;
    QByteArray text;
};

// The window's property of that name, read up to the 1024 words that libdbus reads of such a
// value. A longer value is unusable as a whole rather than cut to a different one, and the
// atom is not made where no client has.
StringValue StringProperty(xcb_connection_t* connection, xcb_window_t window,
                           std::string_view name);

} // namespace kreslitko
