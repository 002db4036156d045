/*
 * Keeps named integers in memory and mirrors them to a JSON file. The constructor fills two maps
 * from that file, one of integers and one of foreign JSON text; lookups then read memory and never
 * touch the disk. A change edits the maps and goes through Save, which either writes at once or,
 * while a batch is open, sets a flag for the outermost Commit. Write rebuilds the whole document
 * from both maps. A load that can neither read the file nor move a damaged one aside turns writing
 * off, and changes then stay in memory.
 */
#include "platform/services/PreferenceStore.h"
#include "platform/assets/JsonText.h"
#include "platform/core/Installed.h"
#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace Engine {

PreferenceStore::PreferenceStore(std::filesystem::path _File, std::vector<std::string> _KnownKeys)
    : m_File(std::move(_File)), m_KnownKeys(std::move(_KnownKeys))
{
    if (!m_File.empty()) Load();
}

bool PreferenceStore::HasKey(const std::string& _Key) const { return m_Values.count(_Key) != 0; }

int32_t PreferenceStore::GetInt(const std::string& _Key, int32_t _Default) const
{
    const auto found = m_Values.find(_Key);
    return found == m_Values.end() ? _Default : found->second;
}

std::vector<std::string> PreferenceStore::GetForeignKeys() const
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : m_Foreign) keys.push_back(key);
    return keys;
}

bool PreferenceStore::IsKnown(const std::string& _Key) const
{
    // With an empty key list a foreign value cannot arise: a value that is not a 32-bit integer
    // then makes the file count as damaged.
    return m_KnownKeys.empty() || std::find(m_KnownKeys.begin(), m_KnownKeys.end(), _Key) != m_KnownKeys.end();
}

void PreferenceStore::SetInt(const std::string& _Key, int32_t _Value)
{
    m_Values[_Key] = _Value;
    // A key must live in one map only. Write lays m_Foreign over m_Values, so a leftover foreign
    // entry would replace the new integer in the file.
    m_Foreign.erase(_Key);
    Save();
}

void PreferenceStore::DeleteKey(const std::string& _Key)
{
    // The sum, unlike ||, runs both erases even when the first finds something. Deleting an absent
    // key gives 0 and causes no write.
    const bool had = m_Values.erase(_Key) + m_Foreign.erase(_Key) != 0;
    if (had) Save();
}

void PreferenceStore::DeleteAll()
{
    m_Values.clear();
    m_Foreign.clear();
    // The file is not removed; it is rewritten as an empty object.
    Save();
}

void PreferenceStore::Save()
{
    if (m_OpenBatches > 0) m_ChangedInBatch = true;
    else Write();
}

// Copies both maps as they are now, including uncommitted changes of an outer batch, so a rollback
// here undoes only what came after this point. Batches must therefore end innermost first, and the
// store must outlive them.
PreferenceStore::Batch::Batch(PreferenceStore& _Store) : m_Store(_Store), m_Before(_Store.m_Values), m_ForeignBefore(_Store.m_Foreign)
{
    ++m_Store.m_OpenBatches;
}

PreferenceStore::Batch::~Batch()
{
    if (!m_Open) return;
    m_Store.m_Values = std::move(m_Before);
    m_Store.m_Foreign = std::move(m_ForeignBefore);
    // After an inner rollback the flag stays set, since the outer batch may have changes of its
    // own; at worst its Commit writes values that did not change.
    if (--m_Store.m_OpenBatches == 0) m_Store.m_ChangedInBatch = false;
}

void PreferenceStore::Batch::Commit()
{
    if (!m_Open) return;
    // Closed before Write, which can throw through a hook: the destructor then neither rolls back
    // the committed values nor lowers the count a second time.
    m_Open = false;
    // An inner Commit only lowers the count. Its changes can still be undone by the outer batch,
    // whose copies are older.
    if (--m_Store.m_OpenBatches > 0 || !m_Store.m_ChangedInBatch) return;
    m_Store.m_ChangedInBatch = false;
    m_Store.Write();
}

