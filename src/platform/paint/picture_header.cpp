/*
 * Finds a picture's kind, upright size and orientation from the head of its file. The first two
 * bytes choose a reader, which goes on from there in the same stream. The JPEG reader walks from
 * segment to segment and keeps an Exif orientation until the frame header gives the size. Neither
 * reader reports a short file itself: the stream's state and the size are judged once, at the end.
 */
#include "platform/paint/picture_header.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace xq::platform {
namespace {

constexpr double kMaxSide = 16384;
constexpr double kMaxPixels = 50e6;

/// By the value of the Exif tag, from 1.
constexpr std::array<Orientation, 8> kOrientations{{
    {},
    {.mirrorsX = true},
    {.mirrorsX = true, .mirrorsY = true},
    {.mirrorsY = true},
    {.swapsAxes = true},
    {.swapsAxes = true, .mirrorsY = true},
    {.swapsAxes = true, .mirrorsX = true, .mirrorsY = true},
    {.swapsAxes = true, .mirrorsX = true},
}};

// Past the end, get() yields -1, which the mask turns into 0xff, so a cut-off number looks real
// and only the stream's state tells. The bytes 01 02 give 258, or 513 when little-endian.
std::uint32_t readNumber(std::istream& in, int bytes, bool bigEndian = true) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= (in.get() & 0xffu) << 8 * (bigEndian ? bytes - 1 - i : i);
    return value;
}

std::optional<PictureHeader> readPng(std::istream& in) {
    // The signature takes 8 bytes and the first chunk's length 4, so the chunk's type stands at
    // 12.
    in.seekg(12);
    if (readNumber(in, 4) != 0x49484452) return std::nullopt;  // "IHDR"
    const double width = readNumber(in, 4);
    const double height = readNumber(in, 4);
    return PictureHeader{PictureHeader::Kind::Png, {width, height}};
}

/// Looks through the first table of an Exif segment. Other segments share its marker.
std::optional<Orientation> readOrientation(const std::string& segment) {
    constexpr std::string_view kTitle("Exif\0\0", 6);
    constexpr std::uint32_t kOrientationTag = 0x112;
    if (!segment.starts_with(kTitle)) return std::nullopt;

    // Offsets in the segment count from the end of the title, so without it they serve as stream
    // positions.
    std::istringstream in(segment.substr(kTitle.size()));
    const bool bigEndian = in.get() == 'M';
    in.seekg(4);
    in.seekg(readNumber(in, 4, bigEndian));
    for (std::uint32_t left = readNumber(in, 2, bigEndian); left > 0 && in; --left) {
        const std::uint32_t tag = readNumber(in, 2, bigEndian);
        in.ignore(6);  // the type and the count
        // The values count from 1, so 6 picks entry 5. A 0 wraps round to the largest number and
        // fails the range test below.
        const std::uint32_t index = readNumber(in, 2, bigEndian) - 1;
        in.ignore(2);
        if (tag == kOrientationTag && index < kOrientations.size()) return kOrientations[index];
    }
    return std::nullopt;
}

std::optional<PictureHeader> readJpeg(std::istream& in) {
    constexpr int kExifMarker = 0xe1;
    Orientation orientation;
    while (in.get() == 0xff) {
        while (in.peek() == 0xff) in.get();
        const int marker = in.get();
        // These have no length. Skipping by one could lead past the header that the decoder will use.
        if (marker < 0xc0 || (marker >= 0xd0 && marker <= 0xda)) break;
        const std::uint32_t length = readNumber(in, 2);
        const bool startsFrame =
            (marker & 0xf0) == 0xc0 && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startsFrame) {
            in.ignore();  // the precision
            const double height = readNumber(in, 2);
            const double width = readNumber(in, 2);
            // A stored 4000 x 3000 with swapped axes is reported as 3000 x 4000.
            const Size size = orientation.swapsAxes ? Size{height, width} : Size{width, height};
            return PictureHeader{PictureHeader::Kind::Jpeg, size, orientation};
        }
        // The length includes its own two bytes; a smaller one would wrap round in the
        // subtraction.
        if (length < 2) break;
        std::string segment(length - 2, '\0');
        in.read(segment.data(), std::ssize(segment));
        if (marker == kExifMarker) orientation = readOrientation(segment).value_or(orientation);
    }
    return std::nullopt;
}

// The product is taken in doubles, so two 32-bit sides cannot overflow it. A side of 0 is refused.
bool isReasonable(Size size) {
    const double pixels = size.width * size.height;
    return pixels > 0 && pixels <= kMaxPixels && std::max(size.width, size.height) <= kMaxSide;
}

}  // namespace

std::optional<PictureHeader> readPictureHeader(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    const std::uint32_t magic = readNumber(in, 2);
    const auto header = magic == 0x8950 ? readPng(in) : magic == 0xffd8 ? readJpeg(in) : std::nullopt;
    return in && header && isReasonable(header->size) ? header : std::nullopt;
}

}  // namespace xq::platform
