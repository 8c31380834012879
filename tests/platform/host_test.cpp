/*
 * Tests the services that the app calls by name, such as picture transfers and the computer
 * opponent, against real processes and sockets. A call leaves its parameter in the store and
 * returns at once; the answer arrives later as a letter in the mailbox, which runUntil and
 * runQueued work off on the test's thread. Opponents are shell scripts in the temporary folder,
 * and they leave files there that show what they heard and which process they were. The tests of
 * OpponentLink and ChildProcess make their own I/O thread and pass short time limits.
 */
#include "platform/host/host.h"

#include <csignal>
#include <future>
#include <thread>

#include <SDL_image.h>
#include <gmock/gmock.h>

#include "base/game_config.h"
#include "base/host_names.h"
#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "platform/host/child_process.h"
#include "platform/host/opponent_link.h"
#include "platform/paint/bitmap.h"
#include "platform/services_fixture.h"
#include "support/http_peer.h"

namespace xq::platform {
namespace {

namespace fs = std::filesystem;
using json::json_node;
using Lines = std::vector<std::string>;

class HostTest : public ServicesTest {
protected:
    struct Answer {
        std::string call;
        bool failed;
        std::string text;
    };

    HostTest() {
        // An answer is spread over the store: "callEvent" names the call, and under that name lie
        // "CallResult", where 1 means failure, and the text. For "UpKey" the text is under
        // "UpKey_result". The name has a single place, so it is read right here, before a later
        // answer can replace it.
        host.entries().onCall = {
            &owner, [this] {
                const Store& store = services->store();
                const std::string name = store.get<std::string>("callEvent", "callEvent").value();
                answers.push_back({name, store.get<int>(name, "CallResult").value() == 1,
                                   store.get<std::string>(name, name + "_result").value()});
            }};
    }

    void call(std::string_view name, const std::string& parameter = "") {
        services->store().set(name, std::string(name) + "_parm", parameter);
        // Answers have to come through the mailbox, even where the result is known at once, so
        // that the app is never entered again from within its own call.
        const std::size_t before = answers.size();
        host.call(name);
        EXPECT_EQ(answers.size(), before) << "answered inside the call";
    }

    Answer nextAnswer() {
        EXPECT_TRUE(runUntil([&] { return !answers.empty(); }));
        // The whole list is cleared, so this relies on runUntil stopping at the first answer. If
        // none came, at(0) throws and the test ends there.
        return std::exchange(answers, {}).at(0);
    }

    Host& host = services->host();
    std::vector<Answer> answers;
};

TEST_F(HostTest, QueuedAnswersKeepTheirOrderAndTheirTexts) {
    int guids = 0;
    host.entries().onGuid = {&owner, [&] { ++guids; }};
    // Of these six requests three are answered. The guid belongs between the second and the third
    // answer, which shows that it goes through the same queue.
    host.sendRemoteKey(kUpKey);
    call(kCloseStartScreen);
    call("NoSuchCall");
    call(kGuestZhLogin);
    call(Kwin32Call);
    host.sendRemoteKey(kBackKey);

    EXPECT_EQ(nextAnswer().text, "UpKey");
    EXPECT_EQ(json::decode_node(nextAnswer().text)["imei"].toString(), services->dataFolder().deviceId());
    EXPECT_EQ(guids, 0);
    EXPECT_EQ(nextAnswer().call, "BackKey");
    EXPECT_EQ(guids, 1);

    host.sendRemoteKey(kUpKey);
    // The key's answer is already queued here; a reset has to drop it, or the next run would get
    // it.
    services->reset();
    runQueued();
    EXPECT_TRUE(answers.empty());
}

TEST_F(HostTest, AnUpdateOnlyShowsItsAddress) {
    call(UPDATEVERSION, "https://example.org/new");
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_TRUE(messages[0].ends_with("\nhttps://example.org/new"));
    EXPECT_TRUE(mailbox.empty());
}

class PictureCallsTest : public HostTest {
protected:
    using Pixels = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

    /// Black, with a red square in the middle that is as large as fits.
    fs::path makePicture(const std::string& name, int width, int height) const {
        const Pixels picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24),
                             SDL_FreeSurface);
        // For 1600 x 900 the side is 900 and the square starts at x = 350, so a correct cut to the
        // middle is red throughout.
        const int side = std::min(width, height);
        const SDL_Rect middle{(width - side) / 2, (height - side) / 2, side, side};
        SDL_FillRect(picture.get(), &middle, SDL_MapRGB(picture->format, 255, 0, 0));
        const fs::path file = folder.path() / name;
        EXPECT_EQ(name.ends_with(".jpg") ? IMG_SaveJPG(picture.get(), file.c_str(), 90)
                                         : IMG_SavePNG(picture.get(), file.c_str()),
                  0);
        return file;
    }

