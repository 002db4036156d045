#pragma once
// Inside GlRenderer: what one camera's drawing keeps (its view, lights, shadow map settings,
// draw items and temporaries) and the helpers the renderer's files share. Included only by
// the GlRenderer*.cpp files.

#include "platform/gl/GlRenderer.h"
#include "platform/math/Bounds.h"
#include "platform/math/Mathf.h"
#include "platform/render/DynamicMesh.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

inline constexpr int c_MaxPointLights = 4;

struct GlRenderer::Lights {
    bool hasDirectional = false;
    Vector3 direction{0.0f, 1.0f, 0.0f}; // towards the light
    Vector3 color{0.0f};
    const Light* shadowLight = nullptr;
    Vector3 ambientSky{0.0f}, ambientEquator{0.0f}, ambientGround{0.0f};
    int pointCount = 0;
    Vector4 pointPosition[c_MaxPointLights]{};
    Vector4 pointColor[c_MaxPointLights]{};
    Vector4 fogColor{0.0f};
    Vector4 fogParams{0.0f};
    // RenderSettings::m_Reflections: xyz towards it (unit), w its sharpness; linear colours.
    int reflectionCount = 0;
    Vector4 reflectionDirection[3]{};
    Vector4 reflectionColor[3]{};
};

struct GlRenderer::DrawItem {
    const Renderer* renderer = nullptr;
    const Material* material = nullptr;
    const GlMeshCache::Uploaded* mesh = nullptr;
    const DynamicMesh* geometry = nullptr;
    const Mesh* source = nullptr; // the mesh uploaded as `mesh`, for counting pixels
    int subMesh = 0;
    int queue = RenderQueue::GEOMETRY;
    int order = 0;
    float distance = 0.0f;
    Matrix4x4 objectToWorld{1.0f};
    bool receiveShadows = true;
    bool mirrored = false;
    // The view's point lights whose range reaches the item's bounds (bit i: light i); the
    // others light none of it.
    uint32_t pointLights = ~0u;
};

struct GlRenderer::View {
    Camera* camera = nullptr;
    const Shader* replacement = nullptr;
    int width = 1;
    int height = 1;
    Matrix4x4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    Vector3 position{0.0f};
    ViewInfo info;
    Vector4 planes[6];
    // Where the geometry goes (nullptr: the frame), and the camera's final picture.
    const RenderTexture* cameraTarget = nullptr;
    const RenderTexture* finalTarget = nullptr;
    Lights lights;
    bool shadows = false;
    Matrix4x4 worldToShadow{1.0f};
    Vector4 shadowParams{0.0f};
    float shadowNormalOffset = 0.0f;
    bool depthTextureReady = false;
    RenderItems* items = nullptr; // what the renderers handed over; the draw items point into it
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::map<std::string, std::shared_ptr<RenderTexture>> temporaries;
    std::vector<std::shared_ptr<RenderTexture>> ownTemporaries;
};

namespace GlFrame {

// The six clip planes of a view-projection matrix (x, y, z normal inwards, w offset).
inline void ExtractPlanes(const Matrix4x4& _M, Vector4 _Planes[6])
{
    const Vector4 row0(_M[0][0], _M[1][0], _M[2][0], _M[3][0]);
    const Vector4 row1(_M[0][1], _M[1][1], _M[2][1], _M[3][1]);
    const Vector4 row2(_M[0][2], _M[1][2], _M[2][2], _M[3][2]);
    const Vector4 row3(_M[0][3], _M[1][3], _M[2][3], _M[3][3]);
    _Planes[0] = row3 + row0;
    _Planes[1] = row3 - row0;
    _Planes[2] = row3 + row1;
    _Planes[3] = row3 - row1;
    _Planes[4] = row3 + row2;
    _Planes[5] = row3 - row2;
}

inline bool Visible(const Vector4 _Planes[6], const Bounds& _Bounds)
{
    for (int i = 0; i < 6; ++i) {
        const Vector3 normal(_Planes[i]);
        const float reach = Dot(_Bounds.extents, glm::abs(normal));
        if (Dot(normal, _Bounds.center) + _Planes[i].w + reach < 0.0f) return false;
    }
    return true;
}

// A warning logged the first time it is given (draw problems repeat every frame).
void WarnOnce(const std::string& _Message);
// Copies _Buffers (GL buffer bits) of a _Width x _Height area from one framebuffer to another.
void CopyPixels(uint32_t _From, uint32_t _Into, int _Width, int _Height, uint32_t _Buffers);

} // namespace GlFrame

} // namespace Engine
