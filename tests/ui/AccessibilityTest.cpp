// SPDX-License-Identifier: MIT
#include "FaultyBitmapAndPainterFactory.h"
#include "FormDesign.h"
#include "FormFixture.h"
#include "ModalDriver.h"
#include "PictureTexts.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QAccessible>
#include <QColorDialog>
#include <QMessageBox>
#include <QTest>

using namespace kreslitko;

namespace {

// Checks what assistive technology is told about the form, its picture and its buttons, by
// querying the accessibility interfaces Qt provides for them. Test functions run between init and
// cleanup, which open and close the form; they act on it by mouse clicks or by the accessible
// press action, then read the picture's description again. Expected words come from the picture
// text table and expected captions from the form's design file. Where a click opens a modal
// window, its handler has to be registered beforehand, because the click does not return until
// that window closes.
QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// The English text for a state of the picture.
QString Text(const char* state) {
    return testing::PictureText(QLatin1String(state), QStringLiteral("en"));
}

QString Description(QObject* object) {
    return Accessible(object)->text(QAccessible::Description);
}

} // namespace

// Qt's meta-object compiler needs QObject as the first base class. The private slots are the
// tests; init, cleanup and names ending in _data have special meanings for Qt Test.
class AccessibilityTest : public QObject, testing::FormFixture {
    Q_OBJECT

private slots:
    // Runs before each test function and again for each data row, so no test sees what another one
    // drew.
    void init() { OpenForm(); }
    void cleanup() { CloseForm(); }

    void formIsAWindowNamedForm1() {
        QAccessibleInterface* window = Accessible(form.get());
        // A failed check returns from the test function, so the lines after it can use the
        // pointer.
        QVERIFY(window != nullptr);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Form1"));
    }

    // Nothing has been clicked yet, so this also fixes the description that the picture starts
    // with.
    void pictureIsANamedImage() {
        QAccessibleInterface* picture = Accessible(form->Image1);
        QVERIFY(picture != nullptr);
        QCOMPARE(picture->role(), QAccessible::Graphic);
        QCOMPARE(picture->text(QAccessible::Name), Text("name"));
        QCOMPARE(picture->text(QAccessible::Description), Text("nothing drawn"));
    }

