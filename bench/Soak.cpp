// SPDX-License-Identifier: MIT
// 100 000 clicks on the form in offscreen Qt, printing the resident set size as it goes: it
// must stay flat. Every hundredth click opens the colour chooser and confirms a colour.
#include "ModalDriver.h"
#include "ProcStatus.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QColorDialog>
#include <QLoggingCategory>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    kreslitko::TApplication::Prepare();
    kreslitko::TApplication application(argc, argv);
    // The offscreen platform warns at every chooser it shows.
    QLoggingCategory::setFilterRules(QStringLiteral("default.warning=false"));
    kreslitko::TForm1 form;
    form.show();
    QPushButton* const buttons[] = {form.Button1, form.Button2, form.Button4, form.Button5};
    constexpr int kClicks = 100000;
    for (int click = 1; click <= kClicks; ++click) {
        if (click % 100 == 0) {
            kreslitko::testing::WhenModalOpens([click](QWidget& modal) {
                auto& dialog = dynamic_cast<QColorDialog&>(modal);
                dialog.setCurrentColor(QColor::fromRgb(static_cast<QRgb>(click * 2654435761u)));
                dialog.accept();
            });
            QTest::mouseClick(form.Button3, Qt::LeftButton);
        } else {
            QTest::mouseClick(buttons[click % 4], Qt::LeftButton);
        }
        QCoreApplication::processEvents();
        if (click % 10000 == 0) {
            std::printf("%6d clicks: RSS %ld kB\n", click, ProcStatusKilobytes("VmRSS"));
            std::fflush(stdout);
        }
    }
    return 0;
}