namespace {

bool IsInt32(const nlohmann::json& _Value)
{
    // Unsigned numbers are tested first because converting a huge one to int64_t wraps:
    // 18446744073709551615 would become -1 and pass the range check below. 3000000000 is refused
    // here as above INT32_MAX.
    if (_Value.is_number_unsigned()) return _Value.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    return _Value.is_number_integer() && _Value.get<int64_t>() >= INT32_MIN && _Value.get<int64_t>() <= INT32_MAX;
}

// What reading the file found.
struct StoreFile {
    // The state decides what Load does with the file: READ takes over the maps, UNREADABLE leaves
    // the file in place, DAMAGED moves it aside.
    enum class State { READ, UNREADABLE, DAMAGED } state = State::READ;
    std::string reason;
    std::map<std::string, int32_t> values;
    std::map<std::string, std::string> foreign;
};

// Reports failure through the state instead of throwing JsonTextError. On DAMAGED the maps may
// already hold the entries before the bad one, so they are to be used only with READ.
StoreFile ReadStore(const std::filesystem::path& _File, const std::function<bool(const std::string&)>& _IsKnown)
{
    StoreFile file;
    // A file we may not read, or a folder in its place, says nothing about the progress in it.
    std::error_code error;
    if (!std::filesystem::is_regular_file(_File, error)) {
        file.state = StoreFile::State::UNREADABLE;
        file.reason = error ? error.message() : "not a regular file";
        return file;
    }
    std::ifstream in(_File, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // An empty file is not caught here: copying nothing sets the fail state on the text stream,
    // not on the input, so the empty text goes on to the parser.
    if (!in || in.bad()) {
        file.state = StoreFile::State::UNREADABLE;
        file.reason = std::strerror(errno);
        return file;
    }
    nlohmann::json document;
    try {
        document = ParseJsonText(text.str(), false);
    } catch (const JsonTextError& failure) {
        file.state = StoreFile::State::DAMAGED;
        file.reason = std::string("not valid JSON: ") + failure.what();
        return file;
    }
    if (!document.is_object()) {
        file.state = StoreFile::State::DAMAGED;
        file.reason = "not a JSON object";
        return file;
    }
    for (const auto& [key, value] : document.items()) {
        // An integer in range is taken under any name, so an unknown key with value 7 lands in
        // values and GetInt can return it. An unknown key with "x" is kept as JSON text, quotes
        // included. A known key with 1.5 condemns the whole file.
        if (IsInt32(value)) {
            file.values[key] = static_cast<int32_t>(value.get<int64_t>());
        } else if (!_IsKnown(key)) {
            file.foreign[key] = value.dump();
        } else {
            file.state = StoreFile::State::DAMAGED;
            file.reason = "value of \"" + key + "\" is not a 32-bit integer";
            return file;
        }
    }
    return file;
}

} // namespace

void PreferenceStore::Load()
{
    std::error_code error;
    // A temporary file left by a write that was killed before its rename holds nothing we need.
    std::filesystem::remove(m_File.string() + ".tmp", error);
    const bool exists = std::filesystem::exists(m_File, error);
    // A failed check also returns false, but sets the error. Only a file known to be absent ends
    // the load here; otherwise ReadStore goes on and can report it as unreadable.
    if (!exists && !error) return;

    StoreFile file = ReadStore(m_File, [this](const std::string& _Key) { return IsKnown(_Key); });
    if (file.state == StoreFile::State::READ) {
        m_Values = std::move(file.values);
        m_Foreign = std::move(file.foreign);
        std::string unknown;
        for (const auto& [key, value] : m_Values) {
            if (!IsKnown(key)) unknown += (unknown.empty() ? "" : ", ") + key;
        }
        for (const auto& [key, value] : m_Foreign) unknown += (unknown.empty() ? "" : ", ") + key;
        if (!unknown.empty()) {
            Log::Warning("prefs: " + m_File.string() + " holds keys this version does not use (" + unknown + "); they are kept as they are");
        }
        return;
    }
    if (file.state == StoreFile::State::UNREADABLE) {
        m_Writable = false;
        m_NotWritableReason = m_File.string() + " could not be read, and is left as it is";
        Log::Warning("prefs: " + m_File.string() + " cannot be read (" + file.reason +
                     "); playing with the defaults, changes stay in memory and the file is left as it is");
        return;
    }

    std::filesystem::path aside = m_File.string() + ".damaged";
    // Finds a free name, since a rename onto an existing file would replace an earlier damaged
    // copy: first .damaged, then .damaged.1, .damaged.2 and so on.
    for (int n = 1; std::filesystem::exists(aside, error); ++n) aside = m_File.string() + ".damaged." + std::to_string(n);
    std::filesystem::rename(m_File, aside, error);
    if (error) {
        m_Writable = false;
        m_NotWritableReason = m_File.string() + " could not be moved aside";
        Log::Warning("prefs: " + m_File.string() + " is damaged (" + file.reason + "); using defaults, and it cannot be moved aside (" +
                     error.message() + "), so changes stay in memory only");
        return;
    }
    // Writing stays on in this case: the old path is now free, and the next save creates a new
    // file there.
    m_DamagedCopy = aside;
    Log::Warning("prefs: " + m_File.string() + " is damaged (" + file.reason + "); using defaults, the damaged file is kept as " +
                 aside.string());
}

static bool WriteAll(int _Fd, const std::string& _Text)
{
    size_t written = 0;
    while (written < _Text.size()) {
        // One call may take only part of the text: if 60 of 100 bytes are accepted, the next call
        // starts at byte 60 with 40 left. An interrupted call wrote nothing and is repeated.
        const ssize_t n = ::write(_Fd, _Text.data() + written, _Text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// Closes the temporary file however a write ends.
class FileDescriptor {
public:
    explicit FileDescriptor(int _Fd) : m_Fd(_Fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_Fd; }
    int Close()
    {
        const int result = m_Fd >= 0 ? ::close(m_Fd) : 0;
        // Forgetting the number makes a second Close, such as the destructor's, do nothing; the
        // system may have given the same number to another file by then.
        m_Fd = -1;
        return result;
    }

private:
    int m_Fd;
};

void PreferenceStore::Write()
{
    if (m_File.empty()) return;
    if (!m_Writable) {
        // Once: a run of thousands of wins would otherwise say it thousands of times.
        if (!m_NotSavedReported) Log::Error("prefs: not saved, " + m_NotWritableReason + " (said once; later changes are not saved either)");
        m_NotSavedReported = true;
        return;
    }
    // An exception from the hook leaves Write at that step. The descriptor is closed on the way
    // out, but a temporary file stays behind until the next load removes it.
    auto step = [this](WriteStep _Step) {
        if (m_WriteHook) m_WriteHook(_Step);
    };
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : m_Values) document[key] = value;
    // The stored text is parsed back so that it is written as the original value: [1,2] stays a
    // list and does not become a quoted string.
    for (const auto& [key, value] : m_Foreign) document[key] = ParseJsonText(value, false);
    const std::string text = document.dump(2) + "\n";

    std::error_code error;
    std::filesystem::create_directories(m_File.parent_path(), error);
    const std::string temporary = m_File.string() + ".tmp";
    step(WriteStep::OPEN_TEMPORARY);
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    // Writing stays enabled after a failure, so the next save tries again with the complete maps.
    if (file.Get() < 0) {
        Log::Error("prefs: cannot write " + temporary + ": " + std::strerror(errno));
        return;
    }
    step(WriteStep::WRITE_TEMPORARY);
    bool ok = WriteAll(file.Get(), text);
    if (ok) {
        step(WriteStep::SYNC_TEMPORARY);
        // The data must be on the disk before the rename; otherwise a power loss could leave the
        // final name on an incomplete file.
        ok = ::fsync(file.Get()) == 0;
    }
    // Closing can report a late write error, so its result is checked before the old file is
    // replaced.
    if (ok) ok = file.Close() == 0;
    if (ok) {
        step(WriteStep::RENAME);
        ok = ::rename(temporary.c_str(), m_File.c_str()) == 0;
    }
    if (!ok) {
        // The reason is taken first, because the clean-up calls below may change errno.
        const std::string reason = std::strerror(errno);
        file.Close();
        ::unlink(temporary.c_str());
        Log::Error("prefs: cannot save " + m_File.string() + ": " + reason);
        return;
    }
    // Make the rename itself durable.
    step(WriteStep::SYNC_DIRECTORY);
    // A bare file name has an empty parent path, which stands for the current folder. A failure
    // here does not undo the save, so the saved hook still runs.
    FileDescriptor directory(::open(m_File.parent_path().empty() ? "." : m_File.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() >= 0) ::fsync(directory.Get());
    if (m_SavedHook) m_SavedHook(text);
}

namespace Prefs {
bool HasKey(const std::string& _Key) { return Installed<PreferenceStore>::Get().HasKey(_Key); }
int32_t GetInt(const std::string& _Key, int32_t _Default) { return Installed<PreferenceStore>::Get().GetInt(_Key, _Default); }
void SetInt(const std::string& _Key, int32_t _Value) { Installed<PreferenceStore>::Get().SetInt(_Key, _Value); }
void DeleteKey(const std::string& _Key) { Installed<PreferenceStore>::Get().DeleteKey(_Key); }
Batch::Batch() : PreferenceStore::Batch(Installed<PreferenceStore>::Get()) {}
} // namespace Prefs

} // namespace Engine
