// SPDX-License-Identifier: MIT
// A copy whose length is known only at run time into a buffer whose size the compiler knows:
// with fortified libc calls it goes through __memcpy_chk. The program's own code has no such
// call (libstdc++ copies through compiler built-ins, which fortify never wraps), so this
// object, built with the same flags, shows whether fortify is on, and its marks whether
// control-flow or branch protection is.
#include <cstddef>
#include <cstring>

namespace {
char target[16];
} // namespace

void* FortifyProbe(const char* source, std::size_t length) {
    return std::memcpy(target, source, length);
}
