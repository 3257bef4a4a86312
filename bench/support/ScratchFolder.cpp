// SPDX-License-Identifier: MIT
#include "ScratchFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace kreslitko::bench {

// Makes a uniquely named folder with mkdtemp, hands out subfolders of it and deletes the whole
// tree on destruction.
ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kreslitko-bench-XXXXXX");
    // mkdtemp replaces the X's in place, so pattern is the real name only after this.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder");
    }
    path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The error code overload reports a failed removal without throwing from the destructor.
    std::filesystem::remove_all(path, ignored);
}

std::filesystem::path ScratchFolder::Folder(const std::string& name) const {
    const std::filesystem::path folder = path / name;
    std::filesystem::create_directories(folder);
    // Creation is subject to the umask; this sets mode 0700, on the last folder of name only.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    return folder;
}

} // namespace kreslitko::bench
