/*
 * Drives the key-value store against real SQLite files in a temporary folder. Many tests save
 * through one store object, let its scope end and open another on the same path, so that values
 * are read from disk and not from memory. The helpers change files from outside the store to bring
 * about failed saves, foreign layouts and damage. Where opening itself should report something,
 * the log capture has to exist before the store does. The main store is shared by the process, so
 * the test that uses it puts it back in memory at the end.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.hpp"
#include "support/TempDir.hpp"
#include "engine/storage/KeyValueStore.hpp"

using namespace engine;
namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {


// Replaces the old content; binary mode keeps the bytes exact, which the later byte comparisons
// rely on.
void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs SQL on the store file through a second connection, the way another
// program (or a damaged disk) would change it behind the store's back.
void RawExec(const fs::path& file, const char* sql)
{
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper and not from the calling test, which carries on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message belongs to SQLite's allocator and is freed after it has been printed. Freeing
    // null is allowed, so success needs no branch.
    sqlite3_free(error);
    sqlite3_close(db);
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    // The initialiser reads dir, so dir must stay declared first.
    fs::path file = dir.path / "prefs.db";
};

} // namespace

TEST_F(KeyValueStoreTest, BothKindsSurviveCloseAndReopen)
{
    // Keys and texts that would break SQL built from strings, and bytes past a NUL.
    const std::string tricky("it's\0\"; DROP TABLE kv; --", 25);
    {
        KeyValueStore store(file);
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("coins", 120);
        store.SetInt("lowest", INT32_MIN);
        store.SetInt("highest", INT32_MAX);
        store.SetString("name", "Zib");
        store.SetString("empty", "");
        // Here the hostile text is the key as well as the value. The value has a NUL as its fifth
        // of 25 bytes, so a copy that stops at NUL would come back as "it's".
        store.SetString("'); DELETE FROM kv; --", tricky);
        store.SetString("언어", "한국어");
        EXPECT_TRUE(store.HasUnsavedChanges());
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(store.HasUnsavedChanges());
        EXPECT_EQ(store.SaveCount(), 1);
        EXPECT_TRUE(store.Save()); // nothing to write: not counted
        EXPECT_EQ(store.SaveCount(), 1);
    }
    KeyValueStore store(file);
    // Three ints and four texts; the empty text counts as an entry.
    EXPECT_EQ(store.Values().size(), 7u);
    EXPECT_EQ(store.GetInt("coins"), 120);
    EXPECT_EQ(store.GetInt("lowest"), INT32_MIN);
    EXPECT_EQ(store.GetInt("highest"), INT32_MAX);
    EXPECT_EQ(store.GetString("name"), "Zib");
    EXPECT_TRUE(store.HasKey("empty"));
    // A stored empty text is a value, so the fallback must not replace it.
    EXPECT_EQ(store.GetString("empty", "fallback"), "");
    EXPECT_EQ(store.GetString("'); DELETE FROM kv; --"), tricky);
    EXPECT_EQ(store.GetString("언어"), "한국어");
}

TEST_F(KeyValueStoreTest, GettersOfTheOtherKindGiveTheDefault)
{
    {
        KeyValueStore store(file);
        store.SetInt("level", 4);
        store.SetString("nick", "7");
        store.SetInt("switched", 1);
        // A key holds one kind at a time: the text replaces the int 1, and GetInt below has to
        // give its default even after a reopen.
        store.SetString("switched", "now text");
        EXPECT_TRUE(store.Save());
    }
    KeyValueStore store(file);
    EXPECT_TRUE(store.HasKey("level"));
    EXPECT_EQ(store.GetString("level", "none"), "none");
    // The text "7" looks like a number but is not converted.
    EXPECT_EQ(store.GetInt("nick", -1), -1);
    EXPECT_EQ(store.GetInt("switched", -1), -1);
    EXPECT_EQ(store.GetString("switched"), "now text");
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing", 9), 9);
    EXPECT_EQ(store.GetString("missing", "dflt"), "dflt");
}

TEST_F(KeyValueStoreTest, DeletesReachTheFile)
{
    {
        KeyValueStore store(file);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "three");
        ASSERT_TRUE(store.Save());
        store.DeleteKey("a");
        // Deleting an unknown key is no error and must not spoil the save that carries the real
        // delete.
        store.DeleteKey("never-there");
        ASSERT_TRUE(store.Save());
    }
    {
        KeyValueStore store(file);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        // The wipe and the new key go out in the same save. The order counts: "b" and "c" must go,
        // while "after", set later, must survive.
        store.DeleteAll();
        store.SetInt("after", 5);
        EXPECT_TRUE(store.HasUnsavedChanges());
        ASSERT_TRUE(store.Save());
    }
    KeyValueStore store(file);
    ASSERT_EQ(store.Values().size(), 1u);
    EXPECT_EQ(store.GetInt("after"), 5);
}

TEST_F(KeyValueStoreTest, UnsavedChangesAreNotOnDisk)
{
    {
        KeyValueStore store(file);
        store.SetInt("kept", 1);
        store.SetString("text", "saved");
        ASSERT_TRUE(store.Save());
        // An overwrite, a new key and a delete, all without a Save. Closing the store must drop
        // them, not write them.
        store.SetInt("kept", 2);
        store.SetInt("new", 3);
        store.DeleteKey("text");
    }
    {
        KeyValueStore store(file);
        EXPECT_EQ(store.GetInt("kept"), 1);
        EXPECT_FALSE(store.HasKey("new"));
        EXPECT_EQ(store.GetString("text"), "saved");
        // Even a full wipe stays in memory until saved, so the last open still finds both "kept"
        // and "text".
        store.DeleteAll();
    }
    KeyValueStore store(file);
    EXPECT_EQ(store.Values().size(), 2u);
}

TEST_F(KeyValueStoreTest, AFailedSaveWritesNothingAndKeepsTheChangesPending)
{
    KeyValueStore store(file);
    store.SetInt("before", 1);
    // This row has to be in the file before the trigger exists: the trigger fires on an update, so
    // a first insert of the key would pass.
    store.SetInt("doomed", 1);
    ASSERT_TRUE(store.Save());

    // A trigger that refuses one key fails the save halfway through its writes.
    RawExec(file, "CREATE TRIGGER refuse BEFORE UPDATE ON kv WHEN NEW.key = 'doomed'"
                  " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    store.SetInt("before", 2);
    store.SetString("added", "x");
    store.SetInt("doomed", 2);
    // The key was just set to 2, but the delete comes later and wins; the final reopen expects it
    // gone.
    store.DeleteKey("before");
    store.SetInt("zzz-last", 9);
    {
        LogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(log.Count("cannot save", LogLevel::Error), 1);
    }
    EXPECT_TRUE(store.HasUnsavedChanges());
    // The failed attempt is not counted; the one is the first save.
    EXPECT_EQ(store.SaveCount(), 1);
    {
        KeyValueStore other(file); // the file still holds the first save, whole
        EXPECT_EQ(other.GetInt("before"), 1);
        EXPECT_EQ(other.GetInt("doomed"), 1);
        EXPECT_FALSE(other.HasKey("added"));
        EXPECT_FALSE(other.HasKey("zzz-last"));
    }

    // With the trigger gone, a plain Save must succeed without setting anything again, which shows
    // that the sets and the delete were all kept.
    RawExec(file, "DROP TRIGGER refuse");
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    KeyValueStore reopened(file);
    EXPECT_FALSE(reopened.HasKey("before"));
    EXPECT_EQ(reopened.GetInt("doomed"), 2);
    EXPECT_EQ(reopened.GetString("added"), "x");
    EXPECT_EQ(reopened.GetInt("zzz-last"), 9);
}

TEST_F(KeyValueStoreTest, ADamagedFileIsSetAsideAndAFreshStoreWorks)
{
    // A valid header in front of junk pages, plain junk, and a database of another layout.
    std::string header("SQLite format 3\0", 16);
    // The second entry is 16 header bytes plus 4080 of filler, which makes one 4096-byte page,
    // then a second page of junk. The header's length is given explicitly because its last byte is
    // a NUL.
    const std::string junk[] = {
        "this is not a database at all, it is a note somebody saved over it\n" + std::string(5000, 'x'),
        header + std::string(4080, '\xff') + std::string(4096, '\x07'),
    };
    int n = 0;
    for (const std::string& bytes : junk) {
        ++n;
        SCOPED_TRACE(n);
        WriteBytes(file, bytes);
        // A log left beside the bad file must not be replayed into the fresh store.
        WriteBytes(fs::path(file.string() + "-wal"), "stale log");
        LogCapture log;
        {
            KeyValueStore store(file);
            EXPECT_EQ(log.Count("damaged", LogLevel::Error), 1);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.Values().empty());
            store.SetString("fresh", "yes");
            EXPECT_TRUE(store.Save());
        }
        // Both rounds use the same store path, so the second bad file must take the next number,
        // .corrupt-2, and leave the first one alone.
        fs::path aside = file.string() + ".corrupt-" + std::to_string(n);
        EXPECT_EQ(ReadBytes(aside), bytes);
        KeyValueStore store(file);
        EXPECT_EQ(store.GetString("fresh"), "yes");
    }

    fs::path other = dir.path / "other.db";
    // The table name matches the store's, but the columns do not, so the name alone must not be
    // enough to accept a file.
    RawExec(other, "CREATE TABLE kv(k TEXT, v TEXT); INSERT INTO kv VALUES('a', 'b')");
    LogCapture log;
    KeyValueStore store(other);
    EXPECT_EQ(log.Count("unexpected table layout", LogLevel::Error), 1);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(fs::exists(other.string() + ".corrupt-1"));
}

TEST_F(KeyValueStoreTest, UnreadableRowsAreSkippedAndTheRestLoads)
{
    // Kind 0 keeps its value in ival and kind 1 in sval. Four rows break that: kind 7 is unknown,
    // 4294967296 is 2^32 and does not fit an int32_t, one text is NULL, and 'abc' stays text
    // because SQLite does not enforce column types here.
    RawExec(file, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER,"
                  " sval TEXT) WITHOUT ROWID;"
                  "INSERT INTO kv VALUES('good', 0, 5, NULL), ('text', 1, NULL, 'hi'),"
                  " ('odd-kind', 7, 1, 'x'), ('too-big', 0, 4294967296, NULL), ('no-text', 1, NULL, NULL),"
                  " ('text-as-int', 0, 'abc', NULL)");
    LogCapture log;
    KeyValueStore store(file);
    EXPECT_EQ(log.Count("ignored 4 unreadable entries", LogLevel::Warning), 1);
    EXPECT_EQ(store.Values().size(), 2u);
    EXPECT_EQ(store.GetInt("good"), 5);
    EXPECT_EQ(store.GetString("text"), "hi");
    // Setting a skipped key overwrites the bad row.
    store.SetInt("odd-kind", 3);
    ASSERT_TRUE(store.Save());
    // Read through a second store while the first is still open, so the value must come from the
    // file.
    EXPECT_EQ(KeyValueStore(file).GetInt("odd-kind"), 3);
}

TEST_F(KeyValueStoreTest, APathThatCannotBeAStoreRunsInMemoryAndSavesFail)
{
    // A folder that is not empty stands at the store's path, so it can neither be opened as a
    // database nor be removed by a plain delete.
    fs::create_directories(file / "inside");
    LogCapture log;
    KeyValueStore store(file);
    EXPECT_EQ(log.Count("cannot open the store", LogLevel::Error), 1);
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("coins", 3);
    EXPECT_EQ(store.GetInt("coins"), 3);
    // Values work in memory, yet Save must report failure because the caller asked for a file. A
    // store meant to live in memory behaves differently: its save succeeds.
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.HasUnsavedChanges());
    // Not a damaged store file: it stays where it is.
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt-1"));
}

TEST_F(KeyValueStoreTest, MainIsOneObjectWhateverItIsOpenedOn)
{
    // The reference is taken before any switch and used to the end. The reset that follows gives a
    // known start, whatever ran earlier in the process.
    KeyValueStore& main = KeyValueStore::Main();
    KeyValueStore::ResetMainToMemory();
    EXPECT_FALSE(main.IsPersistent());
    main.SetInt("early", 1);
    EXPECT_TRUE(main.Save()); // a memory store's save succeeds and is counted
    EXPECT_EQ(main.SaveCount(), 1);
    {
        KeyValueStore seed(file);
        seed.SetString("from-disk", "yes");
        ASSERT_TRUE(seed.Save());
    }
    {
        LogCapture log;
        KeyValueStore::OpenMain(file);
        // "early" was saved while the store had no file, so opening one drops it; the warning is
        // the sign of that loss.
        EXPECT_EQ(log.Count("never written", LogLevel::Warning), 1);
    }
    // Code that kept a reference from before the open must see the new contents through it.
    EXPECT_EQ(&KeyValueStore::Main(), &main);
    EXPECT_TRUE(main.IsPersistent());
    EXPECT_EQ(main.GetString("from-disk"), "yes");
    EXPECT_FALSE(main.HasKey("early"));
    // Puts the shared object back in memory, so later tests do not inherit a store on this test's
    // folder.
    KeyValueStore::ResetMainToMemory();
    EXPECT_FALSE(main.IsPersistent());
    EXPECT_TRUE(main.Values().empty());
}

// Odd files a killed game or a careless user leaves beside the store.
TEST_F(KeyValueStoreTest, ALogWithoutItsDatabaseIsSetAsideNotDeleted)
{
    for (bool emptyMain : {false, true}) {
        SCOPED_TRACE(emptyMain ? "empty database" : "missing database");
        TempDir here;
        const fs::path db = here.path / "prefs.db";
        // 4096 + 32 = 4128 bytes, the size the log message has to name below.
        const std::string log(4096 + 32, '\x5a');
        if (emptyMain)
            WriteBytes(db, "");
        WriteBytes(fs::path(db.string() + "-wal"), log);
        LogCapture capture;
        KeyValueStore store(db);
        EXPECT_EQ(capture.Count("is damaged", LogLevel::Error), 1);
        EXPECT_TRUE(capture.Contains("-wal holds 4128 bytes"));
        EXPECT_TRUE(store.IsPersistent());
        // SQLite finds a log by adding "-wal" to the database's name, so this name keeps the log
        // paired with the .corrupt-1 database.
        EXPECT_EQ(ReadBytes(db.string() + ".corrupt-1-wal"), log);
        store.SetInt("fresh", 1);
        EXPECT_TRUE(store.Save());
    }
}

TEST_F(KeyValueStoreTest, CompanionFilesTheStoreCannotWriteRefuseTheStore)
{
    {
        KeyValueStore store(file);
        store.SetInt("coins", 5);
        ASSERT_TRUE(store.Save());
    }
    const fs::path shm = file.string() + "-shm";
    // Makes room for the folder created next. Removing a name that does not exist is not an error.
    fs::remove(shm);
    fs::create_directories(shm / "inside");
    LogCapture log;
    KeyValueStore store(file);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.Count("cannot open the store", LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("-shm is not a regular file"));
    // Not damage: nothing of the player's is moved.
    EXPECT_TRUE(fs::is_directory(shm / "inside"));
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt-1"));
    // With the obstacle gone the same file opens and still has its coins, so the refusal cost no
    // data.
    fs::remove_all(shm);
    EXPECT_EQ(KeyValueStore(file).GetInt("coins"), 5);
}

TEST_F(KeyValueStoreTest, AForeignDatabaseIsSetAsideByteForByte)
{
    struct Case {
        const char* what;
        const char* sql;
    };
    const Case cases[] = {
        {"another program's tables", "CREATE TABLE users(name TEXT); INSERT INTO users VALUES('x')"},
        {"a kv table of another shape", "CREATE TABLE kv(k TEXT, v TEXT); INSERT INTO kv VALUES('a', 'b')"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path other = dir.path / StrCat("other-", ++n, ".db");
        RawExec(other, c.sql);
        // Taken after the helper has closed its connection and before the store opens the file, so
        // a change made while checking the layout would show in the comparison.
        const std::string before = ReadBytes(other);
        LogCapture log;
        KeyValueStore store(other);
        EXPECT_EQ(log.Count("unexpected table layout", LogLevel::Error), 1);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(ReadBytes(other.string() + ".corrupt-1"), before);
    }
}

TEST_F(KeyValueStoreTest, ABatchCommitsItsSavesOnceAndDurably)
{
    KeyValueStore store(file);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    // The checks below compare with this count, so the setup save does not matter to them.
    const int before = store.SaveCount();
    {
        // While a batch is alive, Save returns true without writing. The commit comes when the
        // outermost batch ends.
        KeyValueStore::Batch batch(store);
        store.SetInt("a", 2);
        EXPECT_TRUE(store.Save());
        {
            // The end of this nested batch must not commit: the count and the second store below
            // are checked after it has closed and still show the old state.
            KeyValueStore::Batch inner(store);
            store.SetString("b", "x");
            EXPECT_TRUE(store.Save());
        }
        store.SetInt("c", 3);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(store.SaveCount(), before); // nothing written yet
        EXPECT_EQ(KeyValueStore(file).GetInt("a"), 1);
    }
    // Three Save calls inside the batch became one write.
    EXPECT_EQ(store.SaveCount(), before + 1);
    EXPECT_FALSE(store.HasUnsavedChanges());
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.GetInt("a"), 2);
    EXPECT_EQ(reopened.GetString("b"), "x");
    EXPECT_EQ(reopened.GetInt("c"), 3);

    // Changes made in a batch without a Save stay pending, as outside one.
    {
        KeyValueStore::Batch batch(store);
        store.SetInt("d", 4);
        // No Save was asked for in this batch, so Commit succeeds but must not write "d" on its
        // own account.
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_TRUE(store.HasUnsavedChanges());
}

// A disk that fills up says so, on a small file system of its own (needs the
// rights to mount one; skipped elsewhere).
TEST_F(KeyValueStoreTest, AFullDiskIsCalledADiskFull)
{
    const fs::path mount = dir.path / "small";
    fs::create_directories(mount);
    const std::string cmd = StrCat("mount -t tmpfs -o size=192k tmpfs ", mount.string(), " 2>/dev/null");
    // The user check comes first, so the mount is not even tried without root.
    if (geteuid() != 0 || std::system(cmd.c_str()) != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    // Declared ahead of the store's block, so the store is closed before the unmount runs; an open
    // file would keep the file system busy. It also covers an early return from a failed ASSERT.
    struct Unmount {
        std::string at;
        ~Unmount() { (void)std::system(StrCat("umount ", at).c_str()); }
    } unmount{mount.string()};
    LogCapture log;
    {
        KeyValueStore store(mount / "prefs.db");
        ASSERT_TRUE(store.IsPersistent());
        bool failed = false;
        // 400 values of 4000 bytes are 1,600,000 bytes against 192k (196,608), so a save has to
        // fail long before the loop runs out.
        for (int i = 0; i < 400 && !failed; ++i) {
            store.SetString(StrCat("k", i), std::string(4000, 'x'));
            failed = !store.Save();
        }
        EXPECT_TRUE(failed);
        EXPECT_TRUE(store.HasUnsavedChanges());
    }
    EXPECT_GE(log.Count("disk full", LogLevel::Error), 1);
    // The capture outlives the store, so messages logged while closing on the full disk count as
    // well.
    EXPECT_EQ(log.Count("disk I/O error", LogLevel::Error), 0);
}

// A log the player cannot write (left by a copy of the game run as another
// user): the store must refuse to open rather than fail every save. Run in a
// child that drops root's rights, which would write anyway.
TEST_F(KeyValueStoreTest, ALogThePlayerCannotWriteRefusesTheStore)
{
    {
        KeyValueStore store(file);
        store.SetInt("coins", 5);
        ASSERT_TRUE(store.Save());
    }
    const fs::path wal = file.string() + "-wal";
    // An empty log has nothing to replay, so its permissions are what the store has to object to.
    WriteBytes(wal, "");
    // The child may run as another user, who needs access to the folder. With that and a writable
    // database, the log is the one obstacle left.
    fs::permissions(dir.path, fs::perms::all);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    fs::permissions(wal, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Exit code 0 means the store refused, 3 that it opened as persistent, 4 that the rights could
    // not be dropped. The group is changed before the user, because after setuid the process may
    // no longer change it. The text is matched against the child's stderr.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                std::exit(4);
            KeyValueStore store(file);
            std::exit(store.IsPersistent() ? 3 : 0);
        },
        ::testing::ExitedWithCode(0), "cannot be written");
}
