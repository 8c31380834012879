// A downloaded avatar. The pixel limit is enforced from the game's own reading of the header, so that reading
// must be the decoder's too.

#include <fstream>

#include "platform/host/avatar.h"
#include "platform/paint/bitmap.h"
#include "server/avatar.h"
#include "support/pictures.h"
#include "support/target.h"
#include "support/temp_folder.h"

namespace xq::fuzz {

bool run(std::string_view input) {
    constexpr double MAX_PIXELS = 256 * 256;
    const test::TempFolder folder;
    const std::filesystem::path file = folder.path() / "avatar.png.download";
    std::ofstream(file) << input;

    const std::optional<std::string> png = platform::makeAvatar(file, MAX_PIXELS);
    if (!png) return false;
    require(server::isAvatar(*png), "the server would take the avatar");

    const Size announced = platform::readPictureSize(file).value();
    const platform::Bitmap decoded = platform::decodePicture(file).value();
    require(decoded.width() == announced.width && decoded.height() == announced.height,
            "a picture has the size that was checked");
    return true;
}

std::vector<std::string> seeds() {
    // One grey block, turned on its side, with a single code in each Huffman table.
    const std::string exif = bytes({0xff, 0xe1, 0, 30}) + std::string("Exif\0\0MM\0*"sv) +
                             bytes({0, 0, 0, 8, 0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, 6, 0, 0});
    const std::string quantisation = bytes({0xff, 0xdb, 0, 67, 0}) + std::string(64, 1);
    const std::string frame = bytes({0xff, 0xc0, 0, 11, 8, 0, 8, 0, 6, 1, 1, 0x11, 0});
    const std::string oneCode = bytes({1}) + std::string(16, 0);
    const std::string tables = bytes({0xff, 0xc4, 0, 38, 0x00}) + oneCode + bytes({0x10}) + oneCode;
    const std::string scan = bytes({0xff, 0xda, 0, 8, 1, 1, 0, 0, 63, 0, 0x3f});
    const std::string jpeg = "\xff\xd8" + exif + quantisation + frame + tables + scan + "\xff\xd9";
    return {std::string(TINY_PNG), jpeg};
}

}  // namespace xq::fuzz
