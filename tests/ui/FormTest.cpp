// SPDX-License-Identifier: MIT
#include "ApplicationTitle.h"
#include "FaultyBitmapAndPainterFactory.h"
#include "FormDesign.h"
#include "FormFixture.h"
#include "LaidOutPlot.h"
#include "ModalDriver.h"
#include "TApplication.h"
#include "Unit1.h"
#include "WindowFrame.h"

#include <QDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace kreslitko;

namespace {

// Drives the main form with simulated clicks and keys, then compares its widgets, focus, canvas
// and pixels with the design or with fixed values. Drawing failures are provoked by putting a
// faulty factory into Image1 and changing its fields between clicks. A click that opens a modal
// window returns only once that window has closed, so the callback that reads and closes it has to
// be registered with WhenModalOpens before the click. What the callback read is compared after the
// click.
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// What the screen shows of the form, in the form's own coordinates.
QImage Shown(TForm1& form) {
    // Pending events are handled first, so that the grab does not show a state from before the
    // last command.
    QApplication::processEvents();
    // In RGB32 each pixel reads back with alpha 255, as qRgb makes its colours, so the two can be
    // compared directly.
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class FormTest : public QObject, testing::FormFixture {
    Q_OBJECT

private slots:
    // QtTest calls init and cleanup around each data row too, so no row sees the focus, bitmap or
    // Stop left by the one before.
    void init() { OpenForm(); }
    void cleanup() { CloseForm(); }

    // Offscreen a window has no frame: its outer rectangle is its client area's.
    void formMatchesTheDesign() {
        const auto& designed = testing::DesignedForm().form;
        QCOMPARE(form->objectName(), designed.name);
        QCOMPARE(form->windowTitle(), designed.caption);
        QCOMPARE(OuterFrame(*form), designed.geometry);
        // Measures the font the form really got, so a substitute of another height shows here.
        QCOMPARE(QFontMetrics(form->font()).height(), 13);
    }

    // Each control where Unit1.ui places it, a button named for screen readers by its caption
    // and bound to one of the form's commands.
    void controlsAreAsDesigned_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("slot");
        for (const auto& control : testing::DesignedForm().controls) {
            QTest::newRow(qPrintable(control.name))
                << control.name << control.geometry << control.caption << control.slot;
        }
    }
    void controlsAreAsDesigned() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QFETCH(QString, slot);
        auto* control = form->findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        QCOMPARE(control->geometry(), geometry);
        // A control that is not a push button is checked for its geometry alone.
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            QCOMPARE(button->text(), caption);
            QCOMPARE(button->accessibleName(), caption);
            // The design holds the bare slot name while indexOfSlot wants a signature, hence the
            // added parentheses. The result is -1 where the form has no such slot without
            // parameters.
            QVERIFY2(form->metaObject()->indexOfSlot(qPrintable(slot + "()")) != -1,
                     qPrintable(name + " runs no command of the form"));
        }
    }

    // The icon is kept as raw pixels for a quick start; they must be those of the shipped PNG.
    void iconIsTheShippedSixteenColourImage() {
        // Premultiplied, so that fully transparent pixels compare alike whatever their colour.
        const QImage icon = ProgramIcon().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Read from the source tree, whose path is compiled in. If the file cannot be loaded the
        // image is null and the size comparison below fails.
        const QImage shipped =
            QImage(QStringLiteral(KRESLITKO_SOURCE_DIR "/ui/icons/kreslitko.png"))
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(icon.size(), QSize(32, 32));
        // Equal sizes are established before the loop, which uses the same x and y to index both
        // images.
        QCOMPARE(shipped.size(), icon.size());
        QSet<QRgb> colours;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                QCOMPARE(icon.pixel(x, y), shipped.pixel(x, y));
                colours.insert(icon.pixel(x, y));
            }
        }
        // All fully transparent pixels are one value once premultiplied, so together they use up
        // one of the 16 places.
        QVERIFY(colours.size() <= 16);
        // The pixels above come straight from ProgramIcon(); this checks that the application was
        // given an icon at all.
        QVERIFY(!QApplication::windowIcon().isNull());
    }

    // focusWidget() is meaningful here because OpenForm waited until the form was the active
    // window.
    void focusStartsOnSinus() { QCOMPARE(QApplication::focusWidget(), form->Button1); }

    // Positions in the designed tab order; -1 is the last.
    void keysMoveTheFocusOrActivate_data() {
        QTest::addColumn<int>("focused");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("focusAfter");
        QTest::addColumn<bool>("activates");
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const auto row = [](const char* name, int focused, int key, Qt::KeyboardModifiers modifiers,
                            int focusAfter, bool activates) {
            QTest::newRow(name) << focused << key << modifiers << focusAfter << activates;
        };
        row("Tab", 0, Qt::Key_Tab, none, 1, false);
        row("Tab wraps", -1, Qt::Key_Tab, none, 0, false);
        row("Shift+Tab", 2, Qt::Key_Tab, Qt::ShiftModifier, 1, false);
        row("Shift+Tab wraps", 0, Qt::Key_Tab, Qt::ShiftModifier, -1, false);
        // With Ctrl or Alt held, Tab must do nothing: the focus stays at 2 and nothing is clicked.
        row("Ctrl+Tab", 2, Qt::Key_Tab, Qt::ControlModifier, 2, false);
        row("Alt+Tab", 2, Qt::Key_Tab, Qt::AltModifier, 2, false);
        row("Alt+Shift+Tab", 2, Qt::Key_Tab, Qt::AltModifier | Qt::ShiftModifier, 2, false);
        row("Right", 0, Qt::Key_Right, none, 1, false);
        row("Down", 2, Qt::Key_Down, none, 3, false);
        row("Right wraps", -1, Qt::Key_Right, none, 0, false);
        row("Down wraps", -1, Qt::Key_Down, none, 0, false);
        row("Left", 1, Qt::Key_Left, none, 0, false);
        // From the last button one step back is -2. In an order of five, that is from place 4 to
        // place 3.
        row("Up", -1, Qt::Key_Up, none, -2, false);
        row("Left wraps", 0, Qt::Key_Left, none, -1, false);
        row("Up wraps", 0, Qt::Key_Up, none, -1, false);
        row("Enter", 3, Qt::Key_Return, none, 3, true);
        // The keypad's Enter arrives with a modifier of its own, which must not count as one held
        // down; Shift, Ctrl and Alt in the rows below do stop the click.
        row("keypad Enter", 3, Qt::Key_Enter, Qt::KeypadModifier, 3, true);
        row("Space", 3, Qt::Key_Space, none, 3, true);
        row("Shift+Enter", 3, Qt::Key_Return, Qt::ShiftModifier, 3, false);
        row("Ctrl+Enter", 3, Qt::Key_Return, Qt::ControlModifier, 3, false);
        row("Alt+Enter", 3, Qt::Key_Return, Qt::AltModifier, 3, false);
        row("Escape", 3, Qt::Key_Escape, none, 3, false);
    }
    void keysMoveTheFocusOrActivate() {
        QFETCH(int, focused);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, focusAfter);
        QFETCH(bool, activates);
        auto* button = InTabOrder(focused);
        button->setFocus();
        // Set up before the key is sent, so that it records the click the key may cause.
        QSignalSpy clicks(button, &QPushButton::clicked);
        QTest::keyClick(button, static_cast<Qt::Key>(key), modifiers);
        QCOMPARE(QApplication::focusWidget(), InTabOrder(focusAfter));
        QCOMPARE(clicks.size(), activates ? 1 : 0);
    }

    // While a modal window is open the form runs nothing; afterwards it is the active window
    // again, with the focus on the button that opened the modal window.
    void modalWindowBlocksTheForm_data() {
        QTest::addColumn<QString>("opener");
        QTest::newRow("colour chooser") << "Button3";
        QTest::newRow("error box") << "Button1";
    }
    void modalWindowBlocksTheForm() {
        QFETCH(QString, opener);
        testing::FaultyBitmapAndPainterFactory provider;
        form->Image1->SetBitmapAndPainterFactory(provider);
        // Needed for the error box row, where Button1 fails for want of a bitmap. The colour
        // chooser opens regardless, as it comes before any drawing.
        provider.failBitmap = true;
        auto* button = form->findChild<QPushButton*>(opener);
        int clicks = 0;
        for (QPushButton* each : form->findChildren<QPushButton*>()) {
            // Counts the clicks of all the buttons, so one that slips through to a blocked button
            // is seen as well as the opener's own.
            connect(each, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        }
        // Starts as true so that the test fails if the callback never runs.
        bool formHadFocus = true;
        testing::WhenModalOpens([&](QWidget& modal) {
            // As the window system delivers them: to the form's window, which the modal
            // window blocks.
            QWindow* window = form->windowHandle();
            for (QPushButton* each : {form->Button2, form->Button4, form->Button5}) {
                QTest::mouseClick(window, Qt::LeftButton, {},
                                  each->mapTo(form.get(), each->rect().center()));
            }
            // Were these keys let through, Tab would move the focus and Space or Return would
            // click a button, raising the count above 1.
            QTest::keyClick(window, Qt::Key_Tab);
            QTest::keyClick(window, Qt::Key_Space);
            QTest::keyClick(window, Qt::Key_Return);
            // Anything still queued must reach the form while the modal window is open, or the
            // test would miss it.
            QApplication::processEvents();
            formHadFocus = QApplication::focusWidget()->window() == form.get();
            // The cast to a reference throws if the window is no dialog. Rejecting the chooser
            // ends the command without a second modal window.
            dynamic_cast<QDialog&>(modal).reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!formHadFocus);
        QCOMPARE(clicks, 1); // the one that opened the modal window
        // Button4 sets Stop, so this would be true had its click above got through.
        QVERIFY(!form->Stop);
        // The window system may activate the form a little after the modal window closes, so this
        // polls. The focus is compared only afterwards, since it depends on the active window.
        QTRY_COMPARE(QApplication::activeWindow(), form.get());
        QCOMPARE(QApplication::focusWidget(), button);
    }

    void doubleClickRunsTheCommandTwice() {
        QSignalSpy clicks(form->Button1, &QPushButton::clicked);
        // What the window system delivers for a double click: a click, then a press that is
        // also reported as a double click, then the release.
        const QPoint centre = form->Button1->rect().center();
        QTest::mouseClick(form->Button1, Qt::LeftButton, {}, centre);
        QTest::mousePress(form->Button1, Qt::LeftButton, {}, centre);
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, centre,
                                form->Button1->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                                Qt::NoModifier);
        // Sent by hand between press and release; it must not add a third click to the two that
        // the releases give.
        QApplication::sendEvent(form->Button1, &doubleClick);
        QTest::mouseRelease(form->Button1, Qt::LeftButton, {}, centre);
        QCOMPARE(clicks.size(), 2);
    }

    void enterRightAfterStartDrawsThePlot() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(form->Image1->HasBitmap());
        const QImage shown = Shown(*form);
        // The picture starts at the form's top left corner, so its coordinates serve for the grab
        // of the whole form.
        for (const auto [column, row] : testing::PlotPixelsInsidePicture()) {
            QCOMPARE(shown.pixel(column, row), kBlack);
        }
        // A point off the curve, so that a picture black all over cannot pass.
        QCOMPARE(shown.pixel(300, 20), kWhite);
    }

    void pictureShowsTheBackgroundUntilACommandUsesTheCanvas() {
        const QRgb background = form->palette().color(QPalette::Window).rgb();
        // This command sets Stop without touching the canvas, so no bitmap comes into being.
        QTest::mouseClick(form->Button4, Qt::LeftButton);
        QVERIFY(form->Stop);
        QVERIFY(!form->Image1->HasBitmap());
        QImage shown = Shown(*form);
        QCOMPARE(shown.pixel(0, 0), background);
        QCOMPARE(shown.pixel(320, 280), background);

        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QCOMPARE(form->Image1->Bitmap().size(), QSize(321, 281));
        shown = Shown(*form);
        QCOMPARE(shown.pixel(0, 0), kWhite);
        QCOMPARE(shown.pixel(320, 280), kWhite);
        // The bitmap is 321 pixels wide, columns 0 to 320, so column 321 is the first one beside
        // the picture.
        QCOMPARE(shown.pixel(321, 280), background);
    }

    void failingCommandIsReportedAndTheProgramGoesOn() {
        testing::FaultyBitmapAndPainterFactory provider;
        form->Image1->SetBitmapAndPainterFactory(provider);
        provider.failBitmap = true;
        QString text;
        QString caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QAbstractButton*> buttons;
        Qt::WindowModality modality = Qt::NonModal;
        const auto readAndClose = [&](QWidget& modal) {
            auto& box = dynamic_cast<QMessageBox&>(modal);
            text = box.text();
            caption = box.windowTitle();
            icon = box.icon();
            // These pointers belong to the box and must not be followed once it is gone; only
            // their number is used below.
            buttons = box.buttons();
            modality = box.windowModality();
            box.button(QMessageBox::Ok)->click();
        };
        testing::WhenModalOpens(readAndClose);
        QTest::mouseClick(form->Button1, Qt::LeftButton);

        QCOMPARE(text, QStringLiteral("Not enough memory for a picture of 321 x 281 pixels."));
        QCOMPARE(caption, CurrentApplicationTitle());
        // The literal keeps the comparison above from passing with two equally wrong titles, such
        // as two empty ones.
        QCOMPARE(caption, QStringLiteral("Formtest"));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(modality, Qt::ApplicationModal);
        QVERIFY(!form->Image1->HasBitmap());

        // Painting fails part-way through the plot: what was drawn before stays.
        provider.failBitmap = false;
        // The first drawing call paints and takes the count from 1 to 0; the next one is refused.
        // Pixel (21, 62) comes from the first call and (0, 225) from a later one.
        provider.paintsBeforeFailure = 1;
        // Registered anew, as each registration serves one modal window.
        testing::WhenModalOpens(readAndClose);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(text, QStringLiteral("Cannot draw on the picture."));
        QImage shown = Shown(*form);
        QCOMPARE(shown.pixel(21, 62), kBlack);
        QCOMPARE(shown.pixel(0, 225), kWhite);

        // Once the fault clears, the same command works.
        provider.paintsBeforeFailure = -1;
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        shown = Shown(*form);
        QCOMPARE(shown.pixel(0, 225), kBlack);
        // Both failures must have been reported without reaching the application's net.
        QCOMPARE(static_cast<TApplication*>(qApp)->ExceptionsCaughtByNet(), 0);
    }

    void everyDrawingCommandReportsAFailure_data() {
        QTest::addColumn<QString>("button");
        // Where true, the command draws only after its chooser is accepted, so two modal windows
        // open one after the other.
        QTest::addColumn<bool>("throughTheChooser");
        QTest::newRow("UvodPokus") << "Button2" << false;
        QTest::newRow("Smazat") << "Button5" << false;
        QTest::newRow("Barva vyplne, confirmed") << "Button3" << true;
    }
    void everyDrawingCommandReportsAFailure() {
        QFETCH(QString, button);
        QFETCH(bool, throughTheChooser);
        testing::FaultyBitmapAndPainterFactory provider;
        form->Image1->SetBitmapAndPainterFactory(provider);
        provider.failBitmap = true;
        QString text;
        const auto readAndClose = [&text](QWidget& modal) {
            auto& box = dynamic_cast<QMessageBox&>(modal);
            text = box.text();
            box.button(QMessageBox::Ok)->click();
        };
        testing::WhenModalOpens([&](QWidget& modal) {
            if (!throughTheChooser) {
                readAndClose(modal);
                return;
            }
            // Has to be registered before accept(), which lets the command go on to the drawing
            // that fails and opens the error box.
            testing::WhenModalOpens(readAndClose);
            dynamic_cast<QDialog&>(modal).accept();
        });
        QTest::mouseClick(form->findChild<QPushButton*>(button), Qt::LeftButton);
        // The text is still empty if no error box opened, so this also proves that one did.
        QCOMPARE(text, QStringLiteral("Not enough memory for a picture of 321 x 281 pixels."));
        QVERIFY(!form->Image1->HasBitmap());
        QCOMPARE(static_cast<TApplication*>(qApp)->ExceptionsCaughtByNet(), 0);
    }

    // Smazat puts its colours back only after its rectangle, so a failure there leaves them
    // white; later commands still work.
    void failedSmazatLeavesPenAndBrushWhite() {
        testing::FaultyBitmapAndPainterFactory provider;
        form->Image1->SetBitmapAndPainterFactory(provider);
        // Drawn while the factory still works, to have a bitmap with a red pixel at (100, 150)
        // that the failed clearing must leave alone.
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        // Zero refuses the very next drawing call, which is the rectangle of Smazat.
        provider.paintsBeforeFailure = 0;
        testing::WhenModalOpens([](QWidget& modal) {
            dynamic_cast<QMessageBox&>(modal).button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QCOMPARE(form->Image1->Canvas().PenColor(), clWhite);
        QCOMPARE(form->Image1->Canvas().BrushColor(), clWhite);
        QCOMPARE(form->Image1->Bitmap().pixel(100, 150), qRgb(255, 0, 0));

        provider.paintsBeforeFailure = -1;
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QCOMPARE(form->Image1->Bitmap().pixel(100, 150), kWhite);
    }

private:
    // The button at this place in the designed tab order, counted from the end where negative.
    QPushButton* InTabOrder(int place) const {
        // A negative place is added to the size: in an order of five, -1 gives 4. The result must
        // lie inside the list, as at() does not accept an index beyond it.
        const QStringList& order = testing::DesignedForm().tabOrder;
        return form->findChild<QPushButton*>(order.at(place < 0 ? order.size() + place : place));
    }
};

// One application serves all the tests, and only the form is made anew. It is declared before the
// test object and so outlives it. The exit code is that of qExec, zero when nothing failed.
int main(int argc, char** argv) {
    TApplication::Prepare();
    TApplication application(argc, argv);
    FormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FormTest.moc"
