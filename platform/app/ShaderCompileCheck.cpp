/*
 * Builds the passes of the given shaders in a 16x16 offscreen GL context and gathers the failures.
 * An empty list means that every pass built; no list at all means that nothing could be tried, as
 * in the browser build.
 */
#include "platform/app/ShaderCompileCheck.h"
#ifndef __EMSCRIPTEN__
#include "platform/app/OffscreenContext.h"
#endif
#include "platform/core/Errors.h"
#include "platform/gl/GlShaderCache.h"
#include "platform/render/Shader.h"

namespace Engine {

std::optional<std::vector<ShaderCompileProblem>> CompileShadersOffscreen(const std::vector<std::shared_ptr<const Shader>>& _Shaders, std::string* _Why)
{
#ifdef __EMSCRIPTEN__
    // The browser build has no GL without its page's canvas.
    (void)_Shaders;
    if (_Why) *_Why = "the browser build has no offscreen GL context";
    return std::nullopt;
#else
    const std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(16, 16, _Why);
    if (!context) return std::nullopt;
    std::vector<ShaderCompileProblem> problems;
    for (const std::shared_ptr<const Shader>& shader : _Shaders) {
        for (size_t i = 0; i < shader->GetPasses().size(); ++i) {
            const ShaderPass& pass = shader->GetPasses()[i];
            // The catch sits inside the loop, so one failing pass is noted and the passes after it
            // are still tried.
            try {
                GlShaderCache::Build(shader->GetName() + " pass " + std::to_string(i), pass.source, shader.get());
            } catch (const EngineError& error) {
                problems.push_back({pass.file, error.what()});
            }
        }
    }
    return problems;
#endif
}

} // namespace Engine
