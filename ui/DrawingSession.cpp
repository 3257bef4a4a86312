// SPDX-License-Identifier: MIT
#include "DrawingSession.h"

#include "PictureWidget.h"

namespace kreslitko {

DrawingSession::DrawingSession(PictureWidget& picture) : picture(picture) {
    picture.SharePainter(true);
}

// Also runs when an exception leaves the session's scope, so the shared painter is ended then too.
DrawingSession::~DrawingSession() {
    picture.SharePainter(false);
}

} // namespace kreslitko
