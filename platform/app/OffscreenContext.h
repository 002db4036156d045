#pragma once
// A GL ES 3.0 context without a window (SDL's offscreen driver), for tests of the GL backend.
// SDL's video subsystem stays up once started, for the next context of the same program.

#include <memory>
#include <string>

namespace Engine {

class OffscreenContext {
public:
    // The context, current, with a default framebuffer of the given size; nullptr with the
    // reason in _Why when no context can be made at all.
    static std::unique_ptr<OffscreenContext> Create(int _Width, int _Height, std::string* _Why = nullptr);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

private:
    OffscreenContext() = default;
    void* m_Window = nullptr;
    void* m_Context = nullptr;
    int m_Width = 0;
    int m_Height = 0;
};

} // namespace Engine
