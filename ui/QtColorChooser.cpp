#include "QtColorChooser.h"

#include "ColorConversion.h"

#include <QColorDialog>
#include <QEvent>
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

QPoint CentredAcrossAndAThirdDown(const QWidget& window) {
    const QSize screen = window.screen()->geometry().size();
    const QSize outer = window.frameGeometry().size();
    return {(screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 3};
}

// Places the chooser's outer frame when it is shown, and once more when a window manager has
// framed it, since only then is the frame's size known.
class ChooserPlacement : public QObject {
public:
    explicit ChooserPlacement(QWidget& chooser) : QObject(&chooser), chooser(chooser) {
        chooser.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Move) {
            const bool framed = chooser.frameGeometry().size() != chooser.size();
            chooser.move(CentredAcrossAndAThirdDown(chooser));
            if (framed) {
                chooser.removeEventFilter(this);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& chooser;
};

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
    new ChooserPlacement(dialog); // owned by the dialog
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