    Answer download(const std::string& name, const std::string& url) {
        call(kDownLoadImage, json::encode(json_node::object({{"ImageName", name}, {"ImageUrl", url}})));
        return nextAnswer();
    }

    void upload(const std::optional<fs::path>& choice) {
        call(kUpLoadImage,
             json::encode(json_node::object(
                 {{"ImageName", "me"}, {"Url", server.url("/up")}, {"Api", R"({"sig":"1"})"}})));
        // Plays the part of the player who picks a file, or none. The callback is taken out of
        // pick before it runs, so it cannot be used twice.
        std::exchange(pick, {})(choice);
    }

    test::HttpPeer server;
    const fs::path kept = services->dataFolder().pictures() / "me.png";
};

TEST_F(PictureCallsTest, ADownloadIsKeptAsPng) {
    // The source is a JPEG, so a plain copy of the download would not pass.
    server.serve("/me", {.body = readText(makePicture("a.jpg", 64, 64))});
    const Answer answer = download("me", server.url("/me"));

    EXPECT_FALSE(answer.failed);
    EXPECT_EQ(json::decode_node(answer.text)["ImageName"].toString(), "me");
    EXPECT_TRUE(readText(kept).starts_with("\x89PNG"));
    EXPECT_EQ(readPictureSize(kept), (Size{64, 64}));
}

TEST_F(PictureCallsTest, ABadDownloadFailsAndLeavesTheOldPicture) {
    writeText(kept, "old");
    const fs::path picture = makePicture("a.png", 64, 64);
    const std::string png = readText(picture);
    server.serve("/good", {.body = png});
    // The body is a good picture, so the status alone has to make this fail.
    server.serve("/gone", {.status = 404, .body = png});
    server.serve("/text", {.body = "<html>"});
    // The header is whole and gives a proper size; the fault shows up when the pixels are decoded.
    server.serve("/cut", {.body = png.substr(0, png.size() / 2)});
    // One column more than 4096 x 4096.
    const std::string huge = readText(makePicture("huge.jpg", 4097, 4096));
    server.serve("/huge", {.body = huge});
    // A careless reader takes the marker after the restart marker for a length, and so comes to a 1 x 1
    // header that the decoder skips with the segment around it.
    std::string disguise = "\xff\xd8\xff\xd0\xff\xe5\xff\xff" + std::string(0xffff - 2, '\0');
    // Read as a length, the two bytes after the restart marker are 0xffe5, counted from offset 4.
    // The false header is put exactly there, at 65513, inside the segment that ends at 65541. The
    // explicit 9 is needed because the bytes contain zeros.
    disguise.replace(4 + 0xffe5, 9, "\xff\xc0\0\x11\x08\0\x01\0\x01", 9);
    server.serve("/disguised", {.body = disguise + huge.substr(2)});
    // A 1 x 1 JPEG header, after a comment that a decoder which guesses formats takes for a picture.
    std::string comment = R"(<svg width="4097" height="4096"></svg>)";
    // The length 0x0101 includes its own two bytes, which leaves 255 for the comment. It also has
    // no zero byte, so the plain literal that holds it is not cut short.
    comment.resize(0x101 - 2, ' ');
    server.serve("/svg", {.body = "\xff\xd8\xff\xfe\x01\x01" + comment +
                                  std::string("\xff\xc0\0\x11\x08\0\x01\0\x01", 9)});

    for (const char* path : {"/gone", "/text", "/cut", "/huge", "/disguised", "/svg"})
        EXPECT_TRUE(download("me", server.url(path)).failed) << path;
    // The file is a good picture, but a download must not read from the local disk.
    EXPECT_TRUE(download("me", "file://" + picture.string()).failed);
    // An empty name, and names that lead out of the pictures folder; the last one comes to
    // "../me".
    for (const std::string& name : Lines{"", "../me", (folder.path() / "me").string(), "a/../../me"}) {
        EXPECT_TRUE(download(name, server.url("/good")).failed) << name;
    }
    EXPECT_EQ(readText(kept), "old");
}

