// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>

namespace kreslitko::bench {

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::filesystem::path& Path() const { return path; }
    // A folder inside, made with its parents, private to the user as XDG_RUNTIME_DIR must be.
    std::filesystem::path Folder(const std::string& name) const;

private:
    std::filesystem::path path;
};

} // namespace kreslitko::bench
