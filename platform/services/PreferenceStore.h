#pragma once
// Key-value preference store: string keys, 32-bit integer values, kept in a JSON file in the
// user's data directory.
//
// Every write replaces the file atomically (a temporary file, flushed to the disk, renamed over
// the old one), so a kill at any moment leaves either the old or the new values, never a torn
// file. A damaged file (it does not parse, or a known key holds something other than a 32-bit
// integer) gives a warning and the defaults; it is renamed aside and kept, never silently
// overwritten. If it cannot be moved aside, writes stay in memory. A file that exists but cannot
// be read (permission denied) is not damaged: the run plays on with the defaults in memory and
// never writes over it.
//
// Keys the program does not know (a later version's) are kept as they are and written back
// unchanged, with one warning when the file is read.
//
// Values that belong together (a win's reward and its level) are set inside one Batch, so they
// reach the file in one write: a kill leaves both or neither.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {

class PreferenceStore {
public:
    // Loads the file if it exists. An empty path keeps everything in memory (tests).
    // _KnownKeys are the keys the program stores; without them every key counts as known.
    explicit PreferenceStore(std::filesystem::path _File, std::vector<std::string> _KnownKeys = {});
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // While a batch is open, values change in memory only; the outermost batch's Commit writes
    // them all at once. A batch that ends without Commit (an exception on the way) puts back the
    // values it found and writes nothing. Batches nest.
    class Batch {
    public:
        explicit Batch(PreferenceStore& _Store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        void Commit();

    private:
        PreferenceStore& m_Store;
        std::map<std::string, int32_t> m_Before;
        std::map<std::string, std::string> m_ForeignBefore;
        bool m_Open = true;
    };

    bool HasKey(const std::string& _Key) const;
    int32_t GetInt(const std::string& _Key, int32_t _Default = 0) const;
    void SetInt(const std::string& _Key, int32_t _Value);
    void DeleteKey(const std::string& _Key);
    void DeleteAll();

    const std::filesystem::path& GetFile() const { return m_File; }
    // The file the damaged store was moved to, if the last load found one.
    const std::filesystem::path& GetDamagedCopy() const { return m_DamagedCopy; }
    bool IsWritable() const { return m_Writable; }
    // Keys of the file kept only to be written back: unknown keys whose values are not 32-bit integers.
    std::vector<std::string> GetForeignKeys() const;

    // The steps of one write, in order. A hook set here is called before each of them; tests
    // throw from it to stand for the program being killed at that point.
    enum class WriteStep { OPEN_TEMPORARY, WRITE_TEMPORARY, SYNC_TEMPORARY, RENAME, SYNC_DIRECTORY };
    void SetWriteHook(std::function<void(WriteStep)> _Hook) { m_WriteHook = std::move(_Hook); }
    // Called with the file's new text once a write has reached the file: a backend whose files
    // do not outlive the page (the browser) keeps a copy where it does.
    void SetSavedHook(std::function<void(const std::string& _Text)> _Hook) { m_SavedHook = std::move(_Hook); }

private:
    void Load();
    bool IsKnown(const std::string& _Key) const;
    // Writes now, or at the end of the open batch.
    void Save();
    void Write();

    std::filesystem::path m_File;
    std::vector<std::string> m_KnownKeys;
    std::filesystem::path m_DamagedCopy;
    std::map<std::string, int32_t> m_Values;
    // Unknown keys with any other value, as the JSON text of their values.
    std::map<std::string, std::string> m_Foreign;
    bool m_Writable = true;
    std::string m_NotWritableReason; // said once, at the first change that is not saved
    bool m_NotSavedReported = false;
    int m_OpenBatches = 0;
    bool m_ChangedInBatch = false;
    std::function<void(WriteStep)> m_WriteHook;
    std::function<void(const std::string&)> m_SavedHook;
};

// The game's access to the runtime's store.
namespace Prefs {
bool HasKey(const std::string& _Key);
int32_t GetInt(const std::string& _Key, int32_t _Default = 0);
void SetInt(const std::string& _Key, int32_t _Value);
void DeleteKey(const std::string& _Key);

// A batch on the runtime's store: { Prefs::Batch batch; ...; batch.Commit(); }
class Batch : public PreferenceStore::Batch {
public:
    Batch();
};
} // namespace Prefs

} // namespace Engine
