/*
 * Checks the text format of dictionaries, the store that keeps them in files, and the data folder
 * that guards them. The format tests turn a dictionary into bytes and back and then damage the
 * bytes. The store tests work on real files: `save` hands the contents to a background writer and
 * `flush` waits for it, so tests that look at the disk flush, end the store or load through it
 * first. Most read back through a fresh store, since the one that saved still has the values in
 * memory.
 */
#include "platform/store/store.h"

#include <csignal>
#include <limits>
#include <thread>

#include <gmock/gmock.h>
#include <sys/wait.h>

#include "base/log.h"
#include "platform/services_fixture.h"

namespace xq::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Values that a careless format would lose: text with a zero byte, line breaks and something like
// a closing line, a sum that needs 17 digits (0.30000000000000004), and a 1.0 that must not come
// back as the integer 1. The `s` suffix keeps the text from ending at the zero byte.
const Dictionary AWKWARD{{"", ""s},
                         {"end 1:\n", "\0\xff\nend 帥"s},
                         {"least", std::numeric_limits<int>::min()},
                         {"sum", 0.1 + 0.2},
                         {"whole", 1.0}};

TEST(StoreFormat, KeepsEveryValueAndItsKind) {
    EXPECT_EQ(parseDictionary(formatDictionary(AWKWARD)), AWKWARD);
    EXPECT_EQ(parseDictionary(formatDictionary({})), Dictionary{});
}

TEST(StoreFormat, NoticesAnyCutOrChangedByte) {
    const std::string bytes = formatDictionary(AWKWARD);
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        // Flips the lowest bit, the smallest change a byte can have. The final line break becomes
        // a vertical tab, which is not among the blanks accepted at the end.
        changed[at] ^= 1;
        EXPECT_FALSE(parseDictionary(changed)) << at;
        // Any cut but that of the last line break alone.
        if (at + 1 < bytes.size()) {
            EXPECT_FALSE(parseDictionary(bytes.substr(0, at))) << at;
        }
    }
    EXPECT_FALSE(parseDictionary(bytes + "x"));
    EXPECT_FALSE(parseDictionary(bytes + "\nend"));
    // The length is 2^64 - 1. Added to a position in 64 bits it wraps around to one less than that
    // position, so a plain check of position plus length would let it through.
    EXPECT_FALSE(parseDictionary("xiangqi-store 1\ns 18446744073709551615:a 1:b\n"));
}

TEST(StoreFormat, TakesTheLastLineWithAnyLineBreakOrBlanksAfterIt) {
    std::string bytes = formatDictionary(AWKWARD);
    // Drops the final line break, so that each ending in the list takes its place.
    bytes.pop_back();
    for (const char* end : {"", "\n", "\r\n", "\n\n", " \t\r\n\n", "\r"}) {
        EXPECT_EQ(parseDictionary(bytes + end), AWKWARD) << testing::PrintToString(std::string(end));
    }
}

// Puts a carriage return before every line break, even where one stands already: "\r\n" becomes
// "\r\r\n". Taking away one before each break therefore restores the text exactly.
std::string withCrlf(std::string_view bytes) {
    std::string converted;
    for (const char byte : bytes) converted += byte == '\n' ? "\r\n" : std::string(1, byte);
    return converted;
}

TEST(StoreFormat, TakesAFileAnEditorSavedWithAByteOrderMarkOrCrlfBreaks) {
    // Values hold breaks and carriage returns of their own, which the editor turned too.
    Dictionary awkward = AWKWARD;
    // Mixes lone and repeated carriage returns with breaks. Stripping all of them, or turning only
    // whole pairs back carelessly, would change this value.
    awkward.emplace("breaks", "\r\n\r\r\n\n\r"s);
    const std::string bytes = formatDictionary(awkward);
    const std::string bom = "\xef\xbb\xbf";
    for (const std::string& edited :
         {bom + bytes, withCrlf(bytes), bom + withCrlf(bytes), withCrlf(bytes.substr(0, bytes.size() - 1))}) {
        EXPECT_EQ(parseDictionary(edited), awkward) << testing::PrintToString(edited);
        std::string changed = edited;
        // Accepting an editor's changes must not weaken the check: one changed bit in the middle
        // is still noticed.
        changed[edited.size() / 2] ^= 1;
        EXPECT_FALSE(parseDictionary(changed)) << testing::PrintToString(changed);
    }
    // Only one mark, and only in front.
    EXPECT_FALSE(parseDictionary(bom + bom + bytes));
    // Sixteen is the length of "xiangqi-store 1" with its break, so the mark stands at the start
    // of a later line and not of the file.
    EXPECT_FALSE(parseDictionary(bytes.substr(0, 16) + bom + bytes.substr(16)));
}

