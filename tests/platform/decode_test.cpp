/*
 * Checks that a JPEG with an Exif orientation is measured and decoded upright. One image is saved,
 * a segment for each orientation and byte order is spliced into a copy of its bytes, and the size
 * and the place of the white corner are compared with what that turn or mirroring gives.
 */
#include <SDL_image.h>

#include "platform/paint/bitmap.h"
#include "platform/services_fixture.h"

namespace xq::platform {
namespace {

using namespace std::string_literals;

/// An Exif segment whose second entry is the orientation.
std::string exifSegment(char orientation, bool bigEndian) {
    // The s suffix keeps the zero bytes; a plain literal would end at the first.
    const std::string table =
        bigEndian ? "MM\0*\0\0\0\x08\0\x02\x01\0\0\x03\0\0\0\x01\0\x03\0\0\x01\x12\0\x03\0\0\0\x01\0"s +
                        orientation + "\0\0"s
                  : "II*\0\x08\0\0\0\x02\0\0\x01\x03\0\x01\0\0\0\x03\0\0\0\x12\x01\x03\0\x01\0\0\0"s +
                        orientation + "\0\0\0"s;
    // The 8 is two length bytes plus six of "Exif". The high length byte is fixed at zero, so the
    // table may have at most 247 bytes.
    return "\xff\xe1\0"s + char(8 + table.size()) + "Exif\0\0"s + table;
}

TEST(Decoding, APhotographIsSetUprightAsItsCameraNoted) {
    const test::TempFolder folder;
    const std::filesystem::path file = folder.path() / "photo.jpg";
    // Wide and black, with a white top left corner.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> stored(
        SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 24, SDL_PIXELFORMAT_RGB24), SDL_FreeSurface);
    const SDL_Rect corner{0, 0, 16, 16};
    SDL_FillRect(stored.get(), &corner, 0xffffff);
    ASSERT_EQ(IMG_SaveJPG(stored.get(), file.c_str(), 90), 0);
    const std::string jpeg = readText(file);

    // 5 to 8 swap the sides: with 6 the corner moves to the top right, x = 32 - 1 = 31. 9 is no
    // valid orientation and changes nothing.
    const struct {
        char orientation;
        Size size;
        Point white;
    } cases[]{{1, {64, 32}, {0, 0}},   {2, {64, 32}, {63, 0}}, {3, {64, 32}, {63, 31}},
              {4, {64, 32}, {0, 31}},  {5, {32, 64}, {0, 0}},  {6, {32, 64}, {31, 0}},
              {7, {32, 64}, {31, 63}}, {8, {32, 64}, {0, 63}}, {9, {64, 32}, {0, 0}}};
    for (const auto& [orientation, size, white] : cases) {
        for (const bool bigEndian : {false, true}) {
            SCOPED_TRACE(int(orientation));
            // Offset 2 is just behind the JPEG start marker.
            writeText(file, std::string(jpeg).insert(2, exifSegment(orientation, bigEndian)));
            EXPECT_EQ(readPictureSize(file), size);
            const Bitmap photo = decodePicture(file).value();
            EXPECT_EQ(photo.rect().size(), size);
            EXPECT_GT(photo.colorAt(int(white.x), int(white.y)).g, 200);
        }
    }
}

}  // namespace
}  // namespace xq::platform