    // Makes one row for each button in the design file, so a button added there is tested without
    // a change here.
    void buttonsAreNamedByTheirCaptions_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        for (const auto& button : testing::DesignedForm().Buttons()) {
            QTest::newRow(qPrintable(button.name)) << button.name << button.caption;
        }
    }
    void buttonsAreNamedByTheirCaptions() {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        // The lookup goes by object name; a button missing from the form gives a null interface
        // and fails the next check.
        QAccessibleInterface* accessible = Accessible(form->findChild<QPushButton*>(button));
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), caption);
    }

    // Enter presses whichever button has the focus, so a focused button is the default one;
    // a reader told of a key binding for it would speak Orca's guess at a mnemonic ("r" of
    // "Enter").
    void buttonsTellReadersOfNoKeyBinding() {
        const QList<QPushButton*> buttons = form->findChildren<QPushButton*>();
        // Without this comparison a form in which no button is found would pass, as the loop below
        // would have nothing to check.
        QCOMPARE(std::size_t(buttons.size()),
                 std::size_t(testing::DesignedForm().Buttons().size()));
        for (QPushButton* button : buttons) {
            button->setFocus();
            QAccessibleInterface* accessible = Accessible(button);
            QVERIFY(accessible->state().focused);
            QVERIFY(accessible->state().defaultButton);
            QCOMPARE(accessible->text(QAccessible::Accelerator), QString());
            QAccessibleActionInterface* actions = accessible->actionInterface();
            QVERIFY(actions != nullptr);
            QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
            for (const QString& action : actions->actionNames()) {
                QCOMPARE(actions->keyBindingsForAction(action), QStringList());
            }
        }
    }

    void pressActionRunsTheCommand() {
        Accessible(form->Button1)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        // Qt may carry out the press as an animated click that ends after doAction returns, so the
        // comparison is retried while events are processed.
        QTRY_COMPARE(Description(form->Image1), Text("black curve"));
    }

    // Each step clicks a button; the description after it.
    void descriptionFollowsTheCommands() {
        // Button4 changes no description itself but turns the pen red for what is drawn next: the
        // curve after it is red while the figure beneath stays black. Button5 empties the picture
        // and leaves the pen alone, so the last figure is outlined in red.
        const struct {
            QPushButton* button;
            const char* state;
        } steps[] = {
            {form->Button4, "nothing drawn"},
            {form->Button5, "empty"},
            {form->Button1, "black curve"},
            {form->Button1, "black curve"},
            {form->Button2, "black/white figure over black curve"},
            {form->Button4, "black/white figure over black curve"},
            {form->Button1, "red curve over black/white figure"},
            {form->Button5, "empty"},
            {form->Button2, "red/white figure"},
        };
        for (const auto& step : steps) {
            // The click is delivered before mouseClick returns, so the description can be compared
            // at once.
            QTest::mouseClick(step.button, Qt::LeftButton);
            QCOMPARE(Description(form->Image1), Text(step.state));
        }
    }

    // Drawing the figure and plotting in turn leaves the same picture each round from the second
    // on; in the first the pen, and so the figure's line, is still black.
    void repeatedCommandsLeaveTheSameDescription() {
        for (int round = 0; round < 2; ++round) {
            QTest::mouseClick(form->Button2, Qt::LeftButton);
            QTest::mouseClick(form->Button1, Qt::LeftButton);
        }
        const QString afterTwoRounds = Description(form->Image1);
        // Sixty more rounds would expose a description that grows with each command instead of
        // telling only what is still visible.
        for (int round = 0; round < 60; ++round) {
            QTest::mouseClick(form->Button2, Qt::LeftButton);
            QTest::mouseClick(form->Button1, Qt::LeftButton);
        }
        QCOMPARE(Description(form->Image1), afterTwoRounds);
    }

    void confirmedColourFillsTheNextFigure() {
        testing::WhenModalOpens([](QWidget& modal) {
            // Casting to a reference throws if another kind of window opened, so the handler
            // cannot act on the wrong one.
            auto& dialog = dynamic_cast<QColorDialog&>(modal);
            dialog.setCurrentColor(QColor(0x33, 0x66, 0xff));
            dialog.accept();
        });
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        // Confirming a colour is enough to move the description from "nothing drawn" to "empty",
        // before any figure exists.
        QCOMPARE(Description(form->Image1), Text("empty"));
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QCOMPARE(Description(form->Image1), Text("black/chosen figure"));
    }

    void confirmedColourMakesTheEmptyPicture() {
        // The cancelled dialog comes first, as the picture must still be untouched to show that
        // cancelling leaves it so. The second dialog is accepted without picking a colour, so it
        // is the confirmation that counts, not a changed colour.
        testing::WhenModalOpens([](QWidget& modal) { dynamic_cast<QDialog&>(modal).reject(); });
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QCOMPARE(Description(form->Image1), Text("nothing drawn"));
        testing::WhenModalOpens([](QWidget& modal) { dynamic_cast<QDialog&>(modal).accept(); });
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QCOMPARE(Description(form->Image1), Text("empty"));
    }

    void failedCommandLeavesTheDescription() {
        testing::FaultyBitmapAndPainterFactory provider;
        form->Image1->SetBitmapAndPainterFactory(provider);
        // Both failures below are expected to show a message box, which would block the click
        // until its OK button is pressed.
        const auto closeBox = [](QWidget& modal) {
            dynamic_cast<QMessageBox&>(modal).button(QMessageBox::Ok)->click();
        };
        // First case: the command fails while nothing has been drawn, and the description must
        // stay at its starting state.
        provider.failBitmap = true;
        testing::WhenModalOpens(closeBox);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(Description(form->Image1), Text("nothing drawn"));

        // Second case: this click has to succeed, so that there is a curve to lose. Painting is
        // made to fail only after it, and the failed Button5 must leave "black curve" rather than
        // report "empty".
        provider.failBitmap = false;
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        provider.paintsBeforeFailure = 0;
        testing::WhenModalOpens(closeBox);
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QCOMPARE(Description(form->Image1), Text("black curve"));
    }
};

int main(int argc, char** argv) {
    TApplication::Prepare();
    TApplication application(argc, argv);
    AccessibilityTest test;
    // qExec returns the number of failed tests, so the exit status is 0 only when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "AccessibilityTest.moc"
