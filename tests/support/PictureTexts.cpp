// SPDX-License-Identifier: MIT
#include "PictureTexts.h"

#include <QFile>
#include <QHash>

#include <stdexcept>

namespace kreslitko::testing {

namespace {

// Loads a tab-separated table of texts on first use and answers lookups by state and language from
// memory. The order of this list is the order of the file's text columns: the column count checked
// in Read and the index used in PictureText both depend on it, so a new language needs its column
// at the same place. A malformed row and a failed lookup both throw, so a gap in the table cannot
// pass for an empty text.
const QStringList kLanguages{QStringLiteral("en"), QStringLiteral("cs"), QStringLiteral("de")};

// The states are listed apart from the hash because a QHash keeps no order.
struct Table {
    QStringList states;
    QHash<QString, QStringList> texts; // by state, in the order of kLanguages
};

Table Read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    Table table;
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        // readLine keeps the line break, which would otherwise end up in the last language's text;
        // the file's last line may have none.
        if (line.endsWith(QLatin1Char('\n'))) {
            line.chop(1);
        }
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        QStringList columns = line.split(QLatin1Char('\t'));
        // One state and three texts make four columns, so a valid row has exactly three tabs.
        if (columns.size() != 1 + kLanguages.size()) {
            throw std::runtime_error("not a row of " + path.toStdString() + ": " +
                                     line.toStdString());
        }
        // Taking the state off the front shifts the texts to start at index 0, in step with
        // kLanguages.
        const QString state = columns.takeFirst();
        table.states.append(state);
        table.texts.insert(state, columns);
    }
    return table;
}

const Table& TheTable() {
    static const Table table = Read(QStringLiteral(KRESLITKO_PICTURE_TEXTS));
    return table;
}

} // namespace

QString PictureText(const QString& state, const QString& language) {
    const auto row = TheTable().texts.constFind(state);
    // The index is -1 for an unknown language; "cs" gives 1, the second text of the row.
    const qsizetype column = kLanguages.indexOf(language);
    if (row == TheTable().texts.constEnd() || column < 0) {
        throw std::runtime_error("no text for " + state.toStdString() + " in " +
                                 language.toStdString());
    }
    return row->at(column);
}

QStringList PictureTextStates() {
    return TheTable().states;
}

} // namespace kreslitko::testing
