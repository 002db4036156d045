/*
 * Builds a ribbon mesh from a list of points and scrolls its texture. Generate walks the points
 * once, placing two vertices at each and joining neighbouring pairs with two triangles, then gives
 * the filter a new mesh. Update moves only the material's offset, so scrolling needs no rebuild.
 * Update and SetColor work through m_MeshRenderer, which Awake looks up and Generate adds when the
 * object has none.
 */
#include "packages/custom/LineRendererPlus.h"
#include "platform/assets/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Rotation.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

#include <memory>

namespace CustomPackages {

FORGE_DEFINE_TYPE(LineRendererPlus)

void LineRendererPlus::DeclareFields(Fields<LineRendererPlus>& _Fields)
{
    _Fields.Add("m_MeshFilter", &LineRendererPlus::m_MeshFilter);
    _Fields.Add("m_MeshRenderer", &LineRendererPlus::m_MeshRenderer);
    _Fields.Add("m_ReverseNormals", &LineRendererPlus::m_ReverseNormals);
    _Fields.Add("m_Angle", &LineRendererPlus::m_Angle);
    _Fields.Add("m_LeftThickness", &LineRendererPlus::m_LeftThickness);
    _Fields.Add("m_RightThickness", &LineRendererPlus::m_RightThickness);
    _Fields.Add("m_HasPaning", &LineRendererPlus::m_HasPaning);
    _Fields.Add("m_PaningSpeed", &LineRendererPlus::m_PaningSpeed);
    _Fields.Add("m_Positions", &LineRendererPlus::m_Positions);
}

void LineRendererPlus::Awake()
{
    if (!m_MeshRenderer) m_MeshRenderer = GetComponent<MeshRenderer>();
}

void LineRendererPlus::Update()
{
    if (!m_HasPaning || !m_MeshRenderer) return;
    m_PaningOffset.y += m_PaningSpeed * Time::DeltaTime();
    m_MeshRenderer->GetMaterial()->SetMainTextureOffset(m_PaningOffset);
}

void LineRendererPlus::Generate(int _StartIndex)
{
    GameObject* object = GetGameObject();
    if (!m_MeshFilter) m_MeshFilter = object->GetComponent<MeshFilter>();
    if (!m_MeshFilter) m_MeshFilter = object->AddComponent<MeshFilter>();
    if (!m_MeshRenderer) m_MeshRenderer = object->GetComponent<MeshRenderer>();
    if (!m_MeshRenderer) m_MeshRenderer = object->AddComponent<MeshRenderer>();

    const std::vector<Vector3>& p = m_Positions;
    const int n = static_cast<int>(p.size());
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("Line");
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    vertices.reserve(static_cast<size_t>(2 * n));
    uvs.reserve(static_cast<size_t>(2 * n));
    triangles.reserve(static_cast<size_t>(6 * std::max(0, n - 1)));
    float s = 0.0f; // running length
    int m = 0;      // point i's left vertex
    for (int i = 0; i < n; ++i) {
        const size_t at = static_cast<size_t>(i);
        // Backwards along the line; inside, smoothed over the two neighbours on each side.
        Vector3 d;
        if (i == 0) {
            d = p[0] - p[1];
        } else if (i == n - 1) {
            d = p[at - 1] - p[at];
            s += Magnitude(d);
        } else {
            d = p[at - 1] - p[at + 1];
            // The wider smoothing needs two neighbours on each side, so with 6 points it applies
            // to points 2 and 3, while points 1 and 4 keep the direction from one neighbour on
            // each side.
            if (i >= 2 && i <= n - 3) d = 0.5f * (p[at - 1] - p[at + 1] + p[at - 2] - p[at + 2]);
            s += Magnitude(d);
        }
        // With m_Angle 0 and a line running towards +z, d points to -z and side is (1, 0, 0), so
        // the left vertex lies towards -x and the right one towards +x.
        const Vector3 side = AngleAxis(m_Angle, d) * Normalize(Cross(d, VectorUp));
        vertices.push_back(p[at] - side * m_LeftThickness);
        uvs.emplace_back(0.0f, s);
        vertices.push_back(p[at] + side * m_RightThickness);
        uvs.emplace_back(1.0f, s);
        // Vertices are made for every point but faces only from _StartIndex on, so the texture
        // stays in place as the line shrinks. With 4 points and a start of 1, 8 vertices carry 2
        // quads, 12 indices.
        if (i >= _StartIndex && i < n - 1) {
            // The two orders wind the same triangles opposite ways, which also turns the normals
            // that RecalculateNormals derives from them.
            if (m_ReverseNormals) triangles.insert(triangles.end(), {m, m + 1, m + 3, m + 2, m, m + 3});
            else triangles.insert(triangles.end(), {m + 1, m, m + 3, m, m + 2, m + 3});
        }
        m += 2;
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetUVs(std::move(uvs));
    mesh->RecalculateNormals();
    m_MeshFilter->SetSharedMesh(std::move(mesh));
}

// Needs a renderer: one that was set, found by Awake or added by an earlier Generate.
void LineRendererPlus::SetColor(const Color& _Color) { m_MeshRenderer->GetMaterial()->SetColor(_Color); }

} // namespace CustomPackages
