// SPDX-License-Identifier: MIT
// The error box's caption as a window manager reads it from the X server. This test's
// executable is named ".ErrorBoxCaptionTest", so its application title is empty: the box's
// caption must be empty too, where Qt would put a name of its own.
#include "ApplicationTitle.h"
#include "ErrorBox.h"
#include "ModalDriver.h"
#include "TApplication.h"
#include "Unit1.h"
#include "XvfbServer.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

using namespace kreslitko;

namespace {

xcb_connection_t* Connection() {
    return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// The window's property as the X server holds it; nothing where the window has none.
std::optional<QByteArray> Property(WId window, const char* name) {
    xcb_connection_t* connection = Connection();
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    if (!atom) {
        return std::nullopt;
    }
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, static_cast<xcb_window_t>(window),
                                                atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                               nullptr),
        &std::free);
    if (!reply || reply->type == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

struct Captions {
    std::optional<QByteArray> netWmName;
    std::optional<QByteArray> wmName;
};

Captions CaptionsOf(WId window) {
    return {Property(window, "_NET_WM_NAME"), Property(window, "WM_NAME")};
}

} // namespace

class ErrorBoxCaptionTest : public QObject {
    Q_OBJECT

private slots:
    void emptyTitleGivesTheBoxAnEmptyCaption() {
        QCOMPARE(CurrentApplicationTitle(), QString());
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Captions box;
        testing::WhenModalOpens([&box](QWidget& modal) {
            if (QTest::qWaitForWindowExposed(&modal)) {
                box = CaptionsOf(modal.winId());
            }
            dynamic_cast<QMessageBox&>(modal).accept();
        });
        ShowErrorBox(&form, QStringLiteral("Out of memory"));
        QVERIFY(testing::EveryModalHandled());

        // The form's caption is read the same way, so that an unreadable one cannot pass.
        const Captions shownForm = CaptionsOf(form.winId());
        QCOMPARE(shownForm.netWmName.value_or("none"), QByteArray("Form1"));
        QCOMPARE(shownForm.wmName.value_or("none"), QByteArray("Form1"));
        QCOMPARE(box.netWmName.value_or("none"), QByteArray());
        QCOMPARE(box.wmName.value_or("none"), QByteArray());
    }
};

int main(int argc, char** argv) {
    const char* xvfb = std::getenv("KRESLITKO_XVFB");
    if (xvfb == nullptr) {
        std::fputs("KRESLITKO_XVFB names no X server program\n", stderr);
        return 2;
    }
    const testing::XvfbServer server(xvfb);
    qputenv("DISPLAY", QByteArray::fromStdString(server.Display()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    TApplication::Prepare();
    TApplication application(argc, argv);
    ErrorBoxCaptionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ErrorBoxCaptionTest.moc"
