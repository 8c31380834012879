#pragma once

#include <array>
#include <cstdint>

#include "opponent/score.h"

// What the evaluation pays for each feature. The numbers began as guesses and were then fitted to the
// results of a few thousand of the engine's games against itself; judge any change by such games too.
//
// Ranks count from a side's own back rank, and files from the edge to the centre. Tables by kind are in
// the order king, advisor, elephant, knight, rook, cannon, pawn.
namespace xq::opponent {

/// A value with all rooks, knights and cannons on the board and with none; real positions lie in between.
class Tapered {
public:
    constexpr Tapered() = default;
    constexpr Tapered(Score opening, Score ending) : m_both(opening + ending * HALF) {}

    constexpr Score opening() const { return static_cast<std::int16_t>(m_both); }
    constexpr Score ending() const { return (m_both - opening()) / HALF; }

    constexpr Tapered operator+(Tapered other) const { return Tapered(m_both + other.m_both); }
    constexpr Tapered operator-(Tapered other) const { return Tapered(m_both - other.m_both); }
    constexpr Tapered operator*(int times) const { return Tapered(m_both * times); }
    constexpr Tapered& operator+=(Tapered other) { return *this = *this + other; }

private:
    static constexpr int HALF = 1 << 16;

    constexpr explicit Tapered(std::int32_t both) : m_both(both) {}

    std::int32_t m_both = 0;  ///< in one number, so that one instruction adds both
};

template <int SIZE>
using Weights = std::array<Tapered, SIZE>;

namespace weight {

inline constexpr Weights<7> MATERIAL = {
    {{0, 0}, {161, 56}, {201, 18}, {444, 353}, {1098, 862}, {517, 355}, {54, 80}}};
inline constexpr Tapered TEMPO = {22, 1};

// Placement

inline constexpr Weights<3> KING_RANK = {{{7, -11}, {-92, 7}, {-156, -16}}};
inline constexpr Tapered KING_ON_CENTRE_FILE = {76, -1};
inline constexpr Weights<3> ADVISOR_RANK = {{{-6, -4}, {48, 9}, {-29, 0}}};
inline constexpr Weights<5> ELEPHANT_FILE = {{{-29, -13}, {0, 0}, {-2, 3}, {0, 0}, {56, -1}}};
inline constexpr Weights<10> KNIGHT_RANK = {
    {{-43, -12}, {-22, -39}, {2, 3}, {8, 12}, {34, 16}, {29, 17}, {27, 22}, {40, 8}, {28, 16}, {0, 1}}};
inline constexpr Weights<5> KNIGHT_FILE = {{{-7, -14}, {-9, 3}, {-2, 6}, {23, 5}, {4, 0}}};
inline constexpr Tapered KNIGHT_SMOTHERS_KING = {-58, -43};
inline constexpr Weights<10> ROOK_RANK = {
    {{-12, -7}, {-6, -11}, {2, 5}, {23, 8}, {23, 15}, {3, 11}, {16, 9}, {-2, 16}, {32, 7}, {6, -6}}};
inline constexpr Weights<5> ROOK_FILE = {{{-18, -4}, {2, -4}, {13, 2}, {29, 1}, {0, 18}}};
inline constexpr Weights<10> CANNON_RANK = {
    {{-8, 0}, {-8, 1}, {3, -5}, {-4, 1}, {10, 1}, {-2, -2}, {11, 12}, {-1, 4}, {-12, 0}, {30, 3}}};
inline constexpr Weights<5> CANNON_FILE = {{{-5, -1}, {-16, 7}, {16, 1}, {2, 4}, {51, -3}}};
inline constexpr Weights<10> PAWN_RANK = {
    {{0, 0}, {0, 0}, {0, 0}, {-4, 8}, {12, 10}, {32, 49}, {77, 46}, {78, 72}, {123, 66}, {-2, -101}}};
inline constexpr Weights<5> HOME_PAWN_FILE = {{{-12, -6}, {0, 0}, {3, 9}, {0, 0}, {27, 15}}};
inline constexpr Weights<5> CROSSED_PAWN_FILE = {{{-4, -18}, {-7, -5}, {13, -1}, {16, 16}, {31, 17}}};

// Activity

inline constexpr Tapered ROOK_STEP_ON_FILE = {8, 3};
inline constexpr Tapered ROOK_STEP_ON_RANK = {8, 5};
inline constexpr Tapered CANNON_STEP = {4, 0};
inline constexpr Weights<9> KNIGHT_JUMPS = {
    {{-62, -49}, {-33, -38}, {-18, -15}, {-5, 0}, {6, 6}, {20, 15}, {33, 13}, {36, 12}, {38, 18}}};

/// By the kind of the piece attacked.
inline constexpr Weights<7> ROOK_ATTACKS = {{{0, 0}, {4, 8}, {16, 21}, {50, 39}, {0, 0}, {33, 45}, {13, 33}}};
inline constexpr Weights<7> CANNON_ATTACKS = {{{0, 0}, {6, 4}, {11, 9}, {45, 44}, {58, 26}, {0, 0}, {7, 20}}};
inline constexpr Weights<7> KNIGHT_ATTACKS = {
    {{0, 0}, {-1, -6}, {2, 0}, {8, 3}, {32, 17}, {61, 21}, {0, 16}}};

/// By the kind of the piece protected.
inline constexpr Weights<7> PROTECTS = {{{25, -1}, {-6, -2}, {11, -7}, {21, 9}, {22, 0}, {14, 2}, {5, 9}}};

// Attack on the king

/// A cannon in line with the king and nothing between: whatever steps in becomes its screen.
inline constexpr Tapered OPEN_CANNON_ON_FILE = {228, -21};
inline constexpr Tapered OPEN_CANNON_ON_RANK = {35, 0};

/// A cannon behind two screens, neither of which may leave.
inline constexpr Tapered PINNING_CANNON_ON_FILE = {60, 36};
inline constexpr Tapered PINNING_CANNON_ON_RANK = {41, 21};
inline constexpr Tapered PINNING_ROOK = {11, 12};

/// For each step by which a piece stands nearer to the king than `SIEGE_RANGE`; by kind.
inline constexpr Weights<7> NEARNESS = {{{0, 0}, {0, 0}, {0, 0}, {27, -3}, {7, -6}, {-10, -2}, {18, 1}}};

/// By the strength of the pieces across the river.
inline constexpr Weights<9> INVASION = {
    {{8, 15}, {-5, -8}, {-2, 2}, {1, -17}, {12, 1}, {34, 33}, {77, 43}, {85, 38}, {118, 56}}};

/// For each unit of that strength and each guard that the king has lost.
inline constexpr Tapered INVASION_PER_LOST_ADVISOR = {23, 0};
inline constexpr Tapered INVASION_PER_LOST_ELEPHANT = {11, -3};

/// For each attacker of a kind, wherever it stands, and each guard that the king has lost.
inline constexpr Weights<7> PER_LOST_ADVISOR = {
    {{0, 0}, {0, 0}, {0, 0}, {13, 3}, {28, -7}, {-43, -50}, {0, 40}}};
inline constexpr Weights<7> PER_LOST_ELEPHANT = {
    {{0, 0}, {0, 0}, {0, 0}, {13, 4}, {1, 5}, {2, -6}, {-17, 27}}};

/// Late in the game a cannon's screens are its own advisors.
inline constexpr Tapered CANNON_PER_OWN_ADVISOR = {1, 16};

}  // namespace weight
}  // namespace xq::opponent