TEST_F(PictureCallsTest, ASlowDownloadCannotReplaceALaterOneOfItsName) {
    test::LoopbackListener slowServer;
    const std::string slowUrl = "http://127.0.0.1:" + std::to_string(slowServer.port());
    call(kDownLoadImage, json::encode(json_node::object({{"ImageName", "me"}, {"ImageUrl", slowUrl}})));
    // Once the connection is accepted the first download is surely under way, and as nothing is
    // ever sent back it stays so.
    test::LoopbackConnection slow = slowServer.accept();
    ASSERT_TRUE(slow);

    server.serve("/me", {.body = readText(makePicture("a.png", 64, 64))});
    EXPECT_FALSE(download("me", server.url("/me")).failed);
    // Reads until the other side closes or patience runs out; the check below tells the two apart.
    while (!slow.read().empty()) {
    }
    EXPECT_FALSE(slow) << "the first download is still waiting for its picture";
}

TEST_F(PictureCallsTest, AnUploadSendsAndKeepsTheScaledMiddleOfThePicture) {
    const std::string reply = R"({"flag":10000,"data":{"middle":"http://host/1.png"}})";
    server.serve("/up", {.body = reply});
    upload(makePicture("photo.png", 1600, 900));

    EXPECT_EQ(nextAnswer().text, reply);
    const auto request = server.takeRequest().value();
    EXPECT_EQ(request.headers.at("x-api"), R"({"sig":"1"})");
    // The middle 900 x 900 is scaled down to this.
    EXPECT_EQ(readPictureSize(kept), (Size{512, 512}));
    // The file that is kept is byte for byte the one that was sent.
    ASSERT_EQ(readText(kept), request.body);
    EXPECT_EQ(decodePicture(kept).value().onlyPixel(), 0xffff0000);
}

TEST_F(PictureCallsTest, AnUploadThatComesToNothingLeavesTheOldPicture) {
    writeText(kept, "old");
    const fs::path photo = makePicture("photo.jpg", 30, 40);

    // Picking nothing gives no answer at all, not a failed one.
    upload(std::nullopt);
    EXPECT_TRUE(mailbox.empty());
    // This file holds the text "old", so it cannot be decoded.
    upload(kept);
    EXPECT_TRUE(nextAnswer().failed);
    // The picture is good, but the server has nothing at "/up" yet.
    upload(photo);
    EXPECT_TRUE(nextAnswer().failed);

    server.serve("/up", {.body = R"({"flag":10001})"});
    upload(photo);
    // The server's refusal is handed to the app as it came, and the picture is still not replaced.
    EXPECT_EQ(nextAnswer().text, R"({"flag":10001})");
    EXPECT_EQ(readText(kept), "old");
}

class OpponentTest : public HostTest {
protected:
    /// An opponent that writes down what it hears. It answers with its position, named as a move, at once or,
    /// after "go infinite", when stopped. While the file "poison" exists it eats it and dies of the next
    /// "go".
    void installOpponent() const {
        // "heard" is appended to and so covers all processes in turn, while "pid" holds the latest
        // one. The "bestmo" before the death has no line end: half a line must not pass for an
        // answer.
        writeScript("opponent", R"(
            echo $$ > pid
            while read -r line; do
                echo "$line" >> heard
                case "$line" in
                    ucci) echo ucciok ;;
                    position*) at=${line#position } ;;
                    go*) if rm poison 2>/dev/null; then printf bestmo; kill -9 $$; fi
                         if [ "$line" = "go infinite" ]; then busy=1; else echo "bestmove $at"; fi ;;
                    stop) [ -n "$busy" ] && echo "bestmove $at"; busy= ;;
                esac
            done)");
    }

    void send(const Lines& lines) {
        for (const std::string& line : lines) call(GUI_ENGINE, line);
    }

    Lines linesUpTo(const std::string& last) {
        // Waits for the closing line, then returns all opponent lines up to it and drops the
        // answers of other calls.
        EXPECT_TRUE(runUntil([&] { return !answers.empty() && answers.back().text == last; }));
        Lines lines;
        for (const Answer& answer : std::exchange(answers, {})) {
            if (answer.call == "Engine2Gui") lines.push_back(answer.text);
        }
        return lines;
    }

    pid_t pid() const { return std::stoi(readText(folder.path() / "pid")); }
    std::string heard() const { return readText(folder.path() / "heard"); }
    bool goes(pid_t process) {
        // Signal 0 sends nothing and just asks whether the process exists. A dead child that has
        // not been waited for still exists, so this also checks that it was reaped.
        return runUntil([&] { return ::kill(process, 0) != 0; });
    }
};

