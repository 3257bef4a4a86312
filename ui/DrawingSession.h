// SPDX-License-Identifier: MIT
#pragma once

namespace kreslitko {

class PictureWidget;

// A run of drawing on the picture, such as one command's. While the session lasts, the
// picture's drawing calls share one painter, which costs a fraction of a painter per call;
// its end ends the painter, so that the bitmap then holds everything drawn. Outside a session
// each drawing call paints with a painter of its own and ends it before it returns.
class DrawingSession {
public:
    explicit DrawingSession(PictureWidget& picture);
    DrawingSession(const DrawingSession&) = delete;
    DrawingSession& operator=(const DrawingSession&) = delete;
    ~DrawingSession();

private:
    PictureWidget& picture;
};

} // namespace kreslitko
