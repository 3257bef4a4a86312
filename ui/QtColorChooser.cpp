// SPDX-License-Identifier: MIT
#include "QtColorChooser.h"

#include "DialogSettingsScope.h"
#include "QtColorConversion.h"

#include <QColorDialog>
#include <QEvent>
#include <QScreen>

namespace kreslitko {

namespace {

// How Qt's dialog shows a slot that was never set.
constexpr Qt::GlobalColor kUnsetSlot = Qt::white;

QPoint CentredAcrossAndAThirdDown(QSize outer, const QScreen& screen) {
    const QSize area = screen.geometry().size();
    return {(area.width() - outer.width()) / 2, (area.height() - outer.height()) / 3};
}

// Places the chooser's outer frame centred across and a third down. Before the chooser is shown
// its frame does not exist, so it is first placed as if framed like its owner; once the window
// manager has framed and activated it, it is placed again by its real frame.
class ChooserPlacement : public QObject {
public:
    ChooserPlacement(QWidget& chooser, const QWidget* owner) : QObject(&chooser), chooser(chooser) {
        chooser.adjustSize();
        const QSize ownerFrame =
            owner ? owner->window()->frameGeometry().size() - owner->window()->size() : QSize();
        chooser.move(CentredAcrossAndAThirdDown(chooser.size() + ownerFrame, *chooser.screen()));
        chooser.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            chooser.removeEventFilter(this);
            chooser.move(
                CentredAcrossAndAThirdDown(chooser.frameGeometry().size(), *chooser.screen()));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& chooser;
};

} // namespace

std::optional<ColorChoice> QtColorChooser::Choose(TColor initial,
                                                  const CustomColorSet& customColors) {
    // The custom colours are kept in memory, never in Qt's settings.
    const DialogSettingsScope settingsNowhere;
    for (int slot = 0; slot < QColorDialog::customCount(); ++slot) {
        const auto& color = customColors[static_cast<std::size_t>(slot)];
        QColorDialog::setCustomColor(slot, color ? ToQColor(*color) : kUnsetSlot);
    }

    QColorDialog dialog(ToQColor(initial), owner);
    dialog.setObjectName(QStringLiteral("ColorDialog1"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    new ChooserPlacement(dialog, owner); // owned by the dialog
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }

    ColorChoice choice{ToTColor(dialog.selectedColor()), customColors};
    for (int slot = 0; slot < QColorDialog::customCount(); ++slot) {
        const QColor shown = QColorDialog::customColor(slot);
        auto& color = choice.customColors[static_cast<std::size_t>(slot)];
        if (color || shown != QColor(kUnsetSlot)) {
            color = ToTColor(shown);
        }
    }
    return choice;
}

} // namespace kreslitko
