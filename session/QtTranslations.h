// SPDX-License-Identifier: MIT
#pragma once

class QTranslator;

namespace kreslitko {

// Loads into translator Qt's own translation of its dialogs (the colour chooser's and the
// message box's texts) for the first of the user's languages that Qt ships one for, in their
// order of preference. False, silently, where none fits: the dialogs then stay in English. The
// program's own captions and messages are never translated.
bool LoadQtTranslations(QTranslator& translator);

} // namespace kreslitko
