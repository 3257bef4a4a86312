// SPDX-License-Identifier: MIT
#include "WithinBound.h"

#include <QTest>

#include <future>
#include <thread>

using namespace kreslitko;

class WithinBoundTest : public QObject {
    Q_OBJECT

private slots:
    // The caller's own work may outlast the bound, as fontconfig's first load of a new cache
    // does; an answer that came in time still counts.
    void anAnswerInTimeCountsHoweverLongTheCallerWasBusy() {
        constexpr std::chrono::milliseconds bound{50};
        std::promise<void> answered;
        const auto answer = WithinBound(
            [&answered] {
                answered.set_value();
                return 7;
            },
            bound,
            [&answered, bound] {
                answered.get_future().wait();
                std::this_thread::sleep_for(3 * bound);
            });
        QCOMPARE(answer, std::optional<int>(7));
    }
};

QTEST_APPLESS_MAIN(WithinBoundTest)
#include "WithinBoundTest.moc"
