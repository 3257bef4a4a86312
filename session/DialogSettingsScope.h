// SPDX-License-Identifier: MIT
#pragma once

namespace kreslitko {

// While one lives, what Qt's dialogs keep of their own (QColorDialog reads its custom colours
// from the user's "QtProject" settings on first use and writes them back as a dialog closes)
// is neither read from nor written to the user's settings. Each platform keeps them away where
// it stores them: Linux in files, Windows in the registry.
class DialogSettingsScope {
public:
    DialogSettingsScope();
    ~DialogSettingsScope();
    DialogSettingsScope(const DialogSettingsScope&) = delete;
    DialogSettingsScope& operator=(const DialogSettingsScope&) = delete;

private:
    bool redirected = false; // whether there is anything to undo
};

} // namespace kreslitko
