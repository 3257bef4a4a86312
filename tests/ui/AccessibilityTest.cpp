// SPDX-License-Identifier: MIT
#include "Accessibility.h"
#include "FaultyBitmapAndPainterFactory.h"
#include "FormFixture.h"
#include "ModalDriver.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QAccessible>
#include <QColorDialog>
#include <QMessageBox>
#include <QTest>

using namespace kreslitko;

Q_DECLARE_METATYPE(std::vector<Drawing>)

namespace {

QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString Description(QObject* object) {
    return Accessible(object)->text(QAccessible::Description);
}

} // namespace

class AccessibilityTest : public QObject, testing::FormFixture {
    Q_OBJECT

private slots:
    void pictureDescriptionSaysWhatWasDrawn_data() {
        QTest::addColumn<bool>("hasBitmap");
        QTest::addColumn<std::vector<Drawing>>("drawn");
        QTest::addColumn<QString>("description");
        using enum Drawing;
        QTest::newRow("no bitmap") << false << std::vector<Drawing>{} << "Nothing drawn yet";
        QTest::newRow("white") << true << std::vector<Drawing>{} << "Empty white picture";
        QTest::newRow("plot") << true << std::vector{SineCurve}
                              << "White picture with a sine curve";
        QTest::newRow("figure") << true << std::vector{Figure}
                                << "White picture with a line, a red square and its circle";
        QTest::newRow("plot, then figure")
            << true << std::vector{SineCurve, Figure}
            << "White picture with a sine curve, then a line, a red square and its circle";
        QTest::newRow("figure, plot, figure")
            << true << std::vector{Figure, SineCurve, Figure}
            << "White picture with a line, a red square and its circle, then a sine curve, then "
               "a line, a red square and its circle";
    }
    void pictureDescriptionSaysWhatWasDrawn() {
        QFETCH(bool, hasBitmap);
        QFETCH(std::vector<Drawing>, drawn);
        QFETCH(QString, description);
        QCOMPARE(PictureDescription(hasBitmap, drawn), description);
    }

    void aDrawingRepeatedRightAfterItselfIsAddedOnce() {
        std::vector<Drawing> drawn;
        for (const Drawing drawing :
             {Drawing::SineCurve, Drawing::SineCurve, Drawing::Figure, Drawing::SineCurve}) {
            AddDrawing(drawn, drawing);
        }
        QCOMPARE(drawn, (std::vector{Drawing::SineCurve, Drawing::Figure, Drawing::SineCurve}));
    }

    void init() { OpenForm(); }
    void cleanup() { CloseForm(); }

    void formIsAWindowNamedForm1() {
        QAccessibleInterface* window = Accessible(form.get());
        QVERIFY(window != nullptr);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Form1"));
    }

    void pictureIsANamedImage() {
        QAccessibleInterface* picture = Accessible(form->Image1);
        QVERIFY(picture != nullptr);
        QCOMPARE(picture->role(), QAccessible::Graphic);
        QCOMPARE(picture->text(QAccessible::Name), QStringLiteral("Picture"));
        QCOMPARE(picture->text(QAccessible::Description), QStringLiteral("Nothing drawn yet"));
    }

    void buttonsAreNamedByTheirCaptions_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Button1") << "Button1"
                                 << "Sinus";
        QTest::newRow("Button2") << "Button2"
                                 << "UvodPokus";
        QTest::newRow("Button3") << "Button3"
                                 << "Barva vyplne";
        QTest::newRow("Button4") << "Button4"
                                 << "Stop";
        QTest::newRow("Button5") << "Button5"
                                 << "Smazat";
    }
    void buttonsAreNamedByTheirCaptions() {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QAccessibleInterface* accessible = Accessible(form->findChild<QPushButton*>(button));
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(), QAccessible::Button);
        QCOMPARE(accessible->text(QAccessible::Name), caption);
    }

    // Each step clicks a button; the description after it.
    void descriptionFollowsTheCommands() {
        const struct {
            QPushButton* button;
            const char* description;
        } steps[] = {
            {form->Button4, "Nothing drawn yet"},
            {form->Button5, "Empty white picture"},
            {form->Button1, "White picture with a sine curve"},
            {form->Button1, "White picture with a sine curve"},
            {form->Button2,
             "White picture with a sine curve, then a line, a red square and its circle"},
            {form->Button4,
             "White picture with a sine curve, then a line, a red square and its circle"},
            {form->Button5, "Empty white picture"},
            {form->Button2, "White picture with a line, a red square and its circle"},
        };
        for (const auto& step : steps) {
            QTest::mouseClick(step.button, Qt::LeftButton);
            QCOMPARE(Description(form->Image1), QLatin1String(step.description));
        }
    }

    void confirmedColourMakesTheEmptyPicture() {
        testing::WhenModalOpens([](QWidget& modal) { dynamic_cast<QDialog&>(modal).reject(); });
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QCOMPARE(Description(form->Image1), QStringLiteral("Nothing drawn yet"));
        testing::WhenModalOpens([](QWidget& modal) { dynamic_cast<QDialog&>(modal).accept(); });
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QCOMPARE(Description(form->Image1), QStringLiteral("Empty white picture"));
    }

    void failedCommandLeavesTheDescription() {
        testing::FaultyBitmapAndPainterFactory provider;
        form->Image1->SetBitmapAndPainterFactory(provider);
        const auto closeBox = [](QWidget& modal) {
            dynamic_cast<QMessageBox&>(modal).button(QMessageBox::Ok)->click();
        };
        provider.failBitmap = true;
        testing::WhenModalOpens(closeBox);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(Description(form->Image1), QStringLiteral("Nothing drawn yet"));

        provider.failBitmap = false;
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        provider.paintsBeforeFailure = 0;
        testing::WhenModalOpens(closeBox);
        QTest::mouseClick(form->Button5, Qt::LeftButton);
        QCOMPARE(Description(form->Image1), QStringLiteral("White picture with a sine curve"));
    }
};

int main(int argc, char** argv) {
    TApplication::Prepare();
    TApplication application(argc, argv);
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "AccessibilityTest.moc"
