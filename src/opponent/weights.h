#pragma once

#include <array>
#include <cstdint>

#include "opponent/score.h"

// What the evaluation pays for each feature. Ranks count from a side's own back rank, and files from the
// edge to the centre. Tables by kind are in the order king, advisor, elephant, knight, rook, cannon, pawn.
namespace xq::opponent {

/// A value with all the pieces on the board and with none; real positions lie in between.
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
    {{0, 0}, {170, 160}, {170, 150}, {400, 470}, {950, 1000}, {460, 420}, {50, 110}}};
inline constexpr Tapered TEMPO = {20, 10};

// Placement

inline constexpr Weights<3> KING_RANK = {{{0, 0}, {-70, -10}, {-110, -25}}};
inline constexpr Tapered KING_ON_CENTRE_FILE = {30, 10};
inline constexpr Weights<3> ADVISOR_RANK = {{{0, 0}, {12, 10}, {-15, 0}}};
inline constexpr Weights<5> ELEPHANT_FILE = {{{-20, -10}, {0, 0}, {0, 0}, {0, 0}, {25, 15}}};
inline constexpr Weights<10> KNIGHT_RANK = {
    {{-25, -25}, {-15, -15}, {0, -5}, {8, 5}, {20, 15}, {28, 22}, {38, 30}, {38, 30}, {38, 25}, {0, 0}}};
inline constexpr Weights<5> KNIGHT_FILE = {{{-12, -15}, {0, -4}, {10, 5}, {6, 8}, {0, 8}}};
inline constexpr Tapered KNIGHT_SMOTHERS_KING = {-55, -20};
inline constexpr Weights<10> ROOK_RANK = {
    {{-15, 0}, {0, 0}, {-5, 0}, {5, 5}, {20, 10}, {20, 10}, {22, 10}, {10, 5}, {15, 5}, {10, 5}}};
inline constexpr Weights<5> ROOK_FILE = {{{-20, -5}, {8, 0}, {4, 0}, {14, 5}, {5, 10}}};
inline constexpr Weights<10> CANNON_RANK = {
    {{-5, 10}, {0, 8}, {5, 5}, {-5, 0}, {0, 0}, {0, 0}, {2, 0}, {0, 0}, {0, 0}, {12, 0}}};
inline constexpr Weights<5> CANNON_FILE = {{{0, 0}, {0, 0}, {2, 0}, {6, 6}, {22, 12}}};
inline constexpr Weights<10> PAWN_RANK = {
    {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {12, 12}, {55, 60}, {75, 75}, {80, 75}, {75, 60}, {0, -40}}};
inline constexpr Weights<5> HOME_PAWN_FILE = {{{-8, 0}, {0, 0}, {4, 0}, {0, 0}, {35, 10}}};
inline constexpr Weights<5> CROSSED_PAWN_FILE = {{{-20, -15}, {-5, -5}, {12, 8}, {28, 18}, {34, 22}}};

// Activity

inline constexpr Tapered ROOK_STEP_ON_FILE = {5, 3};
inline constexpr Tapered ROOK_STEP_ON_RANK = {4, 3};
inline constexpr Tapered CANNON_STEP = {2, 1};
inline constexpr Weights<9> KNIGHT_JUMPS = {
    {{-50, -60}, {-28, -35}, {-12, -18}, {0, -5}, {9, 5}, {16, 13}, {22, 20}, {26, 25}, {28, 28}}};

/// By the kind of the piece attacked.
inline constexpr Weights<7> ROOK_ATTACKS = {{{0, 0}, {5, 8}, {8, 10}, {18, 18}, {0, 0}, {15, 15}, {6, 12}}};
inline constexpr Weights<7> CANNON_ATTACKS = {{{0, 0}, {4, 6}, {6, 8}, {12, 12}, {28, 25}, {0, 0}, {6, 10}}};
inline constexpr Weights<7> KNIGHT_ATTACKS = {{{0, 0}, {5, 8}, {5, 8}, {0, 0}, {35, 30}, {18, 18}, {6, 12}}};

/// By the kind of the piece protected.
inline constexpr Weights<7> PROTECTS = {{{0, 0}, {0, 0}, {0, 0}, {8, 5}, {0, 0}, {6, 4}, {3, 3}}};

// Attack on the king

/// A cannon in line with the king and nothing between: whatever steps in becomes its screen.
inline constexpr Tapered OPEN_CANNON_ON_FILE = {170, 40};
inline constexpr Tapered OPEN_CANNON_ON_RANK = {60, 15};

/// A cannon behind two screens, neither of which may leave.
inline constexpr Tapered PINNING_CANNON_ON_FILE = {40, 20};
inline constexpr Tapered PINNING_CANNON_ON_RANK = {25, 10};
inline constexpr Tapered PINNING_ROOK = {20, 12};

/// For each step by which a piece stands nearer to the king than `SIEGE_RANGE`; by kind.
inline constexpr Weights<7> NEARNESS = {{{0, 0}, {0, 0}, {0, 0}, {7, 6}, {2, 1}, {0, 0}, {8, 6}}};

/// By the strength of the pieces across the river.
inline constexpr Weights<9> INVASION = {
    {{0, 0}, {0, 0}, {0, 0}, {8, 4}, {22, 10}, {42, 20}, {68, 32}, {95, 45}, {125, 60}}};

/// For each unit of that strength and each guard that the king has lost.
inline constexpr Tapered INVASION_PER_LOST_ADVISOR = {12, 4};
inline constexpr Tapered INVASION_PER_LOST_ELEPHANT = {7, 2};

/// For each attacker of a kind, wherever it stands, and each guard that the king has lost.
inline constexpr Weights<7> PER_LOST_ADVISOR = {{{0, 0}, {0, 0}, {0, 0}, {8, 10}, {12, 15}, {0, -5}, {0, 3}}};
inline constexpr Weights<7> PER_LOST_ELEPHANT = {{{0, 0}, {0, 0}, {0, 0}, {0, 3}, {3, 6}, {14, 12}, {0, 2}}};

/// Late in the game a cannon's screens are its own advisors.
inline constexpr Tapered CANNON_PER_OWN_ADVISOR = {0, 18};

}  // namespace weight
}  // namespace xq::opponent