class StoreTest : public testing::Test {
protected:
    // Reads the file through a new store, which knows nothing that was only set in `store`.
    Store loaded() const {
        Store fresh(folder.path());
        fresh.load("game");
        return fresh;
    }

    test::TempFolder folder;
    Store store{folder.path()};
    const fs::path file = folder.path() / "game.store";
};

TEST_F(StoreTest, OnlyWhatWasSavedSurvivesAndOnlyTheUserCanReadIt) {
    // A draft left over from an earlier run must not stand in the way of the next save.
    writeText(file.string() + ".tmp", "left by a crash");
    store.set("game", "level", 3);
    ASSERT_TRUE(store.save("game"));
    ASSERT_TRUE(store.flush());
    // Set but never saved, so the file keeps 3.
    store.set("game", "level", 4);

    EXPECT_EQ(loaded().get<int>("game", "level"), 3);
    // The kind has to match: an integer is not handed out as a double.
    EXPECT_EQ(loaded().get<double>("game", "level"), std::nullopt);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // A name that would lead out of the folder is refused.
    EXPECT_FALSE(store.save("../game"));
}

TEST_F(StoreTest, EachDamagedFileIsSetAside) {
    EXPECT_EQ(store.load("game"), Loaded::Nothing);
    for (const char* damage : {"first", "second"}) {
        // The damaged file is moved out of the way under the next free number, so the save that
        // follows does not overwrite it and the second damage does not replace the first.
        writeText(file, damage);
        EXPECT_EQ(store.load("game"), Loaded::Damaged);
        EXPECT_TRUE(store.save("game"));
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(store.load("game"), Loaded::Whole);
    }
    EXPECT_EQ(readText(file.string() + ".damaged-1"), "first");
    EXPECT_EQ(readText(file.string() + ".damaged-2"), "second");
}

TEST_F(StoreTest, AFileAnEditorSavedIsReadAndKept) {
    store.set("game", "level", 3);
    ASSERT_TRUE(store.save("game"));
    ASSERT_TRUE(store.flush());
    writeText(file, "\xef\xbb\xbf" + withCrlf(readText(file)));

    EXPECT_EQ(store.load("game"), Loaded::Whole);
    EXPECT_EQ(loaded().get<int>("game", "level"), 3);
    EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));
}

TEST_F(StoreTest, AnEmptyFileIsTakenForNone) {
    store.set("game", "level", 3);
    for (const char* empty : {"", "\n", " \r\n", "\xef\xbb\xbf", "\xef\xbb\xbf\r\n"}) {
        writeText(file, empty);
        EXPECT_EQ(store.load("game"), Loaded::Nothing) << testing::PrintToString(std::string(empty));
        // Loading nothing leaves what the store already holds in memory.
        EXPECT_EQ(store.get<int>("game", "level"), 3);
    }
    EXPECT_FALSE(fs::exists(file.string() + ".damaged-1"));

    // A file too large to be read is no empty one.
    fs::resize_file(file, (16 << 20) + 1);
    // One byte more than 16 MiB. Taking it for empty would let the next save replace it, so it has
    // to count as damaged.
    EXPECT_EQ(store.load("game"), Loaded::Damaged);
}

