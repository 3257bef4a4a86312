// SPDX-License-Identifier: MIT
#include "ApplicationTitle.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <iostream>
#include <string>

#include <unistd.h>

using namespace kreslitko;

// Checks how a title is made from an executable's path, and that a running process still reports
// it once that path is gone. The first test calls ApplicationTitle directly on rows of data. The
// second copies this very test binary, runs the copy with a mode argument, changes the file on
// disk and reads the titles the child prints, so main serves both as the child and as the test
// runner. The two keep step over pipes: the child waits for a line of input, which the parent
// sends only after the change on disk.
class ApplicationTitleTest : public QObject {
    Q_OBJECT

private slots:
    void titleComesFromTheExecutablesName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("upper case with extension") << "GRAPH.EXE"
                                                   << "Graph";
        QTest::newRow("installed") << "/usr/bin/kreslitko"
                                   << "kreslitko";
        // The name ends at its first dot, not at its last suffix, so "My.App.bin" gives "My" and a
        // name that begins with a dot gives an empty title.
        QTest::newRow("first dot cuts") << "/opt/My.App.bin"
                                        << "My";
        // The first letter keeps its case and the rest turn to lower case: "KresLitko" becomes
        // "Kreslitko", while "kreslitko" above stays as it is.
        QTest::newRow("mixed case") << "/home/u/KresLitko"
                                    << "Kreslitko";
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

    // A package upgrade replaces the executable while the program runs: after the title was
    // first taken, or before, as the program starts. Or the path it was started by is removed
    // while another hard link keeps the file, so that its link count is not 0.
    void titleOutlivesTheExecutablesPath_data() {
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("takenBefore");
        QTest::newRow("replaced, taken before") << true << true;
        QTest::newRow("replaced, first taken after") << true << false;
        QTest::newRow("removed beside another link") << false << false;
    }
    void titleOutlivesTheExecutablesPath() {
        QFETCH(bool, replaced);
        QFETCH(bool, takenBefore);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // The link leads to the binary now running, so the copy has the same main and understands
        // the mode arguments.
        const QString original = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
        const QString copy = folder.filePath(QStringLiteral("Upgraded"));
        QVERIFY(QFile::copy(original, copy));
        if (!replaced) {
            QCOMPARE(
                ::link(QFile::encodeName(copy).constData(),
                       QFile::encodeName(folder.filePath(QStringLiteral("other"))).constData()),
                0);
        }
        QProcess program;
        program.start(copy, {takenBefore ? QStringLiteral("--title-before-and-after-a-line")
                                         : QStringLiteral("--title-after-a-line")});
        QVERIFY(program.waitForStarted(10000));
        if (takenBefore) {
            // The first title must arrive before the file is touched, or this row could test the
            // same case as the one taken after.
            QVERIFY(program.waitForReadyRead(10000));
            QCOMPARE(program.readLine().trimmed(), QByteArray("Upgraded"));
        }
        QVERIFY(QFile::remove(copy));
        if (replaced) {
            QVERIFY(QFile::copy(original, copy));
        }
        // Ends the child's getline, so the title it prints next is taken after the change on disk.
        program.write("\n");
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.readLine().trimmed(), QByteArray("Upgraded"));
    }
};

int main(int argc, char** argv) {
    const std::string mode = argc == 2 ? argv[1] : "";
    // Handled before any QCoreApplication exists, so the child takes its titles without one and
    // runs no tests.
    if (mode == "--title-before-and-after-a-line" || mode == "--title-after-a-line") {
        if (mode == "--title-before-and-after-a-line") {
            std::cout << CurrentApplicationTitle().toStdString() << std::endl;
        }
        std::string line;
        std::getline(std::cin, line);
        std::cout << CurrentApplicationTitle().toStdString() << std::endl;
        return 0;
    }
    QCoreApplication application(argc, argv);
    ApplicationTitleTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "ApplicationTitleTest.moc"
