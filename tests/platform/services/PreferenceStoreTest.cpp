#include "platform/log/Log.h"
#include "platform/services/PreferenceStore.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace Engine;
using TestSupport::ReadFile;
using TestSupport::TempDir;

TEST(PreferenceStore, ValuesSurviveAReopen)
{
    TempDir dir;
    const auto file = dir.Path() / "prefs.json";
    {
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("Level"));
        EXPECT_EQ(store.GetInt("Level", 1), 1);
        store.SetInt("Level", 4);
        // The literal 2147483648 does not fit in an int, so the smallest value is written as a
        // subtraction that stays in range.
        store.SetInt("Currency", -2147483647 - 1);
    }
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetInt("Level"), 4);
    EXPECT_EQ(reopened.GetInt("Currency"), INT32_MIN);
    reopened.DeleteKey("Level");
    // The store that deleted the key is still open here, so the deletion must already be in the
    // file and cannot wait for the destructor.
    EXPECT_FALSE(PreferenceStore(file).HasKey("Level"));
}

TEST(PreferenceStore, ADamagedFileGivesDefaultsAndIsKeptAside)
{
    const char* damaged[] = {"{\"Level\": 3", "[1, 2]", "{\"Level\": \"three\"}", "{\"Level\": 99999999999}", "\x01\x02garbage"};
    for (const char* text : damaged) {
        TempDir dir;
        const auto file = dir.Write("prefs.json", text);
        LogCapture log;
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("Level")) << text;
        EXPECT_TRUE(log.Contains("is damaged")) << text;
        ASSERT_FALSE(store.GetDamagedCopy().empty());
        EXPECT_EQ(ReadFile(store.GetDamagedCopy()), text) << "the damaged file is kept as it was";
        // New values go to a fresh file; the damaged copy stays untouched.
        store.SetInt("Level", 2);
        EXPECT_EQ(PreferenceStore(file).GetInt("Level"), 2);
        EXPECT_EQ(ReadFile(store.GetDamagedCopy()), text);
    }
}

// The keys the game stores in the tests below.
static const std::vector<std::string> c_GameKeys = {"Level", "Currency", "Vibration"};

// A later version's file: the keys we know are read, every other key goes back into the file
// unchanged at the next write (values of any kind), and the file says so once when it is read.
TEST(PreferenceStore, KeysOfALaterVersionAreKeptAsTheyAreAndWarnedAboutOnce)
{
    TempDir dir;
    const nlohmann::json later = nlohmann::json::parse(R"({"Level": 8, "Currency": 350, "Extra": {"Pets": ["cat", 2.5, null], "On": true},
        "Gems": 12, "Since": 1700000000000, "Ratio": 0.1, "Name": "smith", "Nothing": null})");
    const auto file = dir.Write("prefs.json", later.dump());
    LogCapture log;
    PreferenceStore store(file, c_GameKeys);
    EXPECT_EQ(store.GetInt("Level"), 8);
    EXPECT_EQ(store.GetInt("Currency"), 350);
    EXPECT_TRUE(store.GetDamagedCopy().empty());
    EXPECT_EQ(log.Count("does not use"), 1u);
    for (const char* key : {"Extra", "Gems", "Since", "Ratio", "Name", "Nothing"}) EXPECT_TRUE(log.Contains(key)) << key;

    {
        // An abandoned batch that touched one of them puts it back too.
        PreferenceStore::Batch batch(store);
        store.DeleteKey("Extra");
        store.SetInt("Name", 3);
    }
    store.SetInt("Level", 9);
    store.SetInt("Currency", 400);
    nlohmann::json expected = later;
    expected["Level"] = 9;
    expected["Currency"] = 400;
    EXPECT_EQ(nlohmann::json::parse(ReadFile(file)), expected);
    EXPECT_EQ(log.Count("does not use"), 1u) << "warned once, not at every write";

    // Round trip: read back by this version, the file keeps them through another write.
    PreferenceStore reopened(file, c_GameKeys);
    reopened.SetInt("Vibration", 0);
    expected["Vibration"] = 0;
    EXPECT_EQ(nlohmann::json::parse(ReadFile(file)), expected);
}

