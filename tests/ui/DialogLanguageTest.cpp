// SPDX-License-Identifier: MIT
// Run once per language (tests/ui/CMakeLists.txt): LANGUAGE or LANG picks the user's languages,
// KRESLITKO_EXPECTED_TRANSLATION names the qtbase translation the dialogs must show (empty for
// English), KRESLITKO_EXPECTED_DIRECTION is "rtl" where that translation reads right to left and
// KRESLITKO_EXPECTED_SPEECH names the language the picture speaks to screen readers.
#include "ErrorBox.h"
#include "FormFixture.h"
#include "ModalDriver.h"
#include "PictureTexts.h"
#include "QtTranslations.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QColorDialog>
#include <QDebug>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTranslator>

using namespace kreslitko;

namespace {

QStringList printed;

void RecordMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    printed << message;
}

// Everything of the form that a language could change, less what a screen reader says of the
// picture: the window, each widget's place in the window, its caption and accessible name and
// whether it shows, the pixels, and where Tab and the arrows lead.
struct FormAppearance {
    QRect frame;
    QString title;
    QStringList widgets;
    QImage pixels;
    QStringList focusPath;
};

FormAppearance AppearanceOf(TForm1& form) {
    FormAppearance appearance{form.frameGeometry(), form.windowTitle(), {}, {}, {}};
    for (const QWidget* widget : form.findChildren<QWidget*>()) {
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        const QRect placed(widget->mapTo(&form, QPoint()), widget->size());
        QString description;
        QDebug(&description) << widget->metaObject()->className() << widget->objectName() << placed
                             << widget->isVisible() << (button ? button->text() : QString())
                             << (widget == form.Image1 ? QString() : widget->accessibleName());
        appearance.widgets << description;
    }
    QApplication::processEvents();
    appearance.pixels = form.grab().toImage();
    form.Button1->setFocus();
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Tab, Qt::NoModifier},
                                         {Qt::Key_Tab, Qt::NoModifier},
                                         {Qt::Key_Tab, Qt::ShiftModifier},
                                         {Qt::Key_Right, Qt::NoModifier},
                                         {Qt::Key_Right, Qt::NoModifier},
                                         {Qt::Key_Down, Qt::NoModifier},
                                         {Qt::Key_Left, Qt::NoModifier},
                                         {Qt::Key_Up, Qt::NoModifier},
                                         {Qt::Key_Up, Qt::NoModifier}}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        appearance.focusPath << QApplication::focusWidget()->objectName();
    }
    return appearance;
}

QString ButtonText(const QWidget& dialog, QDialogButtonBox::StandardButton which) {
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    return buttons != nullptr && buttons->button(which) != nullptr ? buttons->button(which)->text()
                                                                   : QStringLiteral("(none)");
}

} // namespace

class DialogLanguageTest : public QObject, testing::FormFixture {
    Q_OBJECT

public:
    explicit DialogLanguageTest(TApplication& application) : application(application) {}

private slots:
    void initTestCase() {
        const QString language = qEnvironmentVariable("KRESLITKO_EXPECTED_TRANSLATION");
        expectsRightToLeft = qEnvironmentVariable("KRESLITKO_EXPECTED_DIRECTION") == "rtl";
        if (language.isEmpty()) {
            return;
        }
        expectedFile = QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                       QStringLiteral("/qtbase_%1.qm").arg(language);
        if (QFileInfo::exists(expectedFile)) {
            QVERIFY(expected.load(expectedFile));
        } else {
            translationMissing = true;
            expectsRightToLeft = false;
        }
    }

    void init() { OpenForm(); }
    void cleanup() { CloseForm(); }

    // Whether or not a translation fits, as the application loaded its own.
    void loadingPrintsNothing() {
        QTranslator translator;
        const QtMessageHandler previous = qInstallMessageHandler(RecordMessage);
        LoadQtTranslations(translator);
        qInstallMessageHandler(previous);
        QVERIFY2(printed.isEmpty(), qPrintable(printed.join(u'\n')));
        QCOMPARE(translator.filePath(), application.QtTranslations().filePath());
    }

