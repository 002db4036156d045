#include "platform/app/OffscreenContext.h"

#include <SDL2/SDL.h>

namespace Engine {

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int _Width, int _Height, std::string* _Why)
{
    auto fail = [&](const char* _What) {
        if (_Why) *_Why = std::string(_What) + ": " + SDL_GetError();
        return nullptr;
    };
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot start SDL's offscreen video driver");
        // Loaded once by us, the driver is not unloaded with the last context.
        if (SDL_GL_LoadLibrary(nullptr) != 0) return fail("cannot load the GL driver");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    // From here on the context's destructor undoes what was done.
    std::unique_ptr<OffscreenContext> context(new OffscreenContext());
    SDL_Window* window = SDL_CreateWindow("forge-offscreen", 0, 0, _Width, _Height, SDL_WINDOW_OPENGL);
    if (!window) return fail("cannot make an offscreen surface");
    context->m_Window = window;
    context->m_Context = SDL_GL_CreateContext(window);
    if (!context->m_Context) return fail("cannot create an OpenGL ES 3.0 context");
    SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context->m_Context));
    context->m_Width = _Width;
    context->m_Height = _Height;
    return context;
}

OffscreenContext::~OffscreenContext()
{
    if (m_Context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_Context));
    if (m_Window) SDL_DestroyWindow(static_cast<SDL_Window*>(m_Window));
    // The video subsystem (and with it the GL driver) stays loaded for the next context:
    // loading Mesa again for every test is slow, and unloading it leaves its allocations
    // unowned, which leak checks then blame on us.
}

} // namespace Engine
