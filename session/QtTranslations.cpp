// SPDX-License-Identifier: MIT
#include "QtTranslations.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kreslitko {

bool LoadQtTranslations(QTranslator& translator) {
    // Tries qtbase_<language> for each of uiLanguages() in turn, which follows LANGUAGE, then
    // LC_ALL, LC_MESSAGES and LANG. English has a file of its own, so a preference of English
    // over a translated language keeps the dialogs English.
    return translator.load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace kreslitko
