#pragma once

#include <cstdint>
#include <stop_token>

namespace xq {

class Postion;

/// The number of legal move sequences of length `depth`, long chases included: the usual way to compare
/// one implementation of the rules with another. The count is short if `stop` was requested.
std::uint64_t perft(Postion& position, int depth, const std::stop_token& stop = {});

}  // namespace xq
