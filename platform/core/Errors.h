#pragma once
// Errors the engine layer raises. The runner catches them at the top of a frame and exits with
// one clear line instead of crashing; game code never catches them.

#include <stdexcept>
#include <string>

namespace Engine {

class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A reference that reads as none was used as if it still existed.
class NullReferenceError : public EngineError {
public:
    using EngineError::EngineError;
};

// A data file is malformed or inconsistent: which file, which field, what is wrong.
class AssetError : public EngineError {
public:
    AssetError(const std::string& _File, const std::string& _Field, const std::string& _Message);
    const std::string& GetFile() const { return m_File; }
    const std::string& GetField() const { return m_Field; }

private:
    std::string m_File;
    std::string m_Field;
};

// Human-readable name of a C++ type, for messages.
std::string DemangledName(const char* _MangledName);

} // namespace Engine