TEST_F(OpponentTest, EveryRequestIsAnsweredOnceAndInOrderAcrossADeath) {
    installOpponent();
    writeText(folder.path() / "poison", "");
    send({"setoption randomness small", "position a0a1", "go infinite", "stop", "position b0b1",
          "go infinite", "stop", "position c0c1", "go nodes 1"});

    // The first "go" kills the program. A second process is started and told the option, the
    // position and the search again, hence two "ucciok" but one answer to each "go".
    EXPECT_EQ(linesUpTo("bestmove c0c1"),
              (Lines{"ucciok", "ucciok", "bestmove a0a1", "bestmove b0b1", "bestmove c0c1"}));
    const std::string firstRequest = "ucci\nsetoption randomness small\nposition a0a1\ngo infinite\n";
    EXPECT_TRUE(heard().starts_with(firstRequest + firstRequest + "stop\n")) << heard();
    EXPECT_EQ(messages, Lines{});
}

TEST_F(OpponentTest, DeathsBetweenAnswersGoUnnoticed) {
    installOpponent();
    for (int round = 0; round < 4; ++round) {
        send({"position a0a1", "go nodes 1"});
        // The program was killed at the end of the round before, so each round hears the greeting
        // of a new one. With no search open, its death is no reason for a message.
        EXPECT_EQ(linesUpTo("bestmove a0a1"), (Lines{"ucciok", "bestmove a0a1"}));
        ::kill(pid(), SIGKILL);
    }
    EXPECT_EQ(messages, Lines{});
}

TEST_F(OpponentTest, ThePlayerIsToldOncePerRequestWhenItCannotRun) {
    // No script has been written yet, so there is nothing to start.
    send({"position a0a1", "go nodes 1"});
    ASSERT_TRUE(runUntil([&] { return !messages.empty(); }));
    EXPECT_THAT(messages[0], testing::StartsWith("电脑对手无法运行"));
    runQueued();
    EXPECT_TRUE(answers.empty()) << "the search fails once the player has read why";
    dismissMessages();
    EXPECT_TRUE(nextAnswer().failed);
    EXPECT_EQ(messages.size(), 1U);
    // This one can be started but ends without a word, which counts as unable to run too.
    writeScript("opponent", "exit 1");
    send({"position b0b1", "go nodes 1"});
    ASSERT_TRUE(runUntil([&] { return messages.size() == 2; }));
    dismissMessages();
    EXPECT_TRUE(nextAnswer().failed);

    installOpponent();
    // A program that works is taken up again with no reset in between, and no third message
    // appears.
    send({"position c0c1", "go nodes 1"});
    EXPECT_EQ(linesUpTo("bestmove c0c1"), (Lines{"ucciok", "bestmove c0c1"}));
    EXPECT_EQ(messages.size(), 2U);
}

TEST_F(OpponentTest, AProgramThatNeverSpeaksCannotRun) {
    std::optional<OpponentLink::Failure> failure;
    IoThread io;
    // The script never writes a line, so the 20 ms allowed for the first one run out.
    OpponentLink link(io, mailbox, writeScript("mute", "sleep 1000"),
                      {.onUnavailable = [&](OpponentLink::Failure why) { failure = why; }},
                      std::chrono::milliseconds(20));
    link.send("go nodes 1");
    ASSERT_TRUE(runUntil([&] { return failure.has_value(); }));
    EXPECT_EQ(failure, OpponentLink::Failure::CannotRun);
}

