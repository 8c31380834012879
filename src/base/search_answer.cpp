/*
 * Sorts a line from the opponent by its words. The first word decides whether the line is meant as
 * an answer; after "bestmove" an index steps over the move and the optional parts in their fixed
 * order, and a word left over makes the line broken.
 */
#include "base/search_answer.h"

#include <algorithm>

namespace xq {
namespace {

// Checks the form alone, not the rules of the game: "h2e2" passes, while "j2e2" fails because
// files end at i.
bool isIccsMove(std::string_view word) {
    const auto isFile = [](char c) { return c >= 'a' && c <= 'i'; };
    const auto isRank = [](char c) { return c >= '0' && c <= '9'; };
    return word.size() == 4 && isFile(word[0]) && isRank(word[1]) && isFile(word[2]) && isRank(word[3]);
}

/// Whether a word is `name` in any letter case.
bool spells(std::string_view word, std::string_view name) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::ranges::equal(word, name, {}, lower);
}

}  // namespace

// The words are views into the caller's text and must not outlive it.
std::vector<std::string_view> answerWords(std::string_view line) {
    constexpr std::string_view BLANKS = " \t";
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::vector<std::string_view> words;
    for (std::size_t at = line.find_first_not_of(BLANKS); at != std::string_view::npos;) {
        // The last word may have no blank after it; the search then gives npos, which is brought
        // down to the end of the line.
        const std::size_t end = std::min(line.find_first_of(BLANKS, at), line.size());
        words.push_back(line.substr(at, end - at));
        at = line.find_first_not_of(BLANKS, end);
    }
    return words;
}

AnswerForm answerForm(std::string_view line) {
    const std::vector<std::string_view> words = answerWords(line);
    if (words.empty()) return AnswerForm::None;
    if (words.front() == "nobestmove") return words.size() == 1 ? AnswerForm::Answer : AnswerForm::Broken;
    if (words.front() != "bestmove") {
        // Meant as an answer, and so waited for in vain.
        return spells(words.front(), "bestmove") || spells(words.front(), "nobestmove") ? AnswerForm::Broken
                                                                                        : AnswerForm::None;
    }

    std::size_t at = 1;
    if (at == words.size() || !isIccsMove(words[at])) return AnswerForm::Broken;
    ++at;
    if (at < words.size() && words[at] == "ponder") {
        if (at + 1 == words.size() || !isIccsMove(words[at + 1])) return AnswerForm::Broken;
        at += 2;
    }
    if (at < words.size() && (words[at] == "draw" || words[at] == "resign")) ++at;
    // In "bestmove h2e2 ponder h9g7 draw" the index goes 1, 2, 4, 5 and meets the five words
    // exactly. A further "resign" would be left over.
    return at == words.size() ? AnswerForm::Answer : AnswerForm::Broken;
}

}  // namespace xq
