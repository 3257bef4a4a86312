// SPDX-License-Identifier: MIT
// Preloaded into the program: right after the first lstat() that finds $XDG_RUNTIME_DIR/bus,
// the socket file is removed, as when the user's bus stops at logout between the program's look
// and libdbus's own. That race is then the same on every run.
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::atomic<bool> removed{false};

void RemoveOnceFound(const char* path, int status) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (status == 0 && runtime != nullptr && std::string(path) == std::string(runtime) + "/bus" &&
        !removed.exchange(true)) {
        unlink(path);
    }
}

template <typename Status> int Forward(const char* name, const char* path, Status* status) {
    using Real = int (*)(const char*, Status*);
    const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, name));
    const int result = real(path, status);
    RemoveOnceFound(path, result);
    return result;
}

} // namespace

extern "C" int lstat(const char* path, struct stat* status) {
    return Forward("lstat", path, status);
}

extern "C" int lstat64(const char* path, struct stat64* status) {
    return Forward("lstat64", path, status);
}
