#pragma once

#include <string_view>
#include <vector>

namespace xq {

/// What a line from the computer opponent says of the search that it was given.
enum class AnswerForm {
    None,    ///< not an answer: "info ...", "ucciok", or anything else that does not begin with one
    Answer,  ///< ends the search
    Broken,  ///< begins as an answer but is none: the opponent is not to be trusted
};

/// The words of a line from the opponent: what stands between runs of blanks and tabs. A CR that ends the
/// line counts as a blank.
std::vector<std::string_view> answerWords(std::string_view line);

/// An answer is "nobestmove", or "bestmove" with a move, then optionally "ponder" with a move, then
/// optionally "draw" or "resign". A move is four ICCS characters. A line that begins with either word in
/// another letter case is broken.
AnswerForm answerForm(std::string_view line);

}  // namespace xq
