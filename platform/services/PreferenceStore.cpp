/*
 * Keeps integer preferences in a map and mirrors them to a JSON file. The constructor loads the
 * file; from then on each change goes through Save, which either writes at once or, while a Batch
 * is open, only notes that a write is due. The outermost Commit then does that write. Write builds
 * the whole document, puts it in a temporary file and renames that over the real one. The Prefs
 * functions apply the same operations to the current Runtime's store.
 */
#include "platform/services/PreferenceStore.h"
#include "platform/core/Runtime.h"
#include "platform/services/Log.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace Engine {

PreferenceStore::PreferenceStore(std::filesystem::path _File) : m_File(std::move(_File))
{
    if (!m_File.empty()) Load();
}

bool PreferenceStore::HasKey(const std::string& _Key) const { return m_Values.count(_Key) != 0; }

int32_t PreferenceStore::GetInt(const std::string& _Key, int32_t _Default) const
{
    const auto found = m_Values.find(_Key);
    return found == m_Values.end() ? _Default : found->second;
}

void PreferenceStore::SetInt(const std::string& _Key, int32_t _Value)
{
    m_Values[_Key] = _Value;
    Save();
}

void PreferenceStore::DeleteKey(const std::string& _Key)
{
    // Erasing an absent key changes nothing, so it costs no write.
    if (m_Values.erase(_Key) != 0) Save();
}

void PreferenceStore::DeleteAll()
{
    m_Values.clear();
    Save();
}

void PreferenceStore::Save()
{
    if (m_OpenBatches > 0) m_ChangedInBatch = true;
    else Write();
}

// The batch copies all values so it can restore them, and keeps a reference to the store, which
// must outlive it. Nested batches must end in reverse order of opening, or a restore would bring
// back the wrong snapshot.
PreferenceStore::Batch::Batch(PreferenceStore& _Store) : m_Store(_Store), m_Before(_Store.m_Values) { ++m_Store.m_OpenBatches; }

PreferenceStore::Batch::~Batch()
{
    if (!m_Open) return;
    m_Store.m_Values = std::move(m_Before);
    // Only the outermost rollback clears the change flag. If an outer batch set a key and an inner
    // one is rolled back, the outer change survives in the restored map and still has to be
    // written.
    if (--m_Store.m_OpenBatches == 0) m_Store.m_ChangedInBatch = false;
}

void PreferenceStore::Batch::Commit()
{
    if (!m_Open) return;
    // From here the destructor does nothing, so the values stay in memory even if the write below
    // fails or throws.
    m_Open = false;
    // An inner Commit, with the count going from 2 to 1, leaves the writing to the outer batch. A
    // batch in which Save was not called writes nothing.
    if (--m_Store.m_OpenBatches > 0 || !m_Store.m_ChangedInBatch) return;
    m_Store.m_ChangedInBatch = false;
    m_Store.Write();
}

// Reads the whole file; false with a reason when it cannot be read or parsed.
static bool ParseStore(const std::filesystem::path& _File, std::map<std::string, int32_t>& _Values, std::string& _Reason)
{
    std::ifstream in(_File, std::ios::binary);
    if (!in) {
        _Reason = std::strerror(errno);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false argument turns off parse exceptions; bad text gives a discarded value instead,
    // tested next.
    const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) {
        _Reason = "not valid JSON";
        return false;
    }
    if (!document.is_object()) {
        _Reason = "not a JSON object";
        return false;
    }
    for (const auto& [key, value] : document.items()) {
        // The range is tested in 64 bits before narrowing, so 2147483648 is rejected instead of
        // wrapping to a negative number. One bad value rejects the whole file.
        if (!value.is_number_integer() || value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX) {
            _Reason = "value of \"" + key + "\" is not a 32-bit integer";
            return false;
        }
        _Values[key] = static_cast<int32_t>(value.get<int64_t>());
    }
    return true;
}

