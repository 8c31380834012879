#pragma once

#include <cstdint>

namespace xq {

class Postion;

/// The number of legal move sequences of length `depth`, long chases included: the usual way to compare
/// one implementation of the rules with another.
std::uint64_t perft(Postion& position, int depth);

}  // namespace xq
