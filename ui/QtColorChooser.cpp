#include "QtColorChooser.h"

#include "ColorConversion.h"

#include <QColorDialog>
#include <QScreen>
#include <QSettings>

namespace kreslitko {

namespace {

// How Qt's dialog shows a slot that was never set.
constexpr Qt::GlobalColor kUnsetSlot = Qt::white;

// QColorDialog loads its custom colours from the QtProject settings on first use and saves
// them there when a dialog closes. Pointing every settings path at a place where no file can
// exist keeps both away from the user's configuration; this program has no settings of its own.
void KeepDialogSettingsOutOfTheUsersFiles() {
    const QString nowhere = QStringLiteral("/dev/null");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, nowhere);
        QSettings::setPath(format, QSettings::SystemScope, nowhere);
    }
}

void PlaceCentredAcrossAndAThirdDown(QColorDialog& dialog) {
    dialog.adjustSize();
    const QSize screen = dialog.screen()->geometry().size();
    const QSize outer = dialog.frameGeometry().size();
    dialog.move((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 3);
}

} // namespace

std::optional<ColorChoice> QtColorChooser::Choose(TColor initial,
                                                  const CustomColorSet& customColors) {
    KeepDialogSettingsOutOfTheUsersFiles();
    for (int slot = 0; slot < QColorDialog::customCount(); ++slot) {
        const auto& color = customColors[static_cast<std::size_t>(slot)];
        QColorDialog::setCustomColor(slot, color ? ToQColor(*color) : kUnsetSlot);
    }

    QColorDialog dialog(ToQColor(initial), owner);
    dialog.setObjectName(QStringLiteral("ColorDialog1"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    PlaceCentredAcrossAndAThirdDown(dialog);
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