void PreferenceStore::Load()
{
    std::error_code error;
    // A temporary file left by a write that was killed before its rename holds nothing we need.
    std::filesystem::remove(m_File.string() + ".tmp", error);
    if (!std::filesystem::exists(m_File, error)) return;

    std::string reason;
    // Parsing fills a local map, so a file that fails halfway leaves none of its values in the
    // store.
    std::map<std::string, int32_t> values;
    if (ParseStore(m_File, values, reason)) {
        m_Values = std::move(values);
        return;
    }

    std::filesystem::path aside = m_File.string() + ".damaged";
    // Finds a free name so that earlier damaged copies survive: .damaged first, then .damaged.1,
    // .damaged.2 and so on.
    for (int n = 1; std::filesystem::exists(aside, error); ++n) aside = m_File.string() + ".damaged." + std::to_string(n);
    std::filesystem::rename(m_File, aside, error);
    if (error) {
        // Write refuses from now on, since its rename would replace the only copy of the
        // unreadable file.
        m_Writable = false;
        Log::Warning("prefs: " + m_File.string() + " is unreadable (" + reason + "); using defaults, and it cannot be moved aside (" +
                     error.message() + "), so changes stay in memory only");
        return;
    }
    m_DamagedCopy = aside;
    Log::Warning("prefs: " + m_File.string() + " is unreadable (" + reason + "); using defaults, the damaged file is kept as " +
                 aside.string());
}

static bool WriteAll(int _Fd, const std::string& _Text)
{
    size_t written = 0;
    while (written < _Text.size()) {
        // write may accept only part of the data: if 60 of 100 bytes are taken, the next round
        // sends the last 40 from offset 60. A call interrupted by a signal is simply repeated.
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
        // Makes a second Close harmless; the number could by then belong to another open file.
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
        Log::Error("prefs: not saved, " + m_File.string() + " could not be moved aside");
        return;
    }
    auto step = [this](WriteStep _Step) {
        if (m_WriteHook) m_WriteHook(_Step);
    };
    // Starting from an object makes an empty store save as {}; a default json value would save as
    // null, which ParseStore rejects.
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : m_Values) document[key] = value;
    const std::string text = document.dump(2) + "\n";

    std::error_code error;
    std::filesystem::create_directories(m_File.parent_path(), error);
    const std::string temporary = m_File.string() + ".tmp";
    step(WriteStep::OPEN_TEMPORARY);
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0) {
        Log::Error("prefs: cannot write " + temporary + ": " + std::strerror(errno));
        return;
    }
    step(WriteStep::WRITE_TEMPORARY);
    bool ok = WriteAll(file.Get(), text);
    if (ok) {
        step(WriteStep::SYNC_TEMPORARY);
        // The data must be on disk before the rename, or a power loss could leave the new name on
        // incomplete contents.
        ok = ::fsync(file.Get()) == 0;
    }
    // Close can report a write error too, so its result decides whether the rename happens.
    if (ok) ok = file.Close() == 0;
    if (ok) {
        step(WriteStep::RENAME);
        ok = ::rename(temporary.c_str(), m_File.c_str()) == 0;
    }
    if (!ok) {
        // The reason is taken first because close and unlink may overwrite errno.
        const std::string reason = std::strerror(errno);
        file.Close();
        ::unlink(temporary.c_str());
        Log::Error("prefs: cannot save " + m_File.string() + ": " + reason);
        return;
    }
    // Make the rename itself durable.
    step(WriteStep::SYNC_DIRECTORY);
    // A bare file name has an empty parent path, meaning the working directory.
    FileDescriptor directory(::open(m_File.parent_path().empty() ? "." : m_File.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() >= 0) ::fsync(directory.Get());
}

namespace Prefs {
bool HasKey(const std::string& _Key) { return Runtime::Current().GetPrefs().HasKey(_Key); }
int32_t GetInt(const std::string& _Key, int32_t _Default) { return Runtime::Current().GetPrefs().GetInt(_Key, _Default); }
void SetInt(const std::string& _Key, int32_t _Value) { Runtime::Current().GetPrefs().SetInt(_Key, _Value); }
void DeleteKey(const std::string& _Key) { Runtime::Current().GetPrefs().DeleteKey(_Key); }
// The batch binds to the store of the Runtime current at construction, and keeps it until it ends.
Batch::Batch() : PreferenceStore::Batch(Runtime::Current().GetPrefs()) {}
} // namespace Prefs

} // namespace Engine