TEST(PreferenceStore, ADamagedKnownKeySetsTheFileAsideEvenBesideUnknownKeys)
{
    const char* damaged[] = {R"({"Level": "three", "Extra": {}})", R"({"Currency": 1e10, "Extra": 1})", R"({"Vibration": [1], "Gems": 5})"};
    for (const char* text : damaged) {
        TempDir dir;
        const auto file = dir.Write("prefs.json", text);
        LogCapture log;
        PreferenceStore store(file, c_GameKeys);
        EXPECT_TRUE(log.Contains("is damaged")) << text;
        ASSERT_FALSE(store.GetDamagedCopy().empty()) << text;
        EXPECT_EQ(ReadFile(store.GetDamagedCopy()), text);
    }
}

// What a test can do to the file another user would not be let read: as root, it is the child
// that gives up its rights (root reads everything).
static void AsAnotherUser(const std::function<int()>& _Run, const std::filesystem::path& _Folder)
{
    std::filesystem::permissions(_Folder, std::filesystem::perms::all);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        _exit(_Run());
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unreadable store misbehaved (see the child's exit codes)";
}

// A file that exists but cannot be read holds the player's progress all the same: it is not set
// aside as damaged, and nothing writes over it; the run plays on with the defaults in memory.
TEST(PreferenceStore, AFileThatCannotBeReadIsLeftAsItIs)
{
    const std::string progress = R"({"Level": 8, "Currency": 350})";
    auto playOn = [](const std::filesystem::path& _File) {
        LogCapture log;
        PreferenceStore store(_File, c_GameKeys);
        if (!log.Contains("cannot be read")) return 1;
        if (store.HasKey("Level") || !store.GetDamagedCopy().empty()) return 2;
        store.SetInt("Level", 2);
        store.SetInt("Currency", 50);
        if (store.GetInt("Level") != 2 || store.GetInt("Currency") != 50) return 3; // played on in memory
        if (log.Count("not saved") != 1) return 4; // said once
        return 0;
    };
    {
        TempDir dir;
        const auto file = dir.Write("prefs.json", progress);
        std::filesystem::permissions(file, std::filesystem::perms::none);
        AsAnotherUser([&] { return playOn(file); }, dir.Path());
        std::filesystem::permissions(file, std::filesystem::perms::owner_read);
        EXPECT_EQ(ReadFile(file), progress);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "no copy set aside, no temporary left";
    }
    {
        TempDir dir;
        const auto file = dir.Path() / "prefs.json";
        dir.Write("prefs.json/keep.txt", progress); // a folder in the file's place
        EXPECT_EQ(playOn(file), 0);
        EXPECT_EQ(ReadFile(file / "keep.txt"), progress);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
}

TEST(PreferenceStore, ASecondDamagedFileDoesNotReplaceTheFirstCopy)
{
    TempDir dir;
    const auto file = dir.Write("prefs.json", "first damage");
    // This store sets the damaged file aside and then writes a fresh one, which the next line
    // damages again.
    PreferenceStore(file).SetInt("x", 1);
    dir.Write("prefs.json", "second damage");
    PreferenceStore second(file);
    EXPECT_EQ(ReadFile(dir.Path() / "prefs.json.damaged"), "first damage");
    // The first copy already holds the plain .damaged name, so the second has to be found through
    // GetDamagedCopy.
    EXPECT_EQ(ReadFile(second.GetDamagedCopy()), "second damage");
}

// A child process rewrites the store as fast as it can (a counter that only goes up, beside two
// hundred other values that make each file long enough to be caught half-written); the parent
// kills it at many different moments. Every time, the file must read back as one complete write.
TEST(PreferenceStore, SurvivesAKillDuringAWrite)
{
    TempDir dir;
    const auto file = dir.Path() / "prefs.json";
    {
        PreferenceStore store(file);
        for (int key = 0; key < 200; ++key) store.SetInt("Key" + std::to_string(key), key * 7);
        store.SetInt("Counter", 0);
    }
    int32_t lastSeen = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PreferenceStore store(file);
            for (int32_t value = store.GetInt("Counter") + 1;; ++value) store.SetInt("Counter", value);
        }
        usleep(static_cast<useconds_t>(2000 + attempt * 1500));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        LogCapture log;
        PreferenceStore store(file);
        ASSERT_FALSE(log.Contains("damaged")) << "attempt " << attempt;
        for (int key = 0; key < 200; ++key) ASSERT_EQ(store.GetInt("Key" + std::to_string(key), -1), key * 7);
        const int32_t counter = store.GetInt("Counter", -1);
        EXPECT_GE(counter, lastSeen);
        lastSeen = counter;
    }
    EXPECT_GT(lastSeen, 0) << "the child never got a write through";
}

