// SPDX-License-Identifier: MIT
#pragma once

#include "ModalDriver.h"
#include "Unit1.h"

#include <QTest>

#include <memory>

namespace kreslitko::testing {

// Gives each test of a QtTest class a new main form, shown and active, and fails the test that
// left a modal window it waited for unopened. Call OpenForm() from init() and CloseForm() from
// cleanup().
class FormFixture {
protected:
    void OpenForm() {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void CloseForm() {
        QVERIFY(EveryModalHandled());
        form.reset();
    }

    std::unique_ptr<TForm1> form;
};

} // namespace kreslitko::testing
