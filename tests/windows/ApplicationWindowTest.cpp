// SPDX-License-Identifier: MIT
// The window that carries the task-bar button, as Windows holds it within the program: what the
// shell reads from another process, apart from the icon, which Wine answers only within it.
#include "ApplicationWindow.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QTest>

#include <windows.h>

#include <string>

using namespace kreslitko;

namespace {

QString Title(HWND window) {
    std::wstring title(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, title.data(), static_cast<int>(title.size()));
    return QString::fromWCharArray(title.data(), length);
}

} // namespace

class ApplicationWindowTest : public QObject {
    Q_OBJECT

private slots:
    void ownsTheMainWindowWithTheApplicationTitleAndIcon() {
        TForm1 form;
        ShowMainWindow(form);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const HWND owner = GetWindow(reinterpret_cast<HWND>(form.winId()), GW_OWNER);
        QVERIFY(owner != nullptr);
        QVERIFY(IsWindowVisible(owner));
        QCOMPARE(GetWindow(owner, GW_OWNER), nullptr);
        // The application title, from ApplicationWindowTest.exe.
        QCOMPARE(Title(owner), QStringLiteral("Applicationwindowtest"));
        for (const WPARAM kind : {ICON_BIG, ICON_SMALL}) {
            QVERIFY(SendMessageW(owner, WM_GETICON, kind, 0) != 0);
        }
    }
};

int main(int argc, char** argv) {
    TApplication::Prepare();
    TApplication application(argc, argv);
    ApplicationWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ApplicationWindowTest.moc"
