// SPDX-License-Identifier: MIT
#include "FormDesign.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

using namespace kreslitko;

// Every caption fits its button with the style's margins, at the resolution of the offscreen
// screen that this run is given: CTest runs it at 96, 120, 144 and 192 dpi, and
// KRESLITKO_TEST_DPI says which.
//
// Fusion is Qt's own style and the one that Qt's GTK theme picks, which changes the palette and
// the application font but not the form's own font or the style's metrics.
class ButtonCaptionTest : public QObject {
    Q_OBJECT

    const int dotsPerInch = qEnvironmentVariableIntValue("KRESLITKO_TEST_DPI");

private slots:
    void initTestCase() {
        QVERIFY2(dotsPerInch > 0, "KRESLITKO_TEST_DPI names the screen's resolution");
        QCOMPARE(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY()), dotsPerInch);
    }

    // The line height that the layout's scaling reads is that of DejaVu Sans, which the layout
    // was measured in; a face of another height would move every control.
    void lineHeightIsTheLayouts() {
        const QMap<int, int> lineHeightAtDpi{{96, 13}, {120, 16}, {144, 20}, {192, 25}};
        QVERIFY(lineHeightAtDpi.contains(dotsPerInch));
        TForm1 form;
        QCOMPARE(QFontMetrics(form.font()).height(), lineHeightAtDpi.value(dotsPerInch));
    }

    void captionKeepsTheStylesMargins_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("button");
        for (const QString& style : {QStringLiteral("Fusion")}) {
            for (const auto& button : testing::DesignedForm().Buttons()) {
                QTest::addRow("%s, %s", qPrintable(style), qPrintable(button.name))
                    << style << button.name;
            }
        }
    }
    // The style's margin is the whitespace it adds to a caption's width to size a button, both
    // sides together; the caption is centred in the contents rectangle.
    void captionKeepsTheStylesMargins() {
        QFETCH(QString, style);
        QFETCH(QString, button);
        QApplication::setStyle(QStyleFactory::create(style));
        TForm1 form;
        const auto* pushButton = form.findChild<QPushButton*>(button);
        QVERIFY(pushButton != nullptr);
        QStyleOptionButton option;
        option.initFrom(pushButton);
        option.features = pushButton->autoDefault() ? QStyleOptionButton::AutoDefaultButton
                                                    : QStyleOptionButton::None;
        option.text = pushButton->text();
        const QStyle* buttonStyle = pushButton->style();
        const int textWidth = pushButton->fontMetrics().horizontalAdvance(pushButton->text());
        const int margins = buttonStyle->pixelMetric(QStyle::PM_ButtonMargin, &option, pushButton);
        const QRect contents =
            buttonStyle->subElementRect(QStyle::SE_PushButtonContents, &option, pushButton);
        QVERIFY2(textWidth + margins <= contents.width(),
                 qPrintable(QStringLiteral("\"%1\" is %2 pixels wide, with the margins %3; the "
                                           "contents of its button are %4")
                                .arg(pushButton->text())
                                .arg(textWidth)
                                .arg(textWidth + margins)
                                .arg(contents.width())));
    }
};

int main(int argc, char** argv) {
    TApplication::Prepare();
    TApplication application(argc, argv);
    ButtonCaptionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ButtonCaptionTest.moc"
