#include "TApplication.h"

#include "ErrorBox.h"

#include <QIcon>

#include <exception>

namespace kreslitko {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setWindowIcon(QIcon(QStringLiteral(":/kreslitko/kreslitko.png")));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ++exceptionsCaughtByNet;
        ShowErrorBox(activeWindow(), QString::fromUtf8(error.what()));
    } catch (...) {
        ++exceptionsCaughtByNet;
        ShowErrorBox(activeWindow(), QString());
    }
    return false;
}

} // namespace kreslitko
