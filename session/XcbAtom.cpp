// SPDX-License-Identifier: MIT
#include "XcbAtom.h"

namespace kreslitko {

// Asks the X server for an atom by name and blocks until the reply arrives.
xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name, bool onlyIfExists) {
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, onlyIfExists ? 1 : 0,
                                              static_cast<uint16_t>(name.size()), name.data()),
                              nullptr),
        &std::free);
    // A failed request leaves no reply and reads as XCB_ATOM_NONE, just like a name without an
    // atom.
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

} // namespace kreslitko