TEST_F(OpponentTest, AProgramThatFloodsIsHeldBackUntilTheAppCatchesUp) {
    IoThread io;
    int lines = 0;
    const ChildProcess child(io, mailbox, writeScript("flood", "exec yes info"), std::chrono::seconds(30),
                             {.onLine = [&](const std::string&) { ++lines; }, .onGone = [] {}});

    // The app is busy elsewhere, so nothing that arrives runs.
    std::vector<Mailbox::Letter> waiting;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // "yes" would fill this within moments if it were read freely. The letters are taken but not
    // run, and taking them alone must not count as catching up.
    while (waiting.size() < 10'000 && std::chrono::steady_clock::now() < deadline) {
        mailbox.wait(std::chrono::milliseconds(10));
        while (auto letter = mailbox.take()) waiting.push_back(std::move(*letter));
    }
    EXPECT_LT(waiting.size(), 10'000U);

    // Running the letters lets the reading go on; 20,000 lines are more than could have been
    // waiting.
    for (const auto& letter : waiting) letter();
    EXPECT_TRUE(runUntil([&] { return lines > 20'000; }));
}

TEST_F(OpponentTest, AnAnswerOutOfFormIsToldAsNoMove) {
    // It answers each "go" with the line in the file "answer" and then with a proper one.
    writeScript("opponent", R"(
        while read -r line; do
            case "$line" in
                ucci) echo ucciok ;;
                go*) cat answer; echo "bestmove h2e2" ;;
            esac
        done)");
    using namespace std::literals;
    // The flag tells whether the search fails. That holds for lines that begin with "bestmove" but
    // do not go on as one legal move; a line that has the word further in is passed on unchanged,
    // and the proper answer after it counts.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"bestmove zz99", true},
        {"bestmove h2e2 ponder", true},
        {"bestmove \x89PNG\x1a"s, true},
        {"info depth 1 bestmove h9g7", false},
        {"\x89PNG\x1a\0 bestmove h9g7"s, false},
    };
    for (const auto& [said, fails] : cases) {
        SCOPED_TRACE(said);
        writeText(folder.path() / "answer", said + "\n");
        const std::size_t told = messages.size();
        send({"position a", "go nodes 1"});
        ASSERT_TRUE(runUntil([&] {
            // Dismissed inside the wait, because the failed answer is held back until the player
            // has closed the message.
            if (messages.size() > told) dismissMessages();
            return !answers.empty() && (answers.back().failed || answers.back().text == "bestmove h2e2");
        }));
        // A failed search answers with an empty text, and the proper "bestmove" that the program
        // sends next must not turn up.
        const Lines expected = fails ? Lines{"ucciok", ""} : Lines{"ucciok", said, "bestmove h2e2"};
        EXPECT_EQ(linesUpTo(answers.back().text), expected);
        EXPECT_EQ(messages.size(), told + (fails ? 1 : 0));
        if (fails) {
            EXPECT_THAT(messages.back(), testing::StartsWith("电脑对手没有给出合法着法"));
        }
        // The empty line ends the program, so the next case starts a new one and hears "ucciok"
        // again.
        send({""});
    }
}

TEST_F(OpponentTest, ASearchThatNeverEndsIsLateAndTheNextRequestStartsAfresh) {
    // It answers only its first search.
    writeScript("opponent", R"(
        echo $$ >> pids
        while read -r line; do
            case "$line" in
                ucci) echo ucciok ;;
                go*) if [ -e answered ]; then echo "info depth 1"; else touch answered; echo "bestmove h2e2"; fi ;;
            esac
        done)");
    std::vector<OpponentLink::Failure> failures;
    Lines lines;
    IoThread io;
    // The limits are 10 s for the first line, 100 ms for a search, and 100 ms more for the answer
    // after a stop. The file "answered" outlasts its process, so the second program never answers
    // either.
    OpponentLink link(io, mailbox, folder.path() / "opponent",
                      {.onLine = [&](const std::string& line) { lines.push_back(line); },
                       .onUnavailable = [&](OpponentLink::Failure failure) { failures.push_back(failure); }},
                      std::chrono::seconds(10), std::chrono::milliseconds(100),
                      std::chrono::milliseconds(100));
    link.send("go nodes 1");
    ASSERT_TRUE(runUntil([&] { return lines.size() == 2; }));
    for (std::size_t request = 1; request <= 2; ++request) {
        link.send("go nodes 1");
        ASSERT_TRUE(runUntil([&] { return failures.size() == request; }));
    }
    using enum OpponentLink::Failure;
    EXPECT_EQ(failures, (std::vector{Late, Late})) << "not a program that cannot run";
    const Lines pids = split_string(readText(folder.path() / "pids"), '\n');
    // Two processes wrote a line each; the third element is the empty rest after the last line
    // end.
    ASSERT_EQ(pids.size(), 3U);
    EXPECT_NE(pids[0], pids[1]);
    EXPECT_TRUE(goes(std::stoi(pids[0])));
}

