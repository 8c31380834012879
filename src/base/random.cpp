/*
 * Draws bytes from OpenSSL's generator and spells them in hexadecimal: 16 bytes give 32 digits.
 */
#include "base/random.h"

#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <openssl/rand.h>

namespace xq {

std::string randomHex(std::size_t bytes) {
    std::vector<unsigned char> random(bytes);
    // Without this check a failed draw could pass off the zero-filled buffer as random.
    if (RAND_bytes(random.data(), static_cast<int>(bytes)) != 1) {
        throw std::runtime_error("the system gives no random numbers");
    }
    return fmt::format("{:02x}", fmt::join(random, ""));
}

}  // namespace xq
