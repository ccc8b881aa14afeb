// What the model, the readers and the algorithms share without any window: the colour type with
// its named colours, and the exceptions whose texts the error box shows.
#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

// ---------------------------------------------------------------------------------------------
// Colours: 32-bit 0x00BBGGRR values, red in the low byte.
using TColor = std::uint32_t;

constexpr TColor RGBColor(int r, int g, int b) {
    return TColor(r & 0xff) | (TColor(g & 0xff) << 8) | (TColor(b & 0xff) << 16);
}

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clMaroon = RGBColor(128, 0, 0);
constexpr TColor clGreen = RGBColor(0, 128, 0);
constexpr TColor clOlive = RGBColor(128, 128, 0);
constexpr TColor clNavy = RGBColor(0, 0, 128);
constexpr TColor clPurple = RGBColor(128, 0, 128);
constexpr TColor clTeal = RGBColor(0, 128, 128);
constexpr TColor clGray = RGBColor(128, 128, 128);
constexpr TColor clSilver = RGBColor(192, 192, 192);
constexpr TColor clRed = RGBColor(255, 0, 0);
constexpr TColor clLime = RGBColor(0, 255, 0);
constexpr TColor clYellow = RGBColor(255, 255, 0);
constexpr TColor clBlue = RGBColor(0, 0, 255);
constexpr TColor clFuchsia = RGBColor(255, 0, 255);
constexpr TColor clAqua = RGBColor(0, 255, 255);
constexpr TColor clWhite = RGBColor(255, 255, 255);
// The drawing area's background. A fixed value, so drawings and tests do not depend on the theme.
constexpr TColor clBtnFace = RGBColor(212, 208, 200);

// 0xffRRGGBB, the pixel value of a colour in a QImage::Format_RGB32 image.
constexpr std::uint32_t ToPixel(TColor c) {
    return 0xff000000u | ((c & 0xffu) << 16) | (c & 0xff00u) | ((c >> 16) & 0xffu);
}

// ---------------------------------------------------------------------------------------------
// Exceptions with the platform's texts. The dispatch point shows Message in an error box.
class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message);
    QString Message;
};
// Input/output failure ("File not found", "File access denied", ...).
class EInOutError : public Exception {
public:
    using Exception::Exception;
};
// Conversion failure ("'12.5' is not a valid integer value").
class EConvertError : public Exception {
public:
    using Exception::Exception;
};