TEST_F(OpponentTest, ASlowSearchIsStoppedAndItsAnswerTaken) {
    writeScript("opponent", R"(
        while read -r line; do
            echo "$line" >> heard
            case "$line" in
                ucci) echo ucciok ;;
                stop) echo "bestmove h2e2" ;;
            esac
        done)");
    Lines lines;
    int unavailable = 0;
    IoThread io;
    // The search is stopped after 50 ms, and the answer to that stop has 30 s to arrive, so a slow
    // machine does not make it late.
    OpponentLink link(io, mailbox, folder.path() / "opponent",
                      {.onLine = [&](const std::string& line) { lines.push_back(line); },
                       .onUnavailable = [&](OpponentLink::Failure) { ++unavailable; }},
                      std::chrono::seconds(10), std::chrono::milliseconds(50), std::chrono::seconds(30));
    link.send("go nodes 1");
    ASSERT_TRUE(runUntil([&] { return unavailable > 0 || lines.size() == 2; }));
    EXPECT_EQ(lines, (Lines{"ucciok", "bestmove h2e2"}));
    EXPECT_EQ(unavailable, 0);
    EXPECT_EQ(heard(), "ucci\ngo nodes 1\nstop\n");
}

TEST_F(OpponentTest, ADeadlineThatTheAppClearedAsItPassedIsNoLateness) {
    for (const bool cleared : {true, false}) {
        SCOPED_TRACE(cleared);
        IoThread io;
        Lines ends;
        ChildProcess child(io, mailbox, writeScript("answers", "echo bestmove a0a1; exec sleep 1000"),
                           std::chrono::seconds(30),
                           {.onLine = [](const std::string&) {},
                            .onGone = [&] { ends.emplace_back("gone"); },
                            .onLate = [&] { ends.emplace_back("late"); }});
        // The app is busy: the answer waits, and the deadline passes meanwhile.
        std::vector<Mailbox::Letter> held;
        // Collects letters without running them until there are as many as asked for, as if the
        // app were busy.
        const auto holdUntil = [&](std::size_t count) {
            const auto deadline = std::chrono::steady_clock::now() + test::PEER_PATIENCE;
            while (held.size() < count && std::chrono::steady_clock::now() < deadline) {
                mailbox.wait(std::chrono::milliseconds(10));
                while (auto letter = mailbox.take()) held.push_back(std::move(*letter));
            }
            return held.size() == count;
        };
        ASSERT_TRUE(holdUntil(1));
        // The first letter held is the answer. The second is the end of the program, which would
        // sleep on if the deadline had not ended it.
        child.setDeadline(std::chrono::milliseconds(1));
        ASSERT_TRUE(holdUntil(2));

        // The letter about the end is already waiting, so whether it means "late" must be decided
        // when it runs, not when it was posted.
        if (cleared) child.clearDeadline();  // as the answer, taken now, makes it
        for (const auto& letter : held) letter();
        EXPECT_EQ(ends, Lines{cleared ? "gone" : "late"});
    }
}

TEST_F(OpponentTest, ADeadlineThatWasClearedAsItPassedLeavesTheNextOneAlone) {
    IoThread io;
    bool ended = false;
    ChildProcess child(io, mailbox,
                       writeScript("listener", R"(while read -r line; do echo "$line" >> heard; done)"),
                       std::chrono::seconds(30),
                       {.onLine = [](const std::string&) {},
                        .onGone = [&] { ended = true; },
                        .onLate = [&] { ended = true; }});
    static constexpr std::chrono::milliseconds LIMIT{50};
    // The I/O thread is held while the deadline passes, and again while the app clears it, as an answer in
    // time makes it, and sets the next search's: the wait that ended is then queued behind those two.
    std::promise<void> letGo;
    std::promise<void> passed;
    std::promise<void> letGoAgain;
    std::promise<void> drained;
    io.post([until = letGo.get_future().share()] { until.wait(); });
    child.setDeadline(LIMIT, "stop", std::chrono::seconds(30));
    io.post([&passed, until = letGoAgain.get_future().share()] {
        std::this_thread::sleep_for(2 * LIMIT);  // since the deadline was set, just before
        passed.set_value();
        until.wait();
    });
    letGo.set_value();
    passed.get_future().wait();
    child.clearDeadline();
    child.setDeadline(std::chrono::seconds(60), "stop", std::chrono::seconds(30));
    // The inner job is queued while the outer one runs, so it comes after all that was waiting
    // then, the ended wait included. When drained is set, a wrong "stop" would have been sent.
    io.post([&] { io.post([&] { drained.set_value(); }); });
    letGoAgain.set_value();
    drained.get_future().wait();

    // A "stop" sent before this would stand ahead of the mark in the file, so once the mark is
    // there the whole text can be compared.
    child.writeLine("mark");
    ASSERT_TRUE(runUntil([&] { return readText(folder.path() / "heard").ends_with("mark\n"); }));
    EXPECT_EQ(readText(folder.path() / "heard"), "mark\n") << "no stop in the next search";
    runQueued();
    EXPECT_FALSE(ended);
}

