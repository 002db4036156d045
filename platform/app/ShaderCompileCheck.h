#pragma once
// Compiles shaders the way the GL backend does, in a GL context without a window, to tell which
// do not compile before anything draws with them (the game would draw them magenta).

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Shader;

struct ShaderCompileProblem {
    std::string file; // the pass's program file, as the shader names it
    std::string message;
};

// The passes of _Shaders that do not compile or link; nothing when no GL context can be made
// here, with the reason in _Why.
std::optional<std::vector<ShaderCompileProblem>> CompileShadersOffscreen(const std::vector<std::shared_ptr<const Shader>>& _Shaders,
                                                                         std::string* _Why = nullptr);

} // namespace Engine
