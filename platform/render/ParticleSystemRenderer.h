#pragma once
// ParticleSystemRenderer: draws the particles of the ParticleSystem on its object as
// camera-facing quads with its material (slot 0), and their trails, when the system has them
// on, with m_TrailMaterial. Particle colours reach the shader as vertex colours.
//
//   BILLBOARD             square, facing the camera, turned by the particle's rotation
//   STRETCHED_BILLBOARD   along the particle's velocity: m_LengthScale times its size long,
//                         plus m_VelocityScale times its speed (sparks)
//   HORIZONTAL_BILLBOARD  lying flat in x-z (splashes on the ground)
//   VERTICAL_BILLBOARD    upright, turned towards the camera about y

#include "platform/render/DynamicMesh.h"
#include "platform/render/Renderer.h"

namespace Engine {

class ParticleSystem;

enum class ParticleRenderMode { BILLBOARD, STRETCHED_BILLBOARD, HORIZONTAL_BILLBOARD, VERTICAL_BILLBOARD };
FORGE_ENUM_NAMES(ParticleRenderMode, BILLBOARD, STRETCHED_BILLBOARD, HORIZONTAL_BILLBOARD, VERTICAL_BILLBOARD)

class ParticleSystemRenderer : public Renderer {
    FORGE_OBJECT_TYPE(ParticleSystemRenderer, Renderer)
public:
    ParticleRenderMode m_RenderMode = ParticleRenderMode::BILLBOARD;
    float m_LengthScale = 2.0f;
    float m_VelocityScale = 0.0f;
    std::shared_ptr<Material> m_TrailMaterial;
    // Draw far particles first (soft smoke); otherwise in emission order.
    bool m_SortByDistance = false;

    ParticleSystemRenderer();

    // The trail material as assigned, and this renderer's own copy of it (made on first use).
    const std::shared_ptr<Material>& GetSharedTrailMaterial() const { return m_TrailMaterial; }
    void SetTrailMaterial(std::shared_ptr<Material> _Material);
    std::shared_ptr<Material> GetTrailMaterial();

    // World-space quads for the particles and ribbons for their trails, facing _View.
    void BuildGeometry(const ViewInfo& _View, DynamicMesh& _Particles, DynamicMesh& _Trails);
    Bounds GetBounds() const override;
    // The quads with slot 0, then the trails with the trail material; nothing for the shadow map.
    void CollectRenderItems(RenderItems& _Items) override;
    const ParticleSystem* GetSystem() const;

private:
    std::weak_ptr<Material> m_OwnTrailCopy;
    std::vector<int> m_Order;       // sorting scratch
    std::vector<float> m_Distances; // sorting scratch
};

} // namespace Engine
