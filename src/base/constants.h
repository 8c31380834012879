#pragma once

#include <string_view>

// The words and numbers in which the app and the 2D engine speak to each other.
namespace xq {

/// Where a text sits in its box.
enum TextAlign : int {
    kTextAlignCenter = 0,
    kTextAlignTop = 1,
    kTextAlignTopRight = 2,
    kTextAlignRight = 3,
    kTextAlignBottomRight = 4,
    kTextAlignBottom = 5,
    kTextAlignBottomLeft = 6,
    kTextAlignLeft = 7,
    kTextAlignTopLeft = 8,
};

enum TextLines : int {
    kTextSingleLine = 0,
    kTextMultiLines = 1,
};

enum AnimMode : int {
    kAnimNormal = 0,  ///< once, then holds the end value
    kAnimRepeat = 1,  ///< from the start again and again
    kAnimLoop = 2,    ///< there and back again and again
};

enum PixelFormat : int {
    kRGBA8888 = 0,
    kRGBA4444 = 1,
    kRGBA5551 = 2,
    kRGB565 = 3,
};

enum ImageFilter : int {
    kFilterNearest = 0,
    kFilterLinear = 1,
};

enum FingerAction : int {
    kFingerDown = 0,
    kFingerMove = 1,
    kFingerUp = 2,
    kFingerCancel = 3,
};

enum SocketEvent : int {
    kSocketConnected = 1,
    kSocketReconnecting = 2,
    kSocketConnectivity = 3,
    kSocketConnectFailed = 4,
    kSocketUserClose = 5,
    kSocketRecvPacket = 9,
};

enum HttpMethod : int {
    kHttpGet = 0,
    kHttpPost = 1,
};
inline constexpr int kHttpReserved = 0;

/// The point that a drawing turns or scales around: its origin, its centre, or a given one.
enum CenterMode : int {
    kNotCenter = 0,
    kCenterDrawing = 1,
    kCenterXY = 2,
};

enum ScrollerStatus : int {
    kScrollerStatusStart = 0,
    kScrollerStatusMoving = 1,
    kScrollerStatusStop = 2,
};

inline constexpr int kTrue = 1;
inline constexpr int kFalse = 0;
inline constexpr int kNone = -1;

inline constexpr int kProtocalVersion = 1;
inline constexpr int kProtocalSubversion = 1;
inline constexpr int KClientVersionCode = 1024;

// System values

inline constexpr std::string_view kPlatformIOS = "ios";
inline constexpr std::string_view kPlatformAndroid = "android";
inline constexpr std::string_view kPlatformWin32 = "win32";

inline constexpr std::string_view kZhCNLang = "zh_CN";
inline constexpr std::string_view kZhLang = "zh";
inline constexpr std::string_view kZhTW = "zh_TW";
inline constexpr std::string_view kZhHKLang = "zh_HK";
inline constexpr std::string_view kEnLang = "en";
inline constexpr std::string_view kFRLang = "fr_FR";

inline constexpr std::string_view kScreen480x320 = "480x320";
inline constexpr std::string_view kScreen800x450 = "800x450";
inline constexpr std::string_view kScreen800x480 = "800x480";
inline constexpr std::string_view kScreen854x480 = "854x480";
inline constexpr std::string_view kScreen960x540 = "960x540";
inline constexpr std::string_view kScreen960x640 = "960x640";
inline constexpr std::string_view kScreen1024x600 = "1024x600";
inline constexpr std::string_view kScreen1024x768 = "1024x768";
inline constexpr std::string_view kScreen1280x720 = "1280x720";
inline constexpr std::string_view kScreen1280x800 = "1280x800";
inline constexpr std::string_view kScreen1920x1080 = "1920x1080";
inline constexpr std::string_view kScreen2048x1536 = "2048x1536";

inline constexpr std::string_view kDefaultFontName;
inline constexpr std::string_view kWin32ConsoleColor = "win32_console_color";

}  // namespace xq
