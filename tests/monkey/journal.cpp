/*
 * Keeps the tally and the latest events of a run, and formats them as one line or as a full
 * report. While a journal lives, it is also the one that the address sanitizer's death callback
 * prints.
 */
#include "monkey/journal.h"

#include <fmt/format.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif

namespace xq::test {
namespace {

constexpr std::size_t EVENTS_KEPT = 80;

void reportOnDeath([[maybe_unused]] const Journal* journal) {
#ifdef __SANITIZE_ADDRESS__
    // The callback takes no arguments and captures nothing, so the journal reaches it through a
    // static. The destructor sets this to null, lest the callback read a journal that is gone.
    static const Journal* current = nullptr;
    current = journal;
    __sanitizer_set_death_callback([] {
        if (current) fmt::print(stderr, "{}\n", current->report());
    });
#endif
}

}  // namespace

Journal::Journal(unsigned seed) : m_seed(seed) {
    reportOnDeath(this);
}

Journal::~Journal() {
    reportOnDeath(nullptr);
}

void Journal::record(std::string event) {
    ++tally.events;
    m_lastEvents.push_back(std::move(event));
    // The 81st event pushes out the first, while `tally.events` counts on.
    if (m_lastEvents.size() > EVENTS_KEPT) m_lastEvents.pop_front();
}

std::string Journal::summary() const {
    return fmt::format(
        "MONKEY_SEED={}: {} events, {} moves, {} computer games, {} online results, {} dialogs, {} cuts, "
        "{} restarts, {} walks to the hall",
        m_seed, tally.events, tally.moves, tally.computerGames, tally.onlineGames, tally.dialogs, tally.cuts,
        tally.restarts, tally.walksToHall);
}

std::string Journal::report() const {
    return fmt::format("{}\nthe last events:\n  {}", summary(), fmt::join(m_lastEvents, "\n  "));
}

}  // namespace xq::test
