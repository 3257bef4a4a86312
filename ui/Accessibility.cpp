// SPDX-License-Identifier: MIT
#include "Accessibility.h"

#include "PictureWidget.h"
#include "Unit1.h"

#include <QAccessibleWidget>
#include <QStringList>

namespace kreslitko {

namespace {

QString Phrase(Drawing drawing) {
    switch (drawing) {
    case Drawing::SineCurve:
        return QStringLiteral("a sine curve");
    case Drawing::Figure:
        return QStringLiteral("a line, a red square and its circle");
    }
    // Reached only for a value that is none of the enumerators.
    return {};
}

// A null result tells Qt that this factory does not handle the class, so it looks further.
QAccessibleInterface* FormOrPictureInterface(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (className == QLatin1String(TForm1::staticMetaObject.className())) {
        // Qt takes over the returned interface, so it is not deleted here.
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (className == QLatin1String(PictureWidget::staticMetaObject.className())) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    return nullptr;
}

} // namespace

void AddDrawing(std::vector<Drawing>& drawnSinceClear, Drawing drawing) {
    // Only the last entry is compared: curve, curve, figure, curve is kept as curve, figure,
    // curve.
    if (drawnSinceClear.empty() || drawnSinceClear.back() != drawing) {
        drawnSinceClear.push_back(drawing);
    }
}

QString PictureDescription(bool hasBitmap, const std::vector<Drawing>& drawnSinceClear) {
    // Tested first, because the list is empty both before the first drawing and after clearing.
    if (!hasBitmap) {
        return QStringLiteral("Nothing drawn yet");
    }
    if (drawnSinceClear.empty()) {
        return QStringLiteral("Empty white picture");
    }
    QStringList phrases;
    for (const Drawing drawing : drawnSinceClear) {
        phrases << Phrase(drawing);
    }
    // A curve followed by the figure reads "White picture with a sine curve, then a line, a red
    // square and its circle".
    return QStringLiteral("White picture with ") + phrases.join(QStringLiteral(", then "));
}

void InstallAccessibleFactory() {
    // Installing twice would only ask the same factory twice; tests prepare once per process.
    QAccessible::installFactory(FormOrPictureInterface);
}

} // namespace kreslitko
