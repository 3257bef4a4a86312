/*
 * Checks four pure rules of the user interface: the form's font size in pixels, the scaling of its
 * controls, the title taken from a path, and the ending of an error text. Each test slot has a
 * partner ending in _data that fills a table, and Qt Test runs the slot once per row, fetching the
 * inputs and the expected result by column name. The slots share no state, so rows can be added or
 * reordered freely. Column names and types must match between the two halves of a pair, because
 * they are looked up only at run time.
 */
#include "ApplicationTitle.h"
#include "ErrorBox.h"
#include "LayoutScaling.h"

#include <QTest>

using namespace kreslitko;

class PureUiRulesTest : public QObject {
    Q_OBJECT

private slots:
    void fontFollowsTheScreenResolution_data() {
        QTest::addColumn<int>("dotsPerInch");
        QTest::addColumn<int>("pixels");
        QTest::newRow("designed") << 96 << 11;
        QTest::newRow("default font already 11 below") << 95 << 11;
        // Plain rounding of 11 * 103 / 96 = 11.8 would give 12, so this row and the next mark
        // where the size leaves 11.
        QTest::newRow("default font already 11 above") << 103 << 11;
        QTest::newRow("just past") << 104 << 12;
        QTest::newRow("large fonts") << 120 << 14;
        // 11 * 144 / 96 is exactly 16.5, which has to go up to 17.
        QTest::newRow("half away from zero") << 144 << 17;
        QTest::newRow("low") << 72 << 8;
    }
    void fontFollowsTheScreenResolution() {
        QFETCH(int, dotsPerInch);
        QFETCH(int, pixels);
        QCOMPARE(FormFontPixelSize(dotsPerInch), pixels);
    }

    void controlsScaleByTheLineHeight_data() {
        QTest::addColumn<int>("lineHeight");
        QTest::addColumn<QRect>("designed");
        QTest::addColumn<QRect>("scaled");
        const QRect image(0, 0, 321, 281);
        QTest::newRow("13: Image1 unchanged") << 13 << image << image;
        QTest::newRow("13: Button1 unchanged")
            << 13 << QRect(360, 72, 75, 25) << QRect(360, 72, 75, 25);
        QTest::newRow("16: Image1") << 16 << image << QRect(0, 0, 395, 346);
        // Edges are scaled and rounded, and the size is their difference. The top is 72 * 16 / 13
        // = 88.6, so 89, and the bottom is 97 * 16 / 13 = 119.4, so 119, which leaves a height of
        // 30. Scaling the height alone would give 31, as the other buttons have.
        QTest::newRow("16: Button1") << 16 << QRect(360, 72, 75, 25) << QRect(443, 89, 92, 30);
        QTest::newRow("16: Button2") << 16 << QRect(360, 8, 75, 25) << QRect(443, 10, 92, 31);
        QTest::newRow("16: Button3") << 16 << QRect(360, 40, 75, 25) << QRect(443, 49, 92, 31);
        QTest::newRow("16: Button4") << 16 << QRect(360, 104, 75, 25) << QRect(443, 128, 92, 31);
        QTest::newRow("16: Button5") << 16 << QRect(360, 144, 75, 25) << QRect(443, 177, 92, 31);
    }
    void controlsScaleByTheLineHeight() {
        QFETCH(int, lineHeight);
        QFETCH(QRect, designed);
        QFETCH(QRect, scaled);
        QCOMPARE(ScaleControl(designed, lineHeight), scaled);
    }

    void titleComesFromTheExecutablesName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("upper case with extension") << "GRAPH.EXE"
                                                   << "Graph";
        // The first letter keeps its case and only the rest is lowered, so this title stays
        // without a capital.
        QTest::newRow("installed") << "/usr/bin/kreslitko"
                                   << "kreslitko";
        QTest::newRow("first dot cuts") << "/opt/My.App.bin"
                                        << "My";
        QTest::newRow("mixed case") << "/home/u/KresLitko"
                                    << "Kreslitko";
        // The name is cut at its first dot, which here is its first character, so nothing remains.
        QTest::newRow("dot file") << "/tmp/.hidden"
                                  << "";
    }
    void titleComesFromTheExecutablesName() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitle(path), title);
    }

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
        // The letter test must cover more than ASCII, since this message ends in an accented
        // letter.
        QTest::newRow("non-ASCII letter")
            << QString::fromUtf8("Chyba kreslení") << QString::fromUtf8("Chyba kreslení.");
        QTest::newRow("empty") << ""
                               << "";
    }
    void errorTextGetsAFullStopAfterALetterOrDigit() {
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(ErrorBoxText(message), text);
    }
};

QTEST_APPLESS_MAIN(PureUiRulesTest)
#include "PureUiRulesTest.moc"
