// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace kreslitko {

// Screen readers present the top-level widget named windowName as a window and the widget
// named imageName as an image; Qt's own interfaces would make both mere containers. The
// window's push buttons are AccessibleButtons, without a stray key binding. Call it once the
// application object exists, so that it is asked before Qt's own factory. (Qt's AT-SPI bridge, up
// to 6.8 at least, exports no image interface, so the image's description and extent reach a reader
// as the accessible description and the component's extent.)
void InstallAccessibleFactory(const QString& windowName, const QString& imageName);

// Gives the widget a new description and tells assistive technology, where the text differs
// from the one it had. Where Qt can (6.8 and later) a change of a description it had is also
// announced politely, since screen readers speak changes only of the focused object and this
// one takes no focus.
void ChangeAccessibleDescription(QWidget& widget, const QString& description);

} // namespace kreslitko