    void chooserSpeaksTheUsersLanguage() {
        bool isChooser = false;
        QString title;
        QString ok;
        QString cancel;
        Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
        testing::WhenModalOpens([&](QWidget& chooser) {
            isChooser = qobject_cast<QColorDialog*>(&chooser) != nullptr;
            title = chooser.windowTitle();
            ok = ButtonText(chooser, QDialogButtonBox::Ok);
            cancel = ButtonText(chooser, QDialogButtonBox::Cancel);
            direction = chooser.layoutDirection();
            chooser.close();
        });
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QVERIFY(isChooser);
        QCOMPARE(title, Expected("QColorDialog", "Select Color"));
        QCOMPARE(ok, Expected("QPlatformTheme", "OK"));
        QCOMPARE(cancel, Expected("QPlatformTheme", "Cancel"));
        QCOMPARE(direction, ExpectedDirection());
        SkipWhereTheTranslationIsMissing();
    }

    void errorBoxSpeaksTheUsersLanguage() {
        QString ok;
        QString message;
        Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
        testing::WhenModalOpens([&](QWidget& box) {
            if (const auto* messageBox = qobject_cast<QMessageBox*>(&box)) {
                message = messageBox->text();
            }
            ok = ButtonText(box, QDialogButtonBox::Ok);
            direction = box.layoutDirection();
            box.close();
        });
        // Words that Qt's catalogue translates, to show that the program's message is not.
        ShowErrorBox(form.get(), QStringLiteral("Cancel"));
        QCOMPARE(ok, Expected("QPlatformTheme", "OK"));
        QCOMPARE(message, QStringLiteral("Cancel."));
        QCOMPARE(direction, ExpectedDirection());
        SkipWhereTheTranslationIsMissing();
    }

    // The picture's name and description; the window's title, its accessible name and the
    // captions never change (formIsAsInEnglish).
    void pictureSpeaksTheUsersLanguage() {
        const QString language = qEnvironmentVariable("KRESLITKO_EXPECTED_SPEECH");
        QCOMPARE(
            (QStringList{form->Image1->accessibleName(), form->Image1->accessibleDescription()}),
            (QStringList{testing::PictureText(QStringLiteral("name"), language),
                         testing::PictureText(QStringLiteral("nothing drawn"), language)}));
    }

    // The form keeps the English layout and texts even where the application runs right to
    // left or speaks another language.
    void formIsAsInEnglish() {
        QCOMPARE(QGuiApplication::layoutDirection(), ExpectedDirection());
        QCOMPARE(form->layoutDirection(), Qt::LeftToRight);
        const FormAppearance translated = AppearanceOf(*form);

        const bool installed = QCoreApplication::removeTranslator(&application.QtTranslations());
        const bool programInstalled =
            QCoreApplication::removeTranslator(&application.ProgramTranslations());
        const auto reinstall = qScopeGuard([this, installed, programInstalled] {
            if (installed) {
                QCoreApplication::installTranslator(&application.QtTranslations());
            }
            if (programInstalled) {
                QCoreApplication::installTranslator(&application.ProgramTranslations());
            }
        });
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        CloseForm();
        OpenForm();
        const FormAppearance english = AppearanceOf(*form);

        QCOMPARE(translated.frame, english.frame);
        QCOMPARE(translated.title, english.title);
        QCOMPARE(translated.widgets, english.widgets);
        QCOMPARE(translated.pixels, english.pixels);
        QCOMPARE(translated.focusPath, english.focusPath);
    }

private:
    // Qt's own text for source in context, as the expected translation has it.
    QString Expected(const char* context, const char* source) const {
        const QString translated = expected.translate(context, source);
        return translated.isEmpty() ? QString::fromUtf8(source) : translated;
    }

    Qt::LayoutDirection ExpectedDirection() const {
        return expectsRightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    }

    // Called after checking that the dialogs are in English, as they must be without the file.
    void SkipWhereTheTranslationIsMissing() {
        if (translationMissing) {
            QSKIP(qPrintable(QStringLiteral("%1 is not installed (Debian package "
                                            "qt6-translations-l10n): only checked that the "
                                            "dialogs stay in English")
                                 .arg(expectedFile)));
        }
    }

    TApplication& application;
    QTranslator expected;
    QString expectedFile;
    bool translationMissing = false;
    bool expectsRightToLeft = false;
};

int main(int argc, char** argv) {
    TApplication::Prepare();
    TApplication application(argc, argv);
    DialogLanguageTest test(application);
    return QTest::qExec(&test, argc, argv);
}

#include "DialogLanguageTest.moc"
