// SPDX-License-Identifier: MIT
#include "AccessibleButton.h"

#include <QPushButton>

namespace kreslitko {

AccessibleButton::AccessibleButton(QPushButton* button)
    : QAccessibleWidget(button, QAccessible::Button) {}

QPushButton& AccessibleButton::button() const {
    return *static_cast<QPushButton*>(widget());
}

QString AccessibleButton::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name:
        return widget()->accessibleName().isEmpty() ? button().text() : widget()->accessibleName();
    case QAccessible::Accelerator:
        // Qt would fall back on it for the focus action's key binding.
        return {};
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State AccessibleButton::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button().isDown();
    // Enter presses it, as Qt tells of its own buttons.
    state.defaultButton = button().isDefault();
    return state;
}

QStringList AccessibleButton::actionNames() const {
    QStringList names;
    if (widget()->isEnabled()) {
        names << pressAction();
    }
    return names << QAccessibleWidget::actionNames();
}

void AccessibleButton::doAction(const QString& actionName) {
    if (!widget()->isEnabled()) {
        return;
    }
    if (actionName == pressAction()) {
        // Shows the press, as a click does.
        button().animateClick();
    } else {
        QAccessibleWidget::doAction(actionName);
    }
}

} // namespace kreslitko
