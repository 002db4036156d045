#pragma once
// A fresh runtime per test, on the project's assets (or a folder of the test's own), with its
// data directory in a temporary folder that is removed afterwards.

#include "platform/core/World.h"
#include "platform/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace TestSupport {

// A temporary directory, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }
    // Writes a file below the directory, creating folders as needed.
    std::filesystem::path Write(const std::string& _Relative, const std::string& _Text) const;

private:
    std::filesystem::path m_Path;
};

std::string ReadFile(const std::filesystem::path& _File);

class RuntimeFixture : public ::testing::Test {
protected:
    void SetUp() override { StartRuntime(FORGE_ASSETS_DIR); }
    void TearDown() override { m_Runtime.reset(); }

    // A runtime on _Assets whose screen is _ScreenSize pixels (a phone held upright by default).
    void StartRuntime(const std::filesystem::path& _Assets, uint32_t _Seed = 0, glm::ivec2 _ScreenSize = {1080, 1920});
    Engine::Runtime& GetRuntime() { return *m_Runtime; }
    void RunFrames(int _Count);
    const std::filesystem::path& DataDir() const { return m_Data.Path(); }

    TempDir m_Data;
    std::unique_ptr<Engine::Runtime> m_Runtime;
};

} // namespace TestSupport
