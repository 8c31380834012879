#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "rules/postion.h"

// The rules take any position; the search needs one that a game can have. A fault is a phrase for a
// person to read, and never quotes its input.
namespace xq::opponent {

using Words = std::span<const std::string_view>;

/// Why no game can have this position, if so.
std::optional<std::string> findFault(const Postion& position);

/// Sets `position` up from "fen <FEN> [moves <move>...]". After a fault it is of no use.
std::optional<std::string> setUp(Postion& position, Words words);

}  // namespace xq::opponent
