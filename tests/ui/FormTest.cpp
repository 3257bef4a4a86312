#include "ApplicationTitle.h"
#include "FaultyBitmapProvider.h"
#include "ModalDriver.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QDialog>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace kreslitko;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// What the screen shows of the form, in the form's own coordinates.
QImage Shown(TForm1& form) {
    QApplication::processEvents();
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class FormTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        Stop = false;
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void layoutMatchesTheDesign_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Image1") << "Image1" << QRect(0, 0, 321, 281) << "Picture";
        QTest::newRow("Button1") << "Button1" << QRect(360, 72, 75, 25) << "Sinus";
        QTest::newRow("Button2") << "Button2" << QRect(360, 8, 75, 25) << "UvodPokus";
        QTest::newRow("Button3") << "Button3" << QRect(360, 40, 75, 25) << "Barva vyplne";
        QTest::newRow("Button4") << "Button4" << QRect(360, 104, 75, 25) << "Stop";
        QTest::newRow("Button5") << "Button5" << QRect(360, 144, 75, 25) << "Smazat";
    }
    void layoutMatchesTheDesign() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        QCOMPARE(form->objectName(), QStringLiteral("Form1"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(form->frameGeometry(), QRect(198, 112, 467, 312));
        QCOMPARE(QFontMetrics(form->font()).height(), 13);
        auto* control = form->findChild<QWidget*>(name);
        QVERIFY(control != nullptr);
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->accessibleName(), caption);
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            QCOMPARE(button->text(), caption);
        }
    }

    // The icon is kept as raw pixels for a quick start; they must be those of the shipped PNG.
    void iconIsTheShippedSixteenColourImage() {
        // Premultiplied, so that fully transparent pixels compare alike whatever their colour.
        const QImage icon = ProgramIcon().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage shipped =
            QImage(QStringLiteral(KRESLITKO_SOURCE_DIR "/ui/icons/kreslitko.png"))
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(shipped.size(), icon.size());
        QSet<QRgb> colours;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                QCOMPARE(icon.pixel(x, y), shipped.pixel(x, y));
                colours.insert(icon.pixel(x, y));
            }
        }
        QVERIFY(colours.size() <= 16);
        QVERIFY(!QApplication::windowIcon().isNull());
    }

    void focusStartsOnSinusAndMovesInTabOrder() {
        QCOMPARE(QApplication::focusWidget(), form->Button1);
        const struct {
            int key;
            Qt::KeyboardModifiers modifiers;
            QPushButton* focusAfter;
        } steps[] = {
            {Qt::Key_Tab, Qt::NoModifier, form->Button2},
            {Qt::Key_Tab, Qt::NoModifier, form->Button3},
            {Qt::Key_Down, Qt::NoModifier, form->Button4},
            {Qt::Key_Right, Qt::NoModifier, form->Button5},
            {Qt::Key_Tab, Qt::NoModifier, form->Button1},
            {Qt::Key_Tab, Qt::ShiftModifier, form->Button5},
            {Qt::Key_Up, Qt::NoModifier, form->Button4},
            {Qt::Key_Left, Qt::NoModifier, form->Button3},
        };
        for (const auto& step : steps) {
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(step.key),
                            step.modifiers);
            QCOMPARE(QApplication::focusWidget(), step.focusAfter);
        }
    }

    void enterAndSpaceActivateTheFocusedButtonOnlyWithoutModifiers() {
        form->Button4->setFocus();
        for (const auto modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
            QTest::keyClick(form->Button4, Qt::Key_Return, modifier);
        }
        QTest::keyClick(form->Button4, Qt::Key_Escape);
        QVERIFY(!Stop);
        QTest::keyClick(form->Button4, Qt::Key_Return);
        QVERIFY(Stop);
        Stop = false;
        QTest::keyClick(form->Button4, Qt::Key_Enter);
        QVERIFY(Stop);
        Stop = false;
        QTest::keyClick(form->Button4, Qt::Key_Space);
        QVERIFY(Stop);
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
        QApplication::sendEvent(form->Button1, &doubleClick);
        QTest::mouseRelease(form->Button1, Qt::LeftButton, {}, centre);
        QCOMPARE(clicks.size(), 2);
    }

    void enterRightAfterStartDrawsThePlot() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(form->Image1->HasBitmap());
        const QImage shown = Shown(*form);
        for (const QPoint end :
             {QPoint(21, 62), QPoint(278, 250), QPoint(0, 225), QPoint(3, 228), QPoint(318, 248)}) {
            QCOMPARE(shown.pixel(end), kBlack);
        }
        QCOMPARE(shown.pixel(300, 20), kWhite);
    }

    void pictureShowsTheBackgroundUntilACommandUsesTheCanvas() {
        const QRgb background = form->palette().color(QPalette::Window).rgb();
        QTest::mouseClick(form->Button4, Qt::LeftButton);
        QVERIFY(Stop);
        QVERIFY(!form->Image1->HasBitmap());
        QImage shown = Shown(*form);
        QCOMPARE(shown.pixel(0, 0), background);
        QCOMPARE(shown.pixel(320, 280), background);

        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QCOMPARE(form->Image1->Bitmap().size(), QSize(321, 281));
        shown = Shown(*form);
        QCOMPARE(shown.pixel(0, 0), kWhite);
        QCOMPARE(shown.pixel(320, 280), kWhite);
        QCOMPARE(shown.pixel(321, 280), background);
    }

    void failingCommandIsReportedAndTheProgramGoesOn() {
        testing::FaultyBitmapProvider provider;
        form->Image1->SetBitmapProvider(provider);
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
            buttons = box.buttons();
            modality = box.windowModality();
            box.button(QMessageBox::Ok)->click();
        };
        testing::WhenModalOpens(readAndClose);
        QTest::mouseClick(form->Button1, Qt::LeftButton);

        QCOMPARE(text, QStringLiteral("Not enough memory for a picture of 321 x 281 pixels."));
        QCOMPARE(caption, CurrentApplicationTitle());
        QCOMPARE(caption, QStringLiteral("Formtest"));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(modality, Qt::ApplicationModal);
        QVERIFY(!form->Image1->HasBitmap());

        // Painting fails part-way through the plot: what was drawn before stays.
        provider.failBitmap = false;
        provider.paintsBeforeFailure = 1;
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
        QCOMPARE(static_cast<TApplication*>(qApp)->ExceptionsCaughtByNet(), 0);
    }

    void everyDrawingCommandReportsAFailure_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("throughTheChooser");
        QTest::newRow("UvodPokus") << "Button2" << false;
        QTest::newRow("Smazat") << "Button5" << false;
        QTest::newRow("Barva vyplne, confirmed") << "Button3" << true;
    }
    void everyDrawingCommandReportsAFailure() {
        QFETCH(QString, button);
        QFETCH(bool, throughTheChooser);
        testing::FaultyBitmapProvider provider;
        form->Image1->SetBitmapProvider(provider);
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
            testing::WhenModalOpens(readAndClose);
            dynamic_cast<QDialog&>(modal).accept();
        });
        QTest::mouseClick(form->findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(text, QStringLiteral("Not enough memory for a picture of 321 x 281 pixels."));
        QVERIFY(!form->Image1->HasBitmap());
        QCOMPARE(static_cast<TApplication*>(qApp)->ExceptionsCaughtByNet(), 0);
    }

    // Smazat puts its colours back only after its rectangle, so a failure there leaves them
    // white; later commands still work.
    void failedSmazatLeavesPenAndBrushWhite() {
        testing::FaultyBitmapProvider provider;
        form->Image1->SetBitmapProvider(provider);
        QTest::mouseClick(form->Button2, Qt::LeftButton);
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
    std::unique_ptr<TForm1> form;
};

int main(int argc, char** argv) {
    TApplication::Prepare();
    TApplication application(argc, argv);
    FormTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FormTest.moc"
