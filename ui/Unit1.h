// SPDX-License-Identifier: MIT
#pragma once

// The main form. Its buttons run the commands of plot/ and commands/, which draw on Image1
// through the drawing-surface interface and know nothing of Qt. Each command runs to
// completion inside its click; a failure is caught right here, where the click reaches the
// command, and shown in the error box, so no exception ever unwinds through Qt.

#include "PictureContents.h"
#include "QtColorChooser.h"
#include "TColorDialog.h"
#include "ui_Unit1.h"

#include <QScrollArea>

#include <functional>

namespace kreslitko {

// The form's font; the Windows package ships it beside the program.
inline constexpr char kFormFontFamily[] = "DejaVu Sans Condensed";

// A scroll area, so that the form scrolls its controls when its window is smaller than they
// are, as on a screen whose resolution enlarged the layout. Every button in Unit1.ui is
// autoDefault: Qt's push buttons outside dialogs take Enter only then, and Enter must activate
// the focused button.
class TForm1 : public QScrollArea, public Ui::TForm1 {
    Q_OBJECT

private:
    // Before ColorDialog1, which binds a reference to it: members are built in the order they
    // are declared, and binding to the base of an object not yet built is undefined. Neither
    // GCC's nor Clang's warnings nor UBSan see that order reversed, so it is kept by hand.
    QtColorChooser colorChooser{this};

public:
    explicit TForm1(QWidget* parent = nullptr);

    // The name of the property in Unit1.ui that holds where the window opens and its outer
    // size, frame and caption bar included.
    static constexpr char kOuterGeometry[] = "outerGeometry";

    // Keeps the chosen colour and the custom colours; shows itself through colorChooser.
    TColorDialog ColorDialog1{colorChooser};

    // The stop request: set by "Stop", cleared by "UvodPokus"; nothing reads it.
    bool Stop = false;

public slots:
    void Grafika();
    void Sinus();
    void VyberBarvu();
    void Smazat();
    void NastavStop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyFontAndScaling();
    // The push buttons that Unit1.ui lays out, in its order.
    [[nodiscard]] QList<QPushButton*> Buttons() const;
    // True when the command ran to its end.
    bool RunCommand(const std::function<void()>& command);
    void DescribePicture();
    bool ConsumesKey(const QKeyEvent& key);
    void FitFrameOnce();
    [[nodiscard]] QRect OuterGeometry() const;

    PictureContents shown;
    bool frameFitted = false;
};

} // namespace kreslitko