TEST_F(OpponentTest, AFirstLineThatCameAsPatienceRanOutIsHeardAndTheProgramKept) {
    IoThread io;
    Lines lines;
    bool gone = false;
    static constexpr std::chrono::milliseconds PATIENCE{50};
    // The I/O thread is held while the program speaks and its patience runs out: the line and the end of
    // the wait are then taken in one turn, the line first.
    std::promise<void> letGo;
    std::promise<void> letGoAgain;
    io.post([until = letGo.get_future().share()] { until.wait(); });
    ChildProcess child(
        io, mailbox,
        writeScript("greeter", "echo ucciok; touch spoke; while read -r line; do echo \"$line\"; done"),
        PATIENCE,
        {.onLine = [&](const std::string& line) { lines.push_back(line); }, .onGone = [&] { gone = true; }});
    io.post([this, until = letGoAgain.get_future().share()] {
        const auto start = std::chrono::steady_clock::now();  // just after the program was started
        // The script makes "spoke" after its echo, so the line is in the pipe once the file
        // exists. Waiting for 100 ms as well makes sure that the 50 ms of patience are over.
        while (!std::filesystem::exists(folder.path() / "spoke") ||
               std::chrono::steady_clock::now() - start < 2 * PATIENCE) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        until.wait();
    });
    letGo.set_value();
    ASSERT_TRUE(runUntil([&] { return std::filesystem::exists(folder.path() / "spoke"); }));
    letGoAgain.set_value();

    ASSERT_TRUE(runUntil([&] { return !lines.empty(); }));
    // The script echoes what it reads, so this line comes back only if the program was left
    // running.
    child.writeLine("again");
    ASSERT_TRUE(runUntil([&] { return gone || lines.size() == 2; }));
    EXPECT_EQ(lines, (Lines{"ucciok", "again"}));
    EXPECT_FALSE(gone);
}

TEST_F(OpponentTest, ByteOrderMarksAndNulsThatBeginALineAreSkipped) {
    using namespace std::literals;
    const std::string mark = "\xEF\xBB\xBF";
    const std::string nul = "\0"s;
    struct Case {
        std::string said;
        std::size_t firstRead;  ///< bytes that most likely come alone
        Lines expected;
    };
    // Marks and nuls are dropped until the first other character of a line; blanks are kept and do
    // not end that stretch. Part of a mark is ordinary text: EF BB before "ucciok" comes back with
    // it. In the last case the nul and the mark follow "info" and therefore stay.
    const std::vector<Case> cases = {
        {mark + "bestmove h9g7\n", 1, {"bestmove h9g7"}},
        {mark + "\r\nucciok\n", 1, {"", "ucciok"}},
        {mark + mark + "ucciok\n", 1, {"ucciok"}},
        {"\xEF\xBBucciok\n", 1, {"\xEF\xBBucciok"}},
        {"\xEF\n", 1, {"\xEF"}},
        {"ucciok\n" + mark + "bestmove h9g7\n", 1, {"ucciok", "bestmove h9g7"}},
        {"ucciok\r\n" + mark + "bestmove h9g7\r\n", 9, {"ucciok", "bestmove h9g7"}},
        {"ucciok\n" + nul + "bestmove h9g7\n", 1, {"ucciok", "bestmove h9g7"}},
        {"ucciok\n" + nul + mark + nul + nul + mark + mark + " bestmove h9g7\n",
         10,
         {"ucciok", " bestmove h9g7"}},
        {"ucciok\n \t" + mark + "bestmove h9g7\n", 1, {"ucciok", " \tbestmove h9g7"}},
        {"ucciok\n\xEF\xBBx\n\xEF" + nul + "\n", 1, {"ucciok", "\xEF\xBBx", "\xEF" + nul}},
        {"info" + nul + mark + "\n", 1, {"info" + nul + mark}},
    };
    for (const auto& [said, firstRead, expected] : cases) {
        SCOPED_TRACE(testing::PrintToString(said));
        writeText(folder.path() / "said", said);
        IoThread io;
        Lines lines;
        bool gone = false;
        // Writes the first bytes, pauses, then writes the rest, so that a mark is split between
        // two reads. In "ucciok\r\n" plus a mark, 9 bytes are the whole line and one byte of the
        // mark. tail counts from 1, hence the + 1.
        ChildProcess child(
            io, mailbox,
            writeScript("speaker", fmt::format("head -c {0} said; sleep 0.05; tail -c +{1} said", firstRead,
                                               firstRead + 1)),
            std::chrono::seconds(30),
            {.onLine = [&](const std::string& line) { lines.push_back(line); },
             .onGone = [&] { gone = true; }});
        // The end is reported after the last line, so the list is complete here.
        ASSERT_TRUE(runUntil([&] { return gone; }));
        EXPECT_EQ(lines, expected);
    }
}

