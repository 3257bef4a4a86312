// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <vector>

namespace kreslitko {

// What a command can leave on the picture.
enum class Drawing { SineCurve, Figure };

// Adds a drawing to those made since the picture was made or last cleared, kept in the order
// first drawn; one made again right after itself adds nothing new to say.
void AddDrawing(std::vector<Drawing>& drawnSinceClear, Drawing drawing);

// What a screen reader says the picture shows.
QString PictureDescription(bool hasBitmap, const std::vector<Drawing>& drawnSinceClear);

// Screen readers present the form as a window and the picture as an image; Qt's own
// interfaces would make both mere containers. Callable before the application object exists.
void InstallAccessibleFactory();

} // namespace kreslitko
