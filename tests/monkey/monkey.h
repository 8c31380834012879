#pragma once

#include <span>
#include <string_view>

#include "monkey/dice.h"
#include "monkey/watched_game.h"

namespace xq::test {

/// A player who alternates between two moods. A wild one does anything at all; that alone would hardly ever
/// make a move, so a keen one heads for a game and plays it, with a slip now and then.
class Monkey {
public:
    /// A keen monkey taps one of `goals`, which are names of buttons, when it sees any.
    Monkey(WatchedGame& game, Dice& dice, Tally& tally, std::span<const std::string_view> goals)
        : m_game(game), m_dice(dice), m_tally(tally), m_goals(goals) {}

    /// One gesture, of one or a few events.
    void act();

    /// Throws unless the six keys lead to a hall that answers them.
    void walkToHall();

private:
    bool isAskedToQuit();
    void tapCancel();

    void actWildly();
    void pressAnyKey();
    void tapAnyButton();
    void drag();
    void write();
    void stepOut();
    void letTimePass();
    Point anyPoint();

    void actKeenly();
    void pursueGoal();
    void awaitOpponent(const TableGlance& room);
    void move();
    void steerAndPress(Square90 point);

    WatchedGame& m_game;
    Dice& m_dice;
    Tally& m_tally;
    std::span<const std::string_view> m_goals;
    bool m_wild = false;
};

}  // namespace xq::test