TEST_F(StoreTest, AFailedSaveLeavesTheOldContentsAndIsToldUntilASaveWorks) {
    store.set("game", "level", 3);
    ASSERT_TRUE(store.save("game"));
    ASSERT_TRUE(store.flush());
    const fs::path draft = file.string() + ".tmp";
    // Saves go through this draft, and a directory of that name keeps it from being written. The
    // real file is touched only once the draft is complete, so it still holds 3.
    fs::create_directory(draft);
    store.set("game", "level", 4);

    store.save("game");
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(loaded().get<int>("game", "level"), 3);
    // `save` does not wait for its own write but tells how the last finished one went. This one is
    // false because of the save before it, and its own write fails in turn, as the flush shows.
    EXPECT_FALSE(store.save("game"));
    EXPECT_FALSE(store.flush());

    fs::remove(draft);
    // The way is free again, but the answer still concerns the earlier failure. The write it
    // starts succeeds, which the flush reports, and the next `save` is then true.
    EXPECT_FALSE(store.save("game")) << "the last write that has ended failed";
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(store.save("game"));
    EXPECT_EQ(loaded().get<int>("game", "level"), 4);
}

TEST_F(StoreTest, TheLatestOfManySavesWinsAndAnEndingStoreWritesItFirst) {
    {
        // The inner scope ends the store without a flush, so its destructor has to finish the
        // waiting writes of both dictionaries. Contents overtaken by a later save need not be
        // written.
        Store quick(folder.path());
        for (int turn = 0; turn <= 500; ++turn) {
            quick.set("game", "turn", turn);
            quick.set("other", "turn", -turn);
            EXPECT_TRUE(quick.save("game") && quick.save("other"));
        }
    }
    EXPECT_EQ(loaded().get<int>("game", "turn"), 500);
    Store other(folder.path());
    other.load("other");
    EXPECT_EQ(other.get<int>("other", "turn"), -500);

    store.set("game", "turn", 501);
    store.save("game");
    // Called on the store that saved. A load that did not wait could bring back 500 over the 501
    // just set.
    EXPECT_EQ(store.load("game"), Loaded::Whole) << "a load waits for the saves";
    EXPECT_EQ(store.get<int>("game", "turn"), 501);
}

TEST_F(StoreTest, AnEndingStoreLogsALastSaveThatFailed) {
    const auto endAfterSaving = [this](int level) {
        testing::internal::CaptureStderr();
        {
            // The store has to end while the output is still being captured, as the message comes
            // from its destructor.
            Store ending(folder.path());
            ending.set("game", "level", level);
            ending.save("game");
        }
        return testing::internal::GetCapturedStderr();
    };
    EXPECT_THAT(endAfterSaving(3), testing::Not(testing::HasSubstr("did not reach the disk")));

    // Blocks the draft, so the second save fails. Nobody calls `flush`, which leaves the log as
    // the one place that tells of it.
    fs::create_directory(file.string() + ".tmp");
    EXPECT_THAT(endAfterSaving(4),
                testing::HasSubstr("the last save in " + folder.path().string() + " did not reach the disk"));
    EXPECT_EQ(loaded().get<int>("game", "level"), 3);
}

TEST_F(StoreTest, FilesReachTheDiskInTheOrderInWhichTheyWereSaved) {
    // Small ones, named against the order of their paths, wait while a large one is written.
    std::vector<std::string> names;
    // Saved from z to a, so a writer that took its waiting files in order of name would put a
    // first and be found out.
    for (char letter = 'z'; letter >= 'a'; --letter) names.push_back(std::string(1, letter) + "_dictionary");
    log::setLevel(log::Level::Debug);
    testing::internal::CaptureStderr();
    {
        Store saving(folder.path());
        // 32 MiB keep the writer busy while the small files queue up behind it.
        saving.set("large", "moves", std::string(32 << 20, 'm'));
        saving.save("large");
        for (const std::string& name : names) {
            saving.set(name, "moves", name);
            saving.save(name);
        }
    }
    const std::string log = testing::internal::GetCapturedStderr();
    log::setLevel(log::Level::Info);

    std::size_t at = 0;
    for (const std::string& name : names) {
        // The debug log has a line for each file that is written. Their positions in it must rise
        // in the order of the saves.
        const std::size_t written = log.find("store: " + name + ".store is on the disk");
        ASSERT_NE(written, std::string::npos) << name;
        EXPECT_GE(written, at) << name << " came before a file saved earlier";
        at = written;
    }
}

