// SPDX-License-Identifier: MIT
#pragma once

class QString;
class QTranslator;

namespace kreslitko {

// Loads into translator the catalogue name_<language>.qm from folder for the first of the
// user's languages that has one, in their order of preference. False, silently, where none
// fits: the texts then stay in English.
bool LoadTranslation(QTranslator& translator, const QString& name, const QString& folder);

// Qt's own translation of its dialogs (the colour chooser's and the message box's texts).
bool LoadQtTranslations(QTranslator& translator);

} // namespace kreslitko
