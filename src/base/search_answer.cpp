#include "base/search_answer.h"

#include "base/text.h"

namespace xq {
namespace {

bool isIccsMove(std::string_view word) {
    const auto isFile = [](char c) { return c >= 'a' && c <= 'i'; };
    const auto isRank = [](char c) { return c >= '0' && c <= '9'; };
    return word.size() == 4 && isFile(word[0]) && isRank(word[1]) && isFile(word[2]) && isRank(word[3]);
}

}  // namespace

AnswerForm answerForm(std::string_view line) {
    const std::vector<std::string> words = split_string(line, ' ');
    if (words.front() == "nobestmove") return words.size() == 1 ? AnswerForm::Answer : AnswerForm::Broken;
    if (words.front() != "bestmove") return AnswerForm::None;

    std::size_t next = 1;
    const auto take = [&](std::string_view word) {
        if (next >= words.size() || words[next] != word) return false;
        ++next;
        return true;
    };
    const auto takeMove = [&] { return next < words.size() && isIccsMove(words[next++]); };

    if (!takeMove()) return AnswerForm::Broken;
    if (take("ponder") && !takeMove()) return AnswerForm::Broken;
    if (!take("draw")) take("resign");
    return next == words.size() ? AnswerForm::Answer : AnswerForm::Broken;
}

}  // namespace xq
