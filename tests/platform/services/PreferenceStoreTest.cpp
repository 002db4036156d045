/*
 * Checks that integer preferences kept in one file come through a reopen, a damaged file, a killed
 * process and an abandoned batch. Each test works in its own temporary directory and judges what
 * is on disk by opening another store on the same path, often while the first is still alive. That
 * works because the store writes at every change unless a batch is open; no test asks for a save.
 */
#include "platform/services/Log.h"
#include "platform/services/PreferenceStore.h"
#include "tests/support/RuntimeFixture.h"

#include <gtest/gtest.h>

#include <csignal>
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
    // In turn: an object cut short, an array in place of an object, a string where a number
    // belongs, a number above the 32-bit limit of 2147483647, and bytes that are not JSON.
    const char* damaged[] = {"{\"Level\": 3", "[1, 2]", "{\"Level\": \"three\"}", "{\"Level\": 99999999999}", "\x01\x02garbage"};
    for (const char* text : damaged) {
        TempDir dir;
        const auto file = dir.Write("prefs.json", text);
        // The capture has to start before the store is built, because the constructor is what
        // reads the file and reports the damage.
        LogCapture log;
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("Level")) << text;
        EXPECT_TRUE(log.Contains("is unreadable")) << text;
        ASSERT_FALSE(store.GetDamagedCopy().empty());
        EXPECT_EQ(ReadFile(store.GetDamagedCopy()), text) << "the damaged file is kept as it was";
        // New values go to a fresh file; the damaged copy stays untouched.
        store.SetInt("Level", 2);
        EXPECT_EQ(PreferenceStore(file).GetInt("Level"), 2);
        EXPECT_EQ(ReadFile(store.GetDamagedCopy()), text);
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
        // Each value follows from its key, so a missing or mixed-up entry shows on reading back.
        // The values run from 0 to 1393 and can never equal the -1 used as the default there.
        for (int key = 0; key < 200; ++key) store.SetInt("Key" + std::to_string(key), key * 7);
        store.SetInt("Counter", 0);
    }
    int32_t lastSeen = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PreferenceStore store(file);
            // The loop has no exit: the child ends only by the signal and so never returns into
            // the test framework. It carries on from the stored counter, which keeps the count
            // rising across attempts.
            for (int32_t value = store.GetInt("Counter") + 1;; ++value) store.SetInt("Counter", value);
        }
        // The wait grows from 2000 to 30500 microseconds, so the kills fall at different points of
        // a write.
        usleep(static_cast<useconds_t>(2000 + attempt * 1500));
        kill(child, SIGKILL);
        int status = 0;
        // The signal takes effect asynchronously; waiting makes sure the child is gone before the
        // file is read, and reaps it.
        waitpid(child, &status, 0);

        LogCapture log;
        PreferenceStore store(file);
        ASSERT_FALSE(log.Contains("unreadable")) << "attempt " << attempt;
        for (int key = 0; key < 200; ++key) ASSERT_EQ(store.GetInt("Key" + std::to_string(key), -1), key * 7);
        const int32_t counter = store.GetInt("Counter", -1);
        // A smaller counter than last time would mean that an older file had come back.
        EXPECT_GE(counter, lastSeen);
        lastSeen = counter;
    }
    // If each child died before its first write, the counter would stay 0 and the checks above
    // would pass without testing anything.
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
