// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace kreslitko {

// A colour as 0x00BBGGRR: red in the low byte, then green, then blue. A type of its own, so
// that a number in another byte order (Qt's 0xAARRGGBB, say) cannot pass for a colour.
enum class TColor : std::uint32_t {};

inline constexpr TColor clBlack{0x00000000};
inline constexpr TColor clRed{0x000000FF};
inline constexpr TColor clWhite{0x00FFFFFF};

// A colour's red, green and blue parts.
struct RgbParts {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    bool operator==(const RgbParts&) const = default;
};

constexpr TColor ColorFromRgb(RgbParts parts) {
    return TColor{std::uint32_t{parts.red} | std::uint32_t{parts.green} << 8 |
                  std::uint32_t{parts.blue} << 16};
}

// Whatever the top byte holds is not part of the colour.
constexpr RgbParts RgbPartsOf(TColor color) {
    const auto value = static_cast<std::uint32_t>(color);
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16)};
}

// The canvas of the picture: a bitmap with a pen, a brush and a current position.
// Coordinates are integer pixels from the top-left corner; drawing outside the bitmap is clipped.
class TCanvas {
public:
    TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    virtual ~TCanvas() = default;

    // Makes (X, Y) the current position and draws nothing.
    virtual void MoveTo(int X, int Y) = 0;
    // Draws a line with the pen from the current position to (X, Y), both ends included,
    // and makes (X, Y) the current position.
    virtual void LineTo(int X, int Y) = 0;
    // The box with the corners (X1, Y1) and (X2, Y2), outlined with the pen and filled with
    // the brush; the current position stays.
    virtual void Rectangle(int X1, int Y1, int X2, int Y2) = 0;
    // The ellipse inscribed in that box, drawn the same way.
    virtual void Ellipse(int X1, int Y1, int X2, int Y2) = 0;

    [[nodiscard]] virtual TColor PenColor() const = 0;
    virtual void SetPenColor(TColor color) = 0;
    [[nodiscard]] virtual TColor BrushColor() const = 0;
    virtual void SetBrushColor(TColor color) = 0;
};

// The picture control. Its canvas does not exist until first asked for: that first access
// creates a white bitmap of the control's size at that moment.
class TImage {
public:
    TImage() = default;
    TImage(const TImage&) = delete;
    TImage& operator=(const TImage&) = delete;
    virtual ~TImage() = default;

    [[nodiscard]] virtual int Width() const = 0;
    [[nodiscard]] virtual int Height() const = 0;
    virtual TCanvas& Canvas() = 0;
};

} // namespace kreslitko
