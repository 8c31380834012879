#pragma once

#include <string_view>

namespace xq::server {

/// The controls that a person types: into a line, and into a box of several lines.
inline constexpr std::string_view TAB = "\t";
/// A carriage return is taken only before a line feed.
inline constexpr std::string_view LINE_BREAKS = "\t\n";

/// Whether `text` is UTF-8 with no control character but those `allowed`, and nothing that hides or
/// turns around what a reader sees: no format, private or unassigned character, no blank letter, and no
/// more than a few marks on one letter. A terminal that shows it, or the opponent's screen, has nothing to
/// obey in it. For names, chat and feedback alike.
bool isPlainText(std::string_view text, std::string_view allowed);

}  // namespace xq::server
