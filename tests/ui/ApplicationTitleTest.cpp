// SPDX-License-Identifier: MIT
#include "ApplicationTitle.h"

#include <QFile>
#include <QTest>

using namespace kreslitko;

// Checks, row by row, that a path's title is its last component cut at the first dot, with the
// first character kept as it is and the rest in lower case.
class ApplicationTitleTest : public QObject {
    Q_OBJECT

private slots:
    void titleComesFromTheExecutablesName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("upper case with extension") << "GRAPH.EXE"
                                                   << "Graph";
        // The first letter is not raised: a name all in lower case stays that way.
        QTest::newRow("installed") << "/usr/bin/kreslitko"
                                   << "kreslitko";
        QTest::newRow("first dot cuts") << "/opt/My.App.bin"
                                        << "My";
        QTest::newRow("mixed case") << "/home/u/KresLitko"
                                    << "Kreslitko";
        // The first dot is also the name's first character, so nothing stands before it and the
        // title is empty.
        QTest::newRow("dot file") << "/tmp/.hidden"
                                  << "";
        // As the file system decodes a name that is not valid UTF-8.
        QTest::newRow("not UTF-8")
            << QFile::decodeName("/tmp/BAD\xff\xfeNAME") << QStringLiteral("Bad\uFFFD\uFFFDname");
    }
    void titleComesFromTheExecutablesName() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitle(path), title);
    }
};

QTEST_APPLESS_MAIN(ApplicationTitleTest)
#include "ApplicationTitleTest.moc"
