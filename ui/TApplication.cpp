#include "TApplication.h"

#include "ErrorBox.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

namespace kreslitko {

QImage ProgramIcon() {
    // Raw pixels of icons/kreslitko.png, so that no image-format plugin need be loaded.
    const QByteArray pixels =
        QResource(QStringLiteral(":/kreslitko/kreslitko.rgba")).uncompressedData();
    constexpr int kSide = 32;
    if (pixels.size() != kSide * kSide * 4) {
        return {};
    }
    return QImage(reinterpret_cast<const uchar*>(pixels.constData()), kSide, kSide,
                  QImage::Format_RGBA8888)
        .copy();
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setWindowIcon(QPixmap::fromImage(ProgramIcon()));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ++exceptionsCaughtByNet;
        ShowErrorBoxForCurrentException(activeWindow());
    }
    return false;
}

} // namespace kreslitko
