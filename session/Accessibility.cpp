// SPDX-License-Identifier: MIT
#include "Accessibility.h"

#include "AccessibleButton.h"

#include <QAccessibleWidget>
#include <QPushButton>

namespace kreslitko {

namespace {

// Two object names, stored when the factory is installed, decide which widgets get an interface
// chosen here instead of Qt's own. FormInterface compares them with a widget's name, or its
// window's for a push button, and a null answer leaves the object to Qt's other factories.
// Description changes take a separate path, from the widget's setter to an announcement where Qt
// has one.
QString windowObjectName;
QString imageObjectName;

// Asked with the most derived class first; the first answer counts.
QAccessibleInterface* FormInterface(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    // A child widget of the same name is no window, so it falls through to the later checks.
    if (widget->isWindow() && widget->objectName() == windowObjectName) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (widget->objectName() == imageObjectName) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    // Qt's dialogs keep their own buttons.
    if (auto* button = qobject_cast<QPushButton*>(widget);
        button != nullptr && button->window()->objectName() == windowObjectName) {
        return new AccessibleButton(button);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleFactory(const QString& windowName, const QString& imageName) {
    windowObjectName = windowName;
    imageObjectName = imageName;
    QAccessible::installFactory(FormInterface);
}

void ChangeAccessibleDescription(QWidget& widget, const QString& description) {
    const QString previous = widget.accessibleDescription();
    if (description == previous) {
        return;
    }
    // Qt tells of the change itself.
    widget.setAccessibleDescription(description);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The first description is the picture as the window opens, which the window itself
    // presents; only what a command changed is announced.
    if (!previous.isEmpty()) {
        QAccessibleAnnouncementEvent announcement(&widget, description);
        QAccessible::updateAccessibility(&announcement);
    }
#endif
}

} // namespace kreslitko
