/*
 * Gives tests a temporary folder, file helpers and an engine runtime they can restart and step.
 * Each runtime a fixture starts gets the same data folder.
 */
#include "tests/support/RuntimeFixture.h"

#include <fstream>
#include <random>
#include <sstream>

namespace TestSupport {

TempDir::TempDir()
{
    std::random_device device;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        m_Path = base / ("forge-test-" + std::to_string(device()));
        // False means the name is already taken, so another number is drawn; other errors throw.
        if (std::filesystem::create_directory(m_Path)) break;
    }
}

TempDir::~TempDir()
{
    std::error_code error;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_Path, error);
}

std::filesystem::path TempDir::Write(const std::string& _Relative, const std::string& _Text) const
{
    const auto file = m_Path / _Relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << _Text;
    return file;
}

std::string ReadFile(const std::filesystem::path& _File)
{
    std::ifstream in(_File, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // An unopenable file reads as an empty string.
    return text.str();
}

void RuntimeFixture::StartRuntime(const std::filesystem::path& _Assets, uint32_t _Seed, glm::ivec2 _ScreenSize)
{
    // Destroys the old runtime first; assignment alone would build the new one while it still
    // existed.
    m_Runtime.reset();
    Engine::Runtime::Settings settings;
    settings.assetsDirectory = _Assets;
    settings.dataDirectory = m_Data.Path();
    settings.seed = _Seed;
    settings.screenWidth = _ScreenSize.x;
    settings.screenHeight = _ScreenSize.y;
    m_Runtime = std::make_unique<Engine::Runtime>(settings);
}

void RuntimeFixture::RunFrames(int _Count)
{
    for (int i = 0; i < _Count; ++i) m_Runtime->RunFrame(m_Runtime->GetSettings().fixedDeltaTime);
}

} // namespace TestSupport
