#pragma once
// Compiled programs for Shader assets, one per pass, compiled on first use. A pass that does
// not compile is reported once (naming the shader and its file) and drawn with the magenta
// error program instead: bad data never stops the game.
//
// Each program comes with a plan for its uniforms, made once: which are the renderer's own
// (u_ObjectToWorld, u_ViewProjection, ...: see assets/Shaders/Forge/Common.glsl), which read a
// material value, a texture's scale/offset (X_ST) or size (X_TexelSize), and which texture unit
// each sampler uses.

#include "platform/gl/GlProgram.h"
#include "platform/gl/GlSlots.h"
#include "platform/math/MathTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Shader;

enum class GlBuiltin {
    NONE,
    OBJECT_TO_WORLD,
    OBJECT_TO_WORLD_NORMAL,
    WORLD_TO_VIEW,
    PROJECTION,
    VIEW_PROJECTION,
    CAMERA_POSITION,
    TIME,
    SCREEN_PARAMS,
    LIGHT_DIRECTION,
    LIGHT_COLOR,
    AMBIENT_SKY,
    AMBIENT_EQUATOR,
    AMBIENT_GROUND,
    SHADOW_MAP,
    WORLD_TO_SHADOW,
    SHADOW_PARAMS,
    SHADOW_NORMAL_OFFSET,
    POINT_LIGHT_COUNT,
    POINT_LIGHT_POSITION,
    POINT_LIGHT_COLOR,
    FOG_COLOR,
    FOG_PARAMS,
    RECEIVE_SHADOWS,
    REFLECTION_COUNT,
    REFLECTION_DIRECTION,
    REFLECTION_COLOR,
};

struct GlUniformPlan {
    enum class Source { BUILTIN, VALUE, SCALE_OFFSET, TEXEL_SIZE, TEXTURE };
    Source source = Source::VALUE;
    GlBuiltin builtin = GlBuiltin::NONE;
    std::string name; // the material property (without _ST / _TexelSize)
    int location = -1;
    unsigned type = 0;
    int size = 1;
    int unit = -1;                // samplers
    std::string defaultTexture;   // samplers: the shader's default picture
    Vector4 defaultValue{0.0f};
};

struct GlPassProgram {
    std::unique_ptr<GlProgram> program;
    std::vector<GlUniformPlan> uniforms;
    bool failed = false;
};

class GlShaderCache {
public:
    explicit GlShaderCache(uint32_t _Generation);
    ~GlShaderCache();

    // The program of one pass (the error program when it does not compile).
    const GlPassProgram& Get(const Shader& _Shader, int _Pass);
    // Programs of the renderer's own: the shadow caster, the plain copy, the error look.
    const GlPassProgram& GetShadowCaster() { return m_ShadowCaster; }
    const GlPassProgram& GetCopy() { return m_Copy; }
    // The copy that smooths edges (FXAA), for the frame onto the screen.
    const GlPassProgram& GetSmooth() { return m_Smooth; }
    const GlPassProgram& GetScreenTexture() { return m_ScreenTexture; }
    void Release(uint32_t _Handle);

    // Builds a program and its uniform plan from one source with both stages.
    static GlPassProgram Build(const std::string& _Name, const std::string& _Source, const Shader* _Shader);

private:
    struct Compiled {
        std::vector<GlPassProgram> passes;
    };
    GlSlots<Compiled> m_Slots;
    GlPassProgram m_ShadowCaster;
    GlPassProgram m_Copy;
    GlPassProgram m_Smooth;
    GlPassProgram m_ScreenTexture;
    GlPassProgram m_Error;
};

} // namespace Engine
