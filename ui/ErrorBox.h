// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace kreslitko {

// The error text: the message with a full stop appended unless it is empty or already ends in
// a character at or below "." in code (".", "!", ")" and the like).
QString ErrorBoxText(const QString& message);

// Shows the message modally with one OK button and the stop icon, captioned with the
// application title; owner's window is disabled until the box closes.
void ShowErrorBox(QWidget* owner, const QString& message);

// Shows the exception being handled: its message, or an empty one for an unknown exception.
// Call only from a catch block.
void ShowErrorBoxForCurrentException(QWidget* owner);

} // namespace kreslitko
