/*
 * Gives board tests a small room with a real board in it, and helpers that tap, look at the
 * painted pictures and compare them with the rules. The board reports to TestRoom, which turns
 * what it hears into short strings; a test takes them with news(), which also empties the list. In
 * a computer game the room also drives the board, asking for the reply after the player's move and
 * closing the game at its end.
 */
#include "board/board_fixture.h"

#include <algorithm>

#include <fmt/core.h>

#include "rules/notation.h"
#include "ui/image.h"

namespace xq::test {

// Doubles the name, so that "h2" is read as the move "h2h2", and takes its start. This works
// because fromIccs checks only the form of a move, not whether the piece goes anywhere.
Square90 pointAt(std::string_view name) {
    return pathOf(fmt::format("{0}{0}", name)).from;
}

MovePath pathOf(std::string_view move) {
    return MovePath::of(fromIccs(move).value());
}

ChessMoveData recordOf(std::string_view move) {
    return mv2ChessMove(fromIccs(move).value(), NOCHESS);
}

ChessMap90 mapOf(std::initializer_list<Placed> pieces) {
    ChessMap90 map;
    for (const Placed& piece : pieces) map.set(pointAt(piece.point), piece.id);
    return map;
}

// The order matters: the board is sized by the picture, and the key handler uses m_board, so it is
// switched on only once the board exists.
TestRoom::TestRoom(GameType type) : m_type(type) {
    m_root->addToRoot();
    m_picture = &m_root->emplaceChild<Image>("drawable/board_bg.png");
    m_picture->setPos(472, 0);
    m_board = &m_root->emplaceChild<Board>(m_picture->getSize(), *this);
    m_keys.on();
}

// Refusals carry their code, as in "Board.UNLEGALMOVE -11", and take-backs whose turn it is, as in
// "board.undo_move true". Of the rest only names with a dot are noted; others are dropped.
void TestRoom::EventRespone(const CallMessage& message) {
    if (const auto* refusal = message.as<MoveRefusal>()) {
        m_news.push_back(fmt::format("{} {}", message.name, toInt(*refusal)));
    } else if (const auto* undone = message.as<MoveTakenBack>()) {
        m_news.push_back(fmt::format("{} {}", message.name, undone->opponentToMove));
    } else if (message.name.find('.') != std::string_view::npos) {
        m_news.emplace_back(message.name);
    }
}

void TestRoom::playMoveSound(MoveOutcome outcome, bool isDown) {
    m_news.push_back(fmt::format("sound {} {}", toInt(outcome), isDown ? "down" : "up"));
}

void TestRoom::turnStatus(bool isDown) {
    m_news.push_back(fmt::format("turn {}", isDown));
}

void TestRoom::chessMove(const ChessMoveData& move) {
    m_news.push_back(
        fmt::format("move {} {} {}", toInt(move.moveChess), toInt(move.moveFrom), toInt(move.moveTo)));
    // The reply is requested inside the player's own tap, so a search is already under way when
    // play() returns.
    if (m_type == GAME_TYPE_COMPUTER) m_board->response(ENGINE_MOVE);
}

void TestRoom::console_gameover(SideFlag winner, EndType endType) {
    m_news.push_back(fmt::format("over {} {}", toInt(winner), toInt(endType)));
    if (m_type == GAME_TYPE_COMPUTER) m_board->gameClose();
}

BoardFixture::BoardFixture(GameType type, const AppOptions& options)
    : EngineTest(options), room(makeOwned<TestRoom>(type)) {}

void BoardFixture::reenter() {
    // Read before the room goes. The cast is needed because TestRoom makes this override private.
    const GameType type = static_cast<BoardRoom&>(*room).getGameType();
    // Without this the new room would be built while the old one is still alive.
    room.reset();
    room = makeOwned<TestRoom>(type);
}

void BoardFixture::play(std::string_view move) {
    tap(screenPos(move.substr(0, 2)));
    tap(screenPos(move.substr(2)));
}

void BoardFixture::serverPlays(std::string_view move) {
    EXPECT_TRUE(board().severMove(recordOf(move))) << move;
}

// Gives a zero Point when no visible sprite has this id, so a captured piece does not fail here by
// itself.
Point BoardFixture::paintedAt(PieceId id) {
    const std::vector<const Chess*> sprites = view().sprites.visible();
    const auto sprite = std::ranges::find(sprites, id, &Chess::getPC);
    return sprite == sprites.end() ? Point{} : rectOf(**sprite).value().center();
}

int BoardFixture::timesShown(std::string_view file) {
    return static_cast<int>(std::ranges::count(pictures(), file));
}

testing::AssertionResult BoardFixture::inStep() {
    Cells drawn;
    for (const auto [id, point] : view().shownPieces()) {
        // The legality test comes first because Tosq has a value to take only for a point on the
        // board. A cell that was already filled means two sprites on one point.
        if (!legalPos90(point) || drawn.exchange(*Tosq(point), codeOf(id)) != PieceCode::None) {
            return testing::AssertionFailure() << "piece " << id << " has no point of its own";
        }
    }
    if (drawn != board().position().squares()) return testing::AssertionFailure() << "the sprites differ";
    if (room->captured.size() != 14) return testing::AssertionFailure() << "the room lacks some counts";

    const std::vector<std::string> painted = pictures();
    for (const auto& [code, count] : room->captured) {
        const std::string face = *piece_resource_id(code) + ".png";
        // Faces on the screen and captured pieces must add up to the full set: with five pawns to
        // a side and one captured, four must be painted.
        if (std::ranges::count(painted, face) + count != piece_id_num(code)) {
            return testing::AssertionFailure() << count << " captured is wrong for " << face;
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace xq::test
