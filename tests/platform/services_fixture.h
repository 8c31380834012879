/*
 * Gives tests the services with a real temporary folder and mailbox, while the test itself plays
 * the event loop and the player. Work for the app arrives as letters in the mailbox and runs only
 * when a test calls `runUntil` or `runQueued`, so a test decides when the app hears of something.
 * Requests for messages and pictures end up in the fixture, which keeps their callbacks until the
 * test answers.
 */
#pragma once

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/host/overlays.h"
#include "platform/services.h"
#include "support/loopback.h"
#include "support/temp_folder.h"

namespace xq::platform {

// The temporary stream closes at the end of the statement, so the file is complete on return.
// Existing contents are replaced.
inline void writeText(const std::filesystem::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, just like an empty one.
inline std::string readText(const std::filesystem::path& file) {
    return (std::ostringstream() << std::ifstream(file, std::ios::binary).rdbuf()).str();
}

/// The services without the rest of the engine: the test is the loop, and the player at the overlays.
class ServicesTest : public testing::Test, protected Overlays {
protected:
    /// Runs letters until `done`.
    [[nodiscard]] bool runUntil(const std::function<bool()>& done) {
        // `done` is checked before each letter, so letters that come after the one that fulfils it
        // stay queued. The deadline is checked between letters and cannot interrupt one.
        const auto deadline = std::chrono::steady_clock::now() + test::PEER_PATIENCE;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (mailbox.wait(std::chrono::milliseconds(10))) (*mailbox.take())();
        }
        return true;
    }

    // Does not wait for letters still to come, but also runs those that a letter adds.
    void runQueued() {
        while (const auto letter = mailbox.take()) (*letter)();
    }

    /// The player closes the messages that are shown.
    void dismissMessages() {
        // The list is swapped out first, so a callback may show another message without changing
        // the list being walked. That message stays open until the next call.
        for (const Dismissed& dismissed : std::exchange(m_dismissals, {})) {
            if (dismissed) dismissed();
        }
    }

    /// A shell script that runs in `folder`.
    std::filesystem::path writeScript(const std::string& name, const std::string& body) const {
        const auto file = folder.path() / name;
        writeText(file, "#!/bin/sh\ncd \"$(dirname \"$0\")\"\n" + body);
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        return file;
    }

    test::TempFolder folder;
    Mailbox mailbox;
    std::vector<std::string> messages;
    PicturePicked pick;
    Object owner;
    // Declared after the folder and the mailbox it uses, so it is destroyed before them. Being
    // optional, it can also be ended in the middle of a test.
    std::optional<Services> services{
        std::in_place,
        ServicesConfig{.dataDir = folder.path() / "data",
                       .enginePath = folder.path() / "opponent",
                       .socketTimings = {.retryInterval = std::chrono::milliseconds(1),
                                         .settleTime = std::chrono::milliseconds(0)}},
        mailbox, static_cast<Overlays&>(*this)};

private:
    void showMessage(std::string text, Dismissed dismissed) override {
        messages.push_back(std::move(text));
        m_dismissals.push_back(std::move(dismissed));
    }
    void pickPicture(const std::filesystem::path&, PicturePicked done) override { pick = std::move(done); }

    std::vector<Dismissed> m_dismissals;
};

}  // namespace xq::platform
