// SPDX-License-Identifier: MIT
// Meant to fail: an error box that no handler waits for must fail the test within seconds,
// with what the box says, and let the test run on. CTest passes it on that failure alone.
#include "ErrorBox.h"
#include "ModalDriver.h"
#include "TApplication.h"

#include <QDeadlineTimer>
#include <QTest>

using namespace kreslitko;

class UnexpectedModalTest : public QObject {
    Q_OBJECT

private slots:
    void unexpectedErrorBoxFailsTheTestAndCloses() {
        const QDeadlineTimer bound(2 * testing::kUnexpectedModalLimit);
        ShowErrorBox(nullptr, QStringLiteral("Left open by a fault"));
        QVERIFY2(!bound.hasExpired(), "the unexpected box stayed open past its limit");
        qInfo("the test went on after the box closed");
    }
};

int main(int argc, char** argv) {
    TApplication::Prepare();
    TApplication application(argc, argv);
    UnexpectedModalTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "UnexpectedModalTest.moc"
