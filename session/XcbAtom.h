// SPDX-License-Identifier: MIT
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace kreslitko {

// A reply of libxcb, which its receiver frees.
template <typename Reply> using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

// The atom of that name; with onlyIfExists, XCB_ATOM_NONE where no client has made it yet.
xcb_atom_t InternAtom(xcb_connection_t* connection, std::string_view name, bool onlyIfExists);

} // namespace kreslitko