TEST_F(StoreTest, AWriterKilledAtAnyMomentLeavesWholeContents) {
    // The text is one letter repeated, and the letter follows from the turn: turn 27 gives 'b'. A
    // file mixed from two saves would not match its own turn.
    const auto contents = [](int turn) { return std::string(200'000, static_cast<char>('a' + turn % 26)); };
    const auto save = [&](Store& writer, int turn) {
        writer.set("game", "turn", turn);
        writer.set("game", "moves", contents(turn));
        writer.save("game");
    };
    // Each store that saves has a thread, and a child of a process with threads has only the one that forked.
    {
        // Also makes sure that a whole file exists in the first rounds, where the child may be
        // killed before it has written anything.
        Store first(folder.path());
        save(first, 0);
    }
    for (int round = 0; round < 40; ++round) {
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            Store child(folder.path());
            // The child never leaves this loop, so it cannot go on into the test framework's code.
            // It ends only by the kill.
            for (int turn = 1;; ++turn) save(child, turn);
        }
        // Moves the kill by 311 microseconds per round, from 0 to about 12 ms, to hit different
        // moments of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(round * 311));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);

        const Store found = loaded();
        const auto turn = found.get<int>("game", "turn");
        ASSERT_TRUE(turn) << "round " << round;
        // Compared inside the assertion, so a failure does not print two texts of 200,000
        // characters.
        ASSERT_TRUE(found.get<std::string>("game", "moves") == contents(*turn));
    }
}

TEST(DataFolder, ServesOneCopyAtATimeAndKeepsItsDeviceId) {
    const test::TempFolder home;
    const fs::path path = home.path() / "new/folder";
    std::string id;
    {
        const DataFolder first(path);
        id = first.deviceId();
        // The braces are needed: `DataFolder(path);` would declare a variable called `path`. While
        // `first` lives, a second copy on the same folder is turned away with an exception.
        EXPECT_THROW(DataFolder{path}, std::runtime_error);
        EXPECT_NE(DataFolder(home.path() / "other").deviceId(), id);
    }
    // `first` has ended and let go of the folder, and the id is read back from it.
    EXPECT_EQ(DataFolder(path).deviceId(), id);

    // Two characters are no valid id. A new one of 32 is made, and the old file is set aside
    // rather than overwritten.
    writeText(path / "device_id", "12");
    EXPECT_EQ(DataFolder(path).deviceId().size(), 32U);
    EXPECT_EQ(readText(path / "device_id.damaged-1"), "12");
}

TEST(DataFolder, SaysWhyItCannotBeUsedAndDoesWithoutItsPictures) {
    const test::TempFolder home;
    // A directory where the lock file belongs, so the lock cannot be opened.
    fs::create_directories(home.path() / "locked/lock");
    writeText(home.path() / "file", "");
    const struct {
        fs::path folder;
        std::errc fault;
        fs::path faulty;
    } unusable[] = {
        {home.path() / "locked", std::errc::is_a_directory, home.path() / "locked/lock"},
        {home.path() / "file", std::errc::not_a_directory, home.path() / "file"},
        {home.path() / "file/data", std::errc::not_a_directory, home.path() / "file/data"},
    };
    for (const auto& [path, fault, faulty] : unusable) {
        // Unlike a folder already in use, one that cannot be used does not throw. The object
        // exists, names the fault and the path it concerns, and has no device id.
        const DataFolder folder(path);
        EXPECT_THAT(folder.problem(), testing::Optional(testing::StartsWith("cannot use the data folder")));
        EXPECT_EQ(folder.fault(), fault) << path;
        EXPECT_EQ(folder.faultyPath(), faulty);
        EXPECT_EQ(folder.deviceId(), "");
    }

    fs::create_directories(home.path() / "plain");
    // A plain file where the pictures' folder belongs. That costs only the pictures: there is no
    // problem to report and the device id works.
    writeText(home.path() / "plain/pictures", "");
    const DataFolder plain(home.path() / "plain");
    EXPECT_EQ(plain.problem(), std::nullopt);
    EXPECT_FALSE(plain.fault());
    EXPECT_EQ(plain.deviceId().size(), 32U);
}

}  // namespace
}  // namespace xq::platform