TEST(PreferenceStore, ABatchWritesOnceWhenCommittedAndNothingWhenAbandoned)
{
    TempDir dir;
    const auto file = dir.Path() / "prefs.json";
    PreferenceStore store(file);
    store.SetInt("Level", 3);
    int writes = 0;
    // Counting one step of the sequence gives one count per file write. The hook is set after the
    // first SetInt, so that write is not included.
    store.SetWriteHook([&](PreferenceStore::WriteStep _Step) { writes += _Step == PreferenceStore::WriteStep::OPEN_TEMPORARY; });
    {
        PreferenceStore::Batch outer(store);
        store.SetInt("Currency", 150);
        {
            PreferenceStore::Batch inner(store);
            store.SetInt("Level", 4);
            // Committing the inner batch only passes its change on to the outer one; nothing
            // reaches the file yet.
            inner.Commit();
        }
        EXPECT_EQ(store.GetInt("Level"), 4) << "reads see the batch's values at once";
        EXPECT_EQ(PreferenceStore(file).GetInt("Level"), 3) << "the file waits for the outermost commit";
        EXPECT_EQ(writes, 0);
        outer.Commit();
    }
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(PreferenceStore(file).GetInt("Level"), 4);
    EXPECT_EQ(PreferenceStore(file).GetInt("Currency"), 150);

    // An exception on the way out of a batch leaves the values as they were, in memory and on disk.
    try {
        // The exception destroys this batch without a Commit, which undoes both the changed value
        // and the deleted key.
        PreferenceStore::Batch batch(store);
        store.SetInt("Currency", 200);
        store.DeleteKey("Level");
        throw std::runtime_error("the win went wrong");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(store.GetInt("Currency"), 150);
    EXPECT_EQ(store.GetInt("Level"), 4);
    // Still 1, so putting the old values back does not touch the file either.
    EXPECT_EQ(writes, 1);
    store.SetInt("Vibration", 0);
    EXPECT_EQ(writes, 2) << "outside a batch every change is written at once again";
}

// The browser keeps a copy of the file in its storage from this hook: it must see what reached
// the file, once a write has, and nothing of a write that failed or a batch still open.
TEST(PreferenceStore, TheSavedHookSeesTheFileAsWrittenAndOnlyThen)
{
    TempDir dir;
    const auto file = dir.Path() / "prefs.json";
    PreferenceStore store(file);
    std::vector<std::string> saved;
    store.SetSavedHook([&](const std::string& _Text) { saved.push_back(_Text); });

    store.SetInt("Level", 3);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(saved.back()), nlohmann::json::parse(R"({"Level": 3})"));

    {
        PreferenceStore::Batch batch(store);
        store.SetInt("Level", 4);
        store.SetInt("Currency", 50);
        EXPECT_EQ(saved.size(), 1u) << "a batch still open reached the hook";
        batch.Commit();
    }
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(saved.back()), nlohmann::json::parse(R"({"Level": 4, "Currency": 50})"));

    store.SetWriteHook([](PreferenceStore::WriteStep _Step) {
        if (_Step == PreferenceStore::WriteStep::RENAME) throw std::runtime_error("killed");
    });
    EXPECT_THROW(store.SetInt("Level", 5), std::runtime_error);
    EXPECT_EQ(saved.size(), 2u) << "a write that never reached the file reached the hook";
}