TEST_F(OpponentTest, OnlyTheFirstLinesOfItsStandardErrorAreLogged) {
    IoThread io;
    Lines lines;
    // The program's standard error is not expected in the log at the usual level, which is put
    // back below for the tests that follow.
    log::setLevel(log::Level::Debug);
    testing::internal::CaptureStderr();
    {
        // 300 lines of 2,000 bytes while it works, and then its answer.
        const ChildProcess child(
            io, mailbox, writeScript("chatty", R"(
                line=$(printf '%2000s' | tr ' ' e)
                i=0
                while [ $i -lt 300 ]; do echo "debug $i $line"; i=$((i + 1)); done >&2
                echo bestmove h9g7)"),
            std::chrono::seconds(30),
            {.onLine = [&](const std::string& line) { lines.push_back(line); }, .onGone = [] {}});
        EXPECT_TRUE(runUntil([&] { return !lines.empty(); }));
    }
    const std::string log = testing::internal::GetCapturedStderr();
    log::setLevel(log::Level::Info);

    EXPECT_EQ(lines, Lines{"bestmove h9g7"});
    // The first 100 lines alone would come to 200,000 bytes at full length, so this bound also
    // shows that long lines are shortened.
    EXPECT_LT(log.size(), 150'000U) << "of 600 KB";
    EXPECT_THAT(log, testing::HasSubstr("chatty on standard error: debug 0 eee"));
    EXPECT_THAT(log, testing::HasSubstr("chatty on standard error: debug 99 eee"));
    EXPECT_THAT(log, testing::HasSubstr("chatty on standard error: more lines than are logged"));
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("debug 100 ")));
}

TEST_F(OpponentTest, AProgramThatFloodsItsStandardErrorWaitsOnItsOwnWrites) {
    // Past what is logged, 64 MB in lines or in one line, and then a line on its output.
    for (const std::string flood : {"yes debug | head -c 64000000", "head -c 64000000 /dev/zero"}) {
        SCOPED_TRACE(flood);
        IoThread io;
        Lines lines;
        // "flooded" is written once the whole flood has been taken, so its absence shows that the
        // program is stuck in its own writes. The second flood has no line end, so a limit that
        // counted lines would not hold it.
        const ChildProcess child(
            io, mailbox, writeScript("flood", "echo ucciok; " + flood + " >&2; echo flooded"),
            std::chrono::seconds(30),
            {.onLine = [&](const std::string& line) { lines.push_back(line); }, .onGone = [] {}});
        ASSERT_TRUE(runUntil([&] { return !lines.empty(); }));
        // Read as it is written, that takes a fraction of this.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (lines.size() == 1 && std::chrono::steady_clock::now() < deadline) {
            // The letters are run here, so the app keeps up and cannot be the reason for the
            // delay.
            if (mailbox.wait(std::chrono::milliseconds(10))) (*mailbox.take())();
        }
        EXPECT_EQ(lines, Lines{"ucciok"});
    }
}

TEST_F(OpponentTest, TheEmptyLineAndOurExitEndEvenAStubbornProgram) {
    // After exec, sleep neither reads its input nor notices that it was closed, so asking it to
    // quit does nothing and it has to be killed. The pid is written before the greeting, so the
    // file is there once "ucciok" has been heard.
    writeScript("opponent", "echo $$ > pid; echo ucciok; exec sleep 1000");
    send({"go nodes 1"});
    linesUpTo("ucciok");
    send({""});
    EXPECT_TRUE(goes(pid()));

    send({"go nodes 1"});
    linesUpTo("ucciok");
    // The program must be gone by the time this returns, which is why the check below does not
    // wait. The host reference is not valid from here on.
    services.reset();
    EXPECT_NE(::kill(pid(), 0), 0);
    EXPECT_EQ(messages, Lines{});
}

}  // namespace
}  // namespace xq::platform
