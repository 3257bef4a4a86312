// SPDX-License-Identifier: MIT
#include "ErrorBox.h"

#include "ApplicationTitle.h"
#include "WindowCaption.h"

#include <QMessageBox>

#include <exception>

namespace kreslitko {

QString ErrorBoxText(const QString& message) {
    // The emptiness test comes first because back() needs a character. "Disk full" ends above "."
    // in code and becomes "Disk full.".
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) {
        return message + QLatin1Char('.');
    }
    return message;
}

void ShowErrorBox(QWidget* owner, const QString& message) {
    QMessageBox box(QMessageBox::Critical, CurrentApplicationTitle(), ErrorBoxText(message),
                    QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("ErrorBox"));
    // Has to happen before exec(), which returns only once the box is closed.
    if (box.windowTitle().isEmpty()) {
        ShowEmptyCaption(box);
    }
    box.exec();
}

void ShowErrorBoxForCurrentException(QWidget* owner) {
    try {
        // Rethrows the exception in flight so that the clauses below can sort it by type; with
        // none in flight this would end the program.
        throw;
    } catch (const std::exception& error) {
        ShowErrorBox(owner, QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorBox(owner, QString());
    }
}

} // namespace kreslitko
