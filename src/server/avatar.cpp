#include "server/avatar.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <png.h>
#include <zlib.h>

#include "wire/packet.h"

namespace xq::server {
namespace {

constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1a\n";
constexpr std::size_t WORD = 4;
constexpr std::size_t CHUNK_FRAME = 3 * WORD;  // length, type and checksum
constexpr std::size_t HEADER_CHUNK_SIZE = 13;

/// Eight bytes a pixel, and the filter bytes of an interlaced picture.
constexpr std::size_t MAX_UNPACKED_BYTES = MAX_AVATAR_SIDE * (MAX_AVATAR_SIDE * 8 + 2);

struct Chunk {
    std::string_view type;
    std::string_view data;
};

std::optional<Chunk> takeChunk(std::string_view& rest) {
    const int length = wire::PacketReader(rest).readInt().value_or(-1);
    if (length < 0 || rest.size() < CHUNK_FRAME + length) return std::nullopt;
    const Chunk chunk{rest.substr(WORD, WORD), rest.substr(2 * WORD, length)};
    rest.remove_prefix(CHUNK_FRAME + length);
    return chunk;
}

bool isFittingHeader(const Chunk& chunk) {
    if (chunk.type != "IHDR" || chunk.data.size() != HEADER_CHUNK_SIZE) return false;
    wire::PacketReader fields(chunk.data);
    const int width = *fields.readInt();
    const int height = *fields.readInt();
    return width > 0 && width <= MAX_AVATAR_SIDE && height > 0 && height <= MAX_AVATAR_SIDE;
}

bool unpacksWithinLimit(std::string_view packed) {
    std::vector<Bytef> rows(MAX_UNPACKED_BYTES);
    uLongf size = rows.size();
    return uncompress(rows.data(), &size, reinterpret_cast<const Bytef*>(packed.data()), packed.size()) ==
           Z_OK;
}

/// Whether the file is whole and cheap to decode. A megabyte can unpack to a gigabyte, and the decoder
/// would work through all of it while every game waits.
bool isWithinLimits(std::string_view bytes) {
    if (bytes.size() > MAX_AVATAR_BYTES || !bytes.starts_with(SIGNATURE)) return false;
    bytes.remove_prefix(SIGNATURE.size());
    const std::optional<Chunk> header = takeChunk(bytes);
    if (!header || !isFittingHeader(*header)) return false;

    std::string pixels;
    while (const std::optional<Chunk> chunk = takeChunk(bytes)) {
        if (chunk->type == "IEND") return bytes.empty() && unpacksWithinLimit(pixels);
        if (chunk->type == "IDAT") pixels += chunk->data;
        // These are packed too, and the game never writes them.
        if (chunk->type == "iCCP" || chunk->type == "iTXt" || chunk->type == "zTXt") return false;
    }
    return false;
}

bool decodes(std::string_view bytes) {
    png_image image{.version = PNG_IMAGE_VERSION};
    const std::unique_ptr<png_image, decltype(&png_image_free)> closer(&image, png_image_free);
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
}

}  // namespace

bool isAvatar(std::string_view bytes) {
    return isWithinLimits(bytes) && decodes(bytes);
}

}  // namespace xq::server
