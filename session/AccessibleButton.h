// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

class QPushButton;

namespace kreslitko {

// A push button as Qt's own interface presents it, less the key binding that Qt gives an
// auto-default button while it has the focus: the name of Enter, which Orca takes for the
// button's mnemonic and speaks as its last letter ("r"). Enter presses whichever button has
// the focus, so it is no binding of this button's own.
class AccessibleButton : public QAccessibleWidget {
public:
    explicit AccessibleButton(QPushButton* button);

    [[nodiscard]] QString text(QAccessible::Text t) const override;
    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    [[nodiscard]] QPushButton& button() const;
};

} // namespace kreslitko
