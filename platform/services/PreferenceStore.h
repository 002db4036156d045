#pragma once
// Key-value preference store: string keys, 32-bit integer values, kept in a JSON file in the
// user's data directory.
//
// Every write replaces the file atomically (a temporary file, flushed to the disk, renamed over
// the old one), so a kill at any moment leaves either the old or the new values, never a torn
// file. A damaged or unreadable file gives a warning and the defaults; it is renamed aside and
// kept, never silently overwritten. If it cannot be moved aside, writes stay in memory.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace Engine {

class PreferenceStore {
public:
    // Loads the file if it exists. An empty path keeps everything in memory (tests).
    explicit PreferenceStore(std::filesystem::path _File);

    bool HasKey(const std::string& _Key) const;
    int32_t GetInt(const std::string& _Key, int32_t _Default = 0) const;
    void SetInt(const std::string& _Key, int32_t _Value);
    void DeleteKey(const std::string& _Key);
    void DeleteAll();

    const std::filesystem::path& GetFile() const { return m_File; }
    // The file the damaged store was moved to, if the last load found one.
    const std::filesystem::path& GetDamagedCopy() const { return m_DamagedCopy; }
    bool IsWritable() const { return m_Writable; }

private:
    void Load();
    void Write();

    std::filesystem::path m_File;
    std::filesystem::path m_DamagedCopy;
    std::map<std::string, int32_t> m_Values;
    bool m_Writable = true;
};

// The game's access to the runtime's store.
namespace Prefs {
bool HasKey(const std::string& _Key);
int32_t GetInt(const std::string& _Key, int32_t _Default = 0);
void SetInt(const std::string& _Key, int32_t _Value);
void DeleteKey(const std::string& _Key);
} // namespace Prefs

} // namespace Engine
