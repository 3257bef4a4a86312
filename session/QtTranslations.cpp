// SPDX-License-Identifier: MIT
#include "QtTranslations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kreslitko {

bool LoadTranslation(QTranslator& translator, const QString& name, const QString& folder) {
    // Tries name_<language> for each of uiLanguages() in turn, which follows LANGUAGE, then
    // LC_ALL, LC_MESSAGES and LANG. English has a catalogue of its own, so a preference of
    // English over a translated language keeps the texts English.
    return translator.load(QLocale::system(), name, QStringLiteral("_"), folder);
}

bool LoadQtTranslations(QTranslator& translator) {
    return LoadTranslation(translator, QStringLiteral("qtbase"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace kreslitko
