#include "server/avatar.h"

#include <optional>

#include "wire/packet.h"

namespace xq::server {
namespace {

constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1a\n";
constexpr std::size_t WORD = 4;
constexpr std::size_t CHUNK_FRAME = 3 * WORD;  // length, type and checksum
constexpr std::size_t HEADER_CHUNK_SIZE = 13;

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

}  // namespace

bool isAvatar(std::string_view bytes) {
    if (bytes.size() > MAX_AVATAR_BYTES || !bytes.starts_with(SIGNATURE)) return false;
    bytes.remove_prefix(SIGNATURE.size());
    const std::optional<Chunk> header = takeChunk(bytes);
    if (!header || !isFittingHeader(*header)) return false;

    bool hasPixels = false;
    while (const std::optional<Chunk> chunk = takeChunk(bytes)) {
        if (chunk->type == "IEND") return hasPixels && bytes.empty();
        hasPixels = hasPixels || chunk->type == "IDAT";
    }
    return false;
}

}  // namespace xq::server
