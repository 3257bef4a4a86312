// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace kreslitko::testing {

// What a screen reader is told of the picture, as tests/support/picture_texts.tsv gives it: the
// text for a state ("name", "nothing drawn", "red curve over black/white figure") in a language
// ("en", "cs", "de"). Read once; throws where the table cannot be read or lacks the text.
QString PictureText(const QString& state, const QString& language);

// Every state the table holds, in its order.
QStringList PictureTextStates();

} // namespace kreslitko::testing
