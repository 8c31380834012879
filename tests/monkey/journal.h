#pragma once

#include <deque>
#include <string>

namespace xq::test {

/// How far a run has got.
struct Tally {
    long events = 0;
    long moves = 0;
    long computerGames = 0;  ///< played up to their account
    long onlineGames = 0;    ///< the same, counted by each player who saw it
    long dialogs = 0;
    long cuts = 0;
    long restarts = 0;
    long walksToHall = 0;
};

/// What has happened in a run, for the report at its end. A sanitizer that ends the process prints it too.
class Journal {
public:
    explicit Journal(unsigned seed);
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;
    ~Journal();

    /// Counts an event that is about to happen.
    void record(std::string event);

    /// The seed and the tally in one line.
    std::string summary() const;
    /// The summary and the last events.
    std::string report() const;

    Tally tally;

private:
    unsigned m_seed;
    std::deque<std::string> m_lastEvents;
};

}  // namespace xq::test
