// SPDX-License-Identifier: MIT
#include "FormFixture.h"
#include "ModalDriver.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QColorDialog>
#include <QDirIterator>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace kreslitko;

namespace {

// Another program's custom colours in the user's shared Qt settings.
const QByteArray kSeededSettings = "[Qt]\ncustomColors\\0=4278190335\ncustomColors\\1=4294901760\n";

// fontconfig writes its own cache there when the system's font cache is stale; that is the
// library's doing, not the program's.
QStringList FilesUnder(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        if (!file.contains(QStringLiteral("/fontconfig/")) &&
            !file.contains(QStringLiteral("/.fontconfig/"))) {
            files << file;
        }
    }
    // QDirIterator promises no order, so two listings of the same files compare equal only once
    // sorted.
    files.sort();
    return files;
}

} // namespace

// Clicks the form's colour button and acts as the user inside the dialog that opens, then checks
// what the form kept. Each test function gets its own form through init and cleanup, while the
// listing of the home directory spans the whole run.
class ColorChooserTest : public QObject, testing::FormFixture {
    Q_OBJECT

public:
    explicit ColorChooserTest(QString home) : home(std::move(home)) {}

private slots:
    // Taken when the application already exists but before the first form opens, so a difference
    // at the end comes from the tests' own forms and dialogs.
    void initTestCase() { filesBefore = FilesUnder(home); }

    void init() { OpenForm(); }
    void cleanup() { CloseForm(); }

    void confirmedColourFillsTheNextFigure() {
        // These are filled while the dialog is open and compared after the click: a failing
        // QCOMPARE inside the lambda would leave only the lambda, before accept() is reached.
        QString name;
        bool nonNative = false;
        QColor preselected;
        QColor firstCustomSlot;
        QPoint placed;
        QPoint expected;
        Qt::WindowModality modality = Qt::NonModal;
        // The handler has to be in place before the click, which opens the dialog and returns once
        // it has closed.
        testing::WhenModalOpens([&](QWidget& modal) {
            auto& dialog = dynamic_cast<QColorDialog&>(modal);
            name = dialog.objectName();
            nonNative = dialog.testOption(QColorDialog::DontUseNativeDialog);
            preselected = dialog.currentColor();
            firstCustomSlot = QColorDialog::customColor(0);
            const QSize screen = dialog.screen()->geometry().size();
            const QRect outer = dialog.frameGeometry();
            placed = outer.topLeft();
            // Centred across, with a third of the free height above: a 400 by 300 dialog on a 1000
            // by 900 screen belongs at (300, 200).
            expected = {(screen.width() - outer.width()) / 2,
                        (screen.height() - outer.height()) / 3};
            modality = dialog.windowModality();
            dialog.setCurrentColor(QColor(0, 200, 0));
            QColorDialog::setCustomColor(2, QColor(10, 20, 30)); // as the user adds one
            dialog.accept();
        });
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        QCOMPARE(name, QStringLiteral("ColorDialog1"));
        QVERIFY(nonNative);
        QCOMPARE(preselected, QColor(Qt::black));
        QCOMPARE(firstCustomSlot, QColor(Qt::white)); // unset, not the seeded colour
        QCOMPARE(placed, expected);
        QCOMPARE(modality, Qt::ApplicationModal);
        QCOMPARE(form->ColorDialog1.Color(), ColorFromRgb({0, 200, 0}));
        QCOMPARE(form->Image1->Canvas().BrushColor(), ColorFromRgb({0, 200, 0}));

        // The accepted colour is already in the brush; drawing now shows that it reaches the
        // pixels too.
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        const QImage picture = form->Image1->Bitmap();
        QCOMPARE(picture.pixel(200, 200), qRgb(0, 200, 0));
        QCOMPARE(picture.pixel(110, 250), qRgb(0, 200, 0));
        // This point is red, so the chosen colour has not simply flooded the picture.
        QCOMPARE(picture.pixel(100, 150), qRgb(255, 0, 0));
    }

    void cancelledOrClosedOpeningChangesNothing() {
        // A first, accepted opening moves the form away from its initial black, so that keeping
        // the colour can be told from resetting it.
        testing::WhenModalOpens([](QWidget& modal) {
            auto& dialog = dynamic_cast<QColorDialog&>(modal);
            dialog.setCurrentColor(QColor(0, 200, 0));
            QColorDialog::setCustomColor(2, QColor(10, 20, 30));
            dialog.accept();
        });
        QTest::mouseClick(form->Button3, Qt::LeftButton);
        // The second pass also shows that the first left nothing behind, as the dialog must again
        // open with the accepted colour.
        for (const bool closeInsteadOfCancel : {false, true}) {
            QColor preselected;
            QColor customSlot;
            testing::WhenModalOpens([&](QWidget& modal) {
                auto& dialog = dynamic_cast<QColorDialog&>(modal);
                preselected = dialog.currentColor();
                customSlot = QColorDialog::customColor(2);
                dialog.setCurrentColor(Qt::blue);
                // Qt's custom colours are static, shared by all colour dialogs, so this takes
                // effect at once even though the dialog is then dismissed; the form's own slot 3
                // must stay unset.
                QColorDialog::setCustomColor(3, Qt::blue);
                if (closeInsteadOfCancel) {
                    dialog.close();
                } else {
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                }
            });
            QTest::mouseClick(form->Button3, Qt::LeftButton);
            QCOMPARE(preselected, QColor(0, 200, 0));
            QCOMPARE(customSlot, QColor(10, 20, 30));
            QCOMPARE(form->ColorDialog1.Color(), ColorFromRgb({0, 200, 0}));
            QCOMPARE(form->ColorDialog1.CustomColors()[3], std::nullopt);
        }
        QCOMPARE(form->ColorDialog1.CustomColors()[2], std::optional(ColorFromRgb({10, 20, 30})));
    }

    // Nothing of the user's configuration was read (above) or written.
    void cleanupTestCase() {
        // Compares paths only, so it notices files added or removed but not rewritten ones; the
        // settings file is therefore compared by content below.
        QCOMPARE(FilesUnder(home), filesBefore);
        QFile settings(home + QStringLiteral("/config/QtProject.conf"));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QCOMPARE(settings.readAll(), kSeededSettings);
    }

private:
    QString home;
    QStringList filesBefore;
};

int main(int argc, char** argv) {
    // Declared first and so destroyed last: the directory outlives the application and the test
    // that use it.
    QTemporaryDir home;
    // Opening a file for writing does not create its parent directory, so this must come before
    // the settings are written.
    QDir(home.path()).mkpath(QStringLiteral("config"));
    QDir(home.path()).mkpath(QStringLiteral("cache"));
    QFile settings(home.path() + QStringLiteral("/config/QtProject.conf"));
    if (!settings.open(QIODevice::WriteOnly) || settings.write(kSeededSettings) < 0) {
        return 2;
    }
    // Flushes the buffered text, so the file is complete before the application starts.
    settings.close();
    // Set before Prepare and the application's constructor, so that whatever Qt looks up from
    // there on is found under the temporary home.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());

    TApplication::Prepare();
    TApplication application(argc, argv);
    ColorChooserTest test(home.path());
    return QTest::qExec(&test, argc, argv);
}

#include "ColorChooserTest.moc"
