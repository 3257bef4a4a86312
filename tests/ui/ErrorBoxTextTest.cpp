// SPDX-License-Identifier: MIT
#include "ErrorBox.h"

#include <QTest>

using namespace kreslitko;

// Checks ErrorBoxText on a table of messages, each paired with the text it must give: depending on
// the last character, a full stop is added or the message comes back unchanged.
class ErrorBoxTextTest : public QObject {
    Q_OBJECT

private slots:
    void errorTextGetsAFullStopAfterALetterOrDigit_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("letter") << "Out of memory"
                                << "Out of memory.";
        QTest::newRow("digit") << "Error 42"
                               << "Error 42.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("exclamation") << "Failed!"
                                     << "Failed!";
        QTest::newRow("parenthesis") << "Failed (disk)"
                                     << "Failed (disk)";
        // The neighbours of "." in code, on either side of the rule's bound.
        QTest::newRow("hyphen, below the full stop") << "Failed -"
                                                     << "Failed -";
        // A slash is neither letter nor digit, yet it gets a full stop: its code is 47, one above
        // the full stop's 46, while the hyphen's is 45.
        QTest::newRow("slash, above the full stop") << "Failed in /tmp/"
                                                    << "Failed in /tmp/.";
        QTest::newRow("non-ASCII letter")
            << QString::fromUtf8("Chyba kreslení") << QString::fromUtf8("Chyba kreslení.");
        // There is no last character to look at; the text must stay empty rather than become a
        // lone full stop.
        QTest::newRow("empty") << ""
                               << "";
    }
    void errorTextGetsAFullStopAfterALetterOrDigit() {
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(ErrorBoxText(message), text);
    }
};

QTEST_APPLESS_MAIN(ErrorBoxTextTest)
#include "ErrorBoxTextTest.moc"
