// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

namespace kreslitko::testing {

// The main form as ui/Unit1.ui designs it, read from that file, so that the tests check the
// form against the one description that also builds it.
struct FormDesign {
    // A widget of the form that holds no others.
    struct Control {
        QString name;      // its object name, "Button1"
        QString className; // "QPushButton"
        QString caption;   // its text; empty where it has none
        QRect geometry;    // designed at 96 dpi, in its container's coordinates
        QString slot;      // the form's slot its clicked() runs; empty where none
    };

    // The form itself: its object name, its title as its caption, and as its geometry where
    // its window opens and its outer size, frame included.
    Control form;
    std::vector<Control> controls; // in the order the file lists them
    QStringList tabOrder;          // object names

    [[nodiscard]] std::vector<Control> Buttons() const;
};

// Unit1.ui as it stands in the source tree, read once; throws where it cannot be read.
const FormDesign& DesignedForm();

} // namespace kreslitko::testing
