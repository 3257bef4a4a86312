// SPDX-License-Identifier: MIT
#include "RemovedFileMark.h"

#include <QTest>

using namespace kreslitko;

// Checks that WithoutRemovedMark takes " (deleted)" off a link's text only when the file is known
// to be removed. Linux adds this mark to the link of a running executable whose path is gone, but
// a file may bear the same ending in its own name, so the flag has to decide and not the text.
class RemovedFileMarkTest : public QObject {
    Q_OBJECT

private slots:
    void onlyTheKernelsMarkIsTakenOff_data() {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("removed") << QByteArray("/usr/bin/kreslitko (deleted)") << true
                                 << QByteArray("/usr/bin/kreslitko");
        QTest::newRow("a name of its own") << QByteArray("/tmp/kreslitko (deleted)") << false
                                           << QByteArray("/tmp/kreslitko (deleted)");
        // Only one mark comes off, so the ending that belongs to the name stays.
        QTest::newRow("removed, a name of its own")
            << QByteArray("/tmp/kreslitko (deleted) (deleted)") << true
            << QByteArray("/tmp/kreslitko (deleted)");
        QTest::newRow("present") << QByteArray("/usr/bin/kreslitko") << false
                                 << QByteArray("/usr/bin/kreslitko");
    }
    void onlyTheKernelsMarkIsTakenOff() {
        QFETCH(QByteArray, link);
        QFETCH(bool, removed);
        QFETCH(QByteArray, path);
        QCOMPARE(WithoutRemovedMark(link, removed), path);
    }
};

QTEST_APPLESS_MAIN(RemovedFileMarkTest)
#include "RemovedFileMarkTest.moc"
