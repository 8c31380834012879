/*
 * Hashes the bytes in one OpenSSL call and spells the 16 bytes of the digest in hexadecimal.
 */
#include "base/md5.h"

#include <array>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/evp.h>

namespace xq {

std::string md5(std::string_view bytes) {
    std::array<unsigned char, 16> digest{};
    // OpenSSL can be configured to refuse MD5, so the result is checked.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), nullptr, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 is not available");
    }
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace xq
