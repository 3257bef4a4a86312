// SPDX-License-Identifier: MIT
#include "XcbAtom.h"

namespace kreslitko {

// Wraps the few X11 look-ups needed for atoms and string properties. InternAtom and StringProperty
// wait for the server's reply, so they block as long as it takes, while DisplaysRootWindow reads
// the setup data the connection already holds. A failed request gives the same result as a missing
// atom or property.
xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name, bool onlyIfExists) {
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, onlyIfExists ? 1 : 0,
                                              static_cast<uint16_t>(name.size()), name.data()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t DisplaysRootWindow(xcb_connection_t* connection) {
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0) {
        screen = 0;
    }
    std::free(host);
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // For DISPLAY ":0.1" screen is 1, so one step leads to the second root; a number past the last
    // screen leaves rem at 0.
    for (; roots.rem > 0 && screen > 0; --screen) {
        xcb_screen_next(&roots);
    }
    return roots.rem > 0 ? roots.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

StringValue StringProperty(xcb_connection_t* connection, xcb_window_t window,
                           std::string_view name) {
    // Asking only for an existing atom creates none on the server; without the atom no window can
    // have the property.
    const xcb_atom_t atom = InternAtom(connection, name, true);
    if (atom == XCB_ATOM_NONE) {
        return {};
    }
    constexpr uint32_t kLongestValueInWords = 1024;
    const XcbReply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, atom, XCB_ATOM_STRING, 0, kLongestValueInWords),
            nullptr),
        &std::free);
    if (!property || property->type == XCB_ATOM_NONE) {
        return {};
    }
    // bytes_after is not 0 when the value exceeds 1024 words, 4096 bytes; it is then refused
    // rather than cut short.
    if (property->type != XCB_ATOM_STRING || property->format != 8 || property->bytes_after != 0) {
        return {StringValue::Kind::Unusable, {}};
    }
    // The length is passed along because the value in the reply has no closing NUL.
    return {StringValue::Kind::Text,
            QByteArray(static_cast<const char*>(xcb_get_property_value(property.get())),
                       xcb_get_property_value_length(property.get()))};
}

} // namespace kreslitko
