#pragma once
// A shader: the named properties materials may set, the render queue, and one or more passes of
// GLSL ES 3.00 with their render states. Shaders are assets: "Shaders/Forge/Lit.json" is the
// shader named "Forge/Lit" (Shader::Find), so that data and code name it the same way.
//
//   {
//     "queue": "GEOMETRY",                   // BACKGROUND, GEOMETRY, ALPHA_TEST, TRANSPARENT, OVERLAY or a number
//     "lit": true,                           // gets the lights, ambient, fog and the shadow map
//     "castShadows": true,                   // renderers with this shader draw into the shadow map
//     "properties": {                        // name: [type, default]
//       "_Color": ["color", "#FFFFFF"],      // color | float | vector | texture
//       "_MainTex": ["texture", "white"],    // white, black, gray or clear
//       "_Metallic": ["float", 0]
//     },
//     "passes": [
//       {"program": "Forge/Lit.glsl", "blend": "OFF", "zWrite": true, "zTest": "LEQUAL", "cull": "BACK"}
//     ]
//   }
//
// A program file holds both stages: it is compiled once with VERTEX and once with FRAGMENT
// defined. '#include "Forge/Common.glsl"' lines pull in other files of the Shaders folder.
// The GL backend sets the uniforms documented in Shaders/Forge/Common.glsl and every uniform named
// like a material property (a texture property X also gets X_ST = (scale, offset) and
// X_TexelSize = (1/width, 1/height, width, height)).

#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"
#include "platform/render/GpuResources.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AssetDatabase;

enum class ShaderPropertyType { COLOR, FLOAT, VECTOR, TEXTURE };
enum class BlendMode { OFF, ALPHA, PREMULTIPLIED, ADDITIVE, SOFT_ADDITIVE, MULTIPLY };
enum class CullMode { BACK, FRONT, OFF };
enum class DepthTest { LEQUAL, LESS, EQUAL, GEQUAL, GREATER, ALWAYS };
FORGE_ENUM_NAMES(BlendMode, OFF, ALPHA, PREMULTIPLIED, ADDITIVE, SOFT_ADDITIVE, MULTIPLY)
FORGE_ENUM_NAMES(CullMode, BACK, FRONT, OFF)
FORGE_ENUM_NAMES(DepthTest, LEQUAL, LESS, EQUAL, GEQUAL, GREATER, ALWAYS)

namespace RenderQueue {
constexpr int BACKGROUND = 1000;
constexpr int GEOMETRY = 2000;
constexpr int ALPHA_TEST = 2450;
// From here on objects are drawn back to front, after every opaque one.
constexpr int TRANSPARENT = 3000;
constexpr int OVERLAY = 4000;
constexpr int FIRST_TRANSPARENT = 2501;
} // namespace RenderQueue

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::FLOAT;
    Vector4 defaultValue{0.0f}; // float in x; colours and vectors whole
    std::string defaultTexture;  // white, black, gray, clear
};

struct ShaderPass {
    std::string source; // both stages, includes expanded
    std::string file;   // for messages
    BlendMode blend = BlendMode::OFF;
    bool zWrite = true;
    DepthTest zTest = DepthTest::LEQUAL;
    CullMode cull = CullMode::BACK;
    // The program only copies its source ("copy": true): a blit through it may be done as a
    // framebuffer copy, without drawing, where the source and destination allow.
    bool copy = false;
};

class Shader {
public:
    Shader(std::string _Name, std::vector<ShaderProperty> _Properties, std::vector<ShaderPass> _Passes, int _Queue, bool _Lit, bool _CastShadows);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // The shader of that name from the running game's assets ("Forge/Lit" is Shaders/Forge/Lit.json);
    // throws AssetError when there is none.
    static std::shared_ptr<const Shader> Find(const std::string& _Name);
    // The loader behind Find and "@Shaders/..." fields.
    static std::shared_ptr<Shader> Load(AssetDatabase& _Assets, const std::string& _AssetPath);

    const std::string& GetName() const { return m_Name; }
    const std::vector<ShaderProperty>& GetProperties() const { return m_Properties; }
    const ShaderProperty* FindProperty(const std::string& _Name) const;
    const std::vector<ShaderPass>& GetPasses() const { return m_Passes; }
    int GetPassCount() const { return static_cast<int>(m_Passes.size()); }
    int GetRenderQueue() const { return m_Queue; }
    bool CastsShadows() const { return m_CastShadows; }

private:
    friend struct GpuCopy;
    mutable GpuCopy m_GpuCopy; // the backend's (its compiled programs)
    std::string m_Name;
    std::vector<ShaderProperty> m_Properties;
    std::vector<ShaderPass> m_Passes;
    int m_Queue;
    bool m_Lit;
    bool m_CastShadows;
};

} // namespace Engine
