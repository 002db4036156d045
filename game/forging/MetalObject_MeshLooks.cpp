// MetalObject_Mesh: building the plate's solid mesh, cutting holes, and the plate's looks (the
// metal with the forge overlay, the target model, the highlight).

#include "game/data/MetalData.h"
#include "game/forging/ForgeOverlayMask.h"
#include "game/forging/MathsExtension.h"
#include "game/forging/MetalObject_Mesh.h"
#include "game/forging/SlabMesh.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/geometry/Triangulator.h"
#include "platform/math/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"

#include <algorithm>

namespace Game {

namespace {

// Copies positions in list order without following the ring links, so a list passed in reverse
// yields a reversed outline; CutHole relies on this for its cut-out piece.
std::vector<Vector3> Positions(const std::vector<MetalObject_Mesh::ShapePoint*>& _Points)
{
    std::vector<Vector3> positions;
    positions.reserve(_Points.size());
    for (const MetalObject_Mesh::ShapePoint* point : _Points) positions.push_back(point->m_Position);
    return positions;
}

// The overlay's tint while forging: the metal still to push away reads a little darker.
constexpr Color c_OverlayColor{0.0f, 0.0f, 0.0f, 0.25f};
// The alpha here is not used: HighlightSequence overwrites it with m_HighlightMaxAlpha.
constexpr Color c_HighlightColor{0.0f, 1.0f, 0.0f, 1.0f};
constexpr int c_HighlightPulses = 3;

} // namespace

// Builds a new mesh from the lists alone and changes no member, so the plate, the target model and
// cut-out pieces can share it. Without _WithRounds the result is just the flat top face. The order
// of the rings matters, since the rim's triangles follow it.
std::shared_ptr<Mesh> MetalObject_Mesh::CreateMesh(const std::vector<ShapePoint*>& _Points, const std::vector<std::vector<ShapePoint*>>& _Holes,
                                                   bool _WithRounds) const
{
    std::vector<std::vector<Vector3>> holes;
    for (const std::vector<ShapePoint*>& hole : _Holes) {
        // An empty hole is skipped here and again for the rim, so it leaves no trace in the mesh.
        if (!hole.empty()) holes.push_back(Positions(hole));
    }
    PolygonMesh top = Triangulator::Triangulate(Positions(_Points), holes, VectorUp);
    std::vector<Vector3> vertices = std::move(top.vertices);
    std::vector<Vector2> uvs = std::move(top.uvs);
    // Copied, not moved like the two lists above: AppendBottomFace needs the top face's own
    // triangles after this list has grown by the rim's.
    std::vector<int> triangles = top.triangles;

    if (_WithRounds) {
        // Taken before AddRound appends rim vertices, so that it still counts only the top face's.
        const int topCount = static_cast<int>(vertices.size());
        AddRound(_Points, vertices, uvs, triangles);
        for (const std::vector<ShapePoint*>& hole : _Holes) {
            if (!hole.empty()) AddRound(hole, vertices, uvs, triangles);
        }
        AppendBottomFace(vertices, uvs, triangles, topCount, top.triangles, m_BorderHeight);
    }

    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("Plate");
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    return mesh;
}

// Appends m_BorderPrecision copies of the ring, stacked from height 0 down to m_BorderHeight and
// each pushed out along the point directions by a bulge, then joins neighbouring copies with
// triangles. Existing entries are left alone, so it can be called once per outline or hole on the
// same lists.
void MetalObject_Mesh::AddRound(const std::vector<ShapePoint*>& _RoundPoints, std::vector<Vector3>& _Vertices, std::vector<Vector2>& _Uvs,
                                std::vector<int>& _Tris) const
{
    const int rings = m_BorderPrecision;
    // Without rings there is no rim at all, though CreateMesh still adds the bottom face.
    if (rings <= 0) return;
    const int count = static_cast<int>(_RoundPoints.size());
    const int base = static_cast<int>(_Vertices.size());
    const float height = m_BorderHeight;
    const float width = m_BorderWidth;
    const float percent = m_BorderPercent;
    for (int ring = 0; ring < rings; ++ring) {
        // A single ring has no height to spread over: it stays at the top.
        const float c = rings > 1 ? static_cast<float>(ring) / static_cast<float>(rings - 1) : 0.0f;
        // The bulge follows the curve over the first part of the height, stays at full width in
        // the middle and returns over the last part. With 5 rings and a percent of 0.25, c runs 0,
        // 0.25, 0.5, 0.75, 1: only the first and last rings use the curve, the middle three get
        // the full width. A percent of 0 enters neither branch, so nothing is divided by it.
        float bulge = width;
        if (c < percent) {
            bulge = Mathf::Lerp(0.0f, width, m_BorderCurve.Evaluate(c / percent));
        } else if (c > 1.0f - percent) {
            const float s = (c - (1.0f - percent)) / percent;
            // For a curve from 0 to 1 the factor also runs from 0 to 1, bringing the bulge back to
            // 0 at the bottom. If the curve gives 0.8 at s = 0.5, the factor is 0.2 and the bulge
            // 0.8 of the width, as it is halfway through the upper part.
            bulge = Mathf::Lerp(width, 0.0f, 2.0f * s - m_BorderCurve.Evaluate(s));
        }
        for (const ShapePoint* point : _RoundPoints) {
            const Vector3 vertex = point->m_Position + VectorDown * (c * height) + point->m_Direction * bulge;
            _Vertices.push_back(vertex);
            // Texture coordinates are the local x and z, the same plane as m_PathPolygon, from
            // which the overlay's mask is built.
            _Uvs.emplace_back(vertex.x, vertex.z);
        }
    }
    for (int ring = 0; ring + 1 < rings; ++ring) {
        for (int j = 0; j < count; ++j) {
            const int f = base + ring * count + j;
            // The last point joins back to the first of its ring. With base 10, 4 points and ring
            // 0, j = 3 gives f = 13 and x = 10, hence triangles 13, 17, 14 and 10, 13, 14.
            const int x = j == count - 1 ? base + ring * count : f + 1;
            _Tris.insert(_Tris.end(), {f, f + count, x + count, x, f, x + count});
        }
    }
}

void MetalObject_Mesh::RebuildPlate() { m_MeshFilter->SetMesh(CreateMesh(m_Points, m_Holes, true)); }

std::shared_ptr<Mesh> MetalObject_Mesh::CutHole(std::vector<Vector3>& _HolePoints)
{
    std::vector<Vector2> flat;
    flat.reserve(_HolePoints.size());
    for (const Vector3& p : _HolePoints) flat.emplace_back(p.x, p.z);
    // Holes run opposite to the clockwise outline, which turns their directions and rim triangles
    // towards the opening instead of into the metal.
    if (MathsExtension::IsPolygonClockwise(flat)) std::reverse(_HolePoints.begin(), _HolePoints.end());

    std::vector<ShapePoint*> hole;
    hole.reserve(_HolePoints.size());
    for (const Vector3& position : _HolePoints) {
        ShapePoint* point = NewPoint();
        point->m_PointState = PointState::RUNNING;
        point->m_Position = position;
        hole.push_back(point);
    }
    const size_t count = hole.size();
    for (size_t i = 0; i < count; ++i) {
        hole[i]->m_NextPoint = hole[(i + 1) % count];
        // Adding count first keeps the unsigned index from going below zero: with 4 points, i = 0
        // gives 3.
        hole[i]->m_PreviousPoint = hole[(i + count - 1) % count];
    }
    SetPointsDirection(hole);
    // The hole must be in m_Holes before the rebuild, which reads its holes from there.
    m_Holes.push_back(hole);
    RebuildPlate();

    // Read backwards, the same points give the clockwise order of an outline; no further points
    // are taken from the store.
    std::vector<ShapePoint*> piece(hole.rbegin(), hole.rend());
    return CreateMesh(piece, {}, true);
}

// Changes only what is shown. The outline and holes stay as they were, so the next RebuildPlate
// replaces this mesh.
void MetalObject_Mesh::ReplaceMesh(std::shared_ptr<Mesh> _Mesh) { m_MeshFilter->SetMesh(std::move(_Mesh)); }

void MetalObject_Mesh::SetUpLooks()
{
    m_Material = m_MetalData->m_Material;
    // The overlay is this plate's own copy: its colour and mask belong to this plate alone.
    const std::vector<std::shared_ptr<Material>>& current = m_MeshRenderer->GetSharedMaterials();
    std::shared_ptr<Material> overlay;
    if (current.size() > 1 && current[1]) {
        overlay = std::make_shared<Material>(*current[1]);
        overlay->SetColor(c_OverlayColor);
    }
    // Must be filled before EnableForgeHelper, which reads both slots, and before CreatePathModel,
    // which puts the mask on the overlay. The second slot stays null if the renderer had no second
    // material.
    m_StartMaterials = {m_Material, overlay};
    EnableForgeHelper(true);
}

void MetalObject_Mesh::CreatePathModel()
{
    GameObject* model = GameObject::Create("PathModel");
    model->SetLayer(GetGameObject()->GetLayer());
    model->GetTransform()->SetParent(GetTransform(), false);
    // With no offset or rotation of its own, the model shares the plate's local space, so the
    // target points line up with the outline.
    model->GetTransform()->SetLocalPosition(VectorZero);
    model->GetTransform()->SetLocalRotation(QuaternionIdentity);
    m_PerfectShapeMf = model->AddComponent<MeshFilter>();
    m_PerfectShapeMr = model->AddComponent<MeshRenderer>();
    m_PerfectShapeMr->m_CastShadows = false;
    m_PerfectShapeMr->m_ReceiveShadows = false;
    m_PerfectShapeMf->SetMesh(CreateMesh(m_PathPoints, {}, true));
    m_PerfectShapeMr->SetSharedMaterial(m_PerfectMaterial);
    if (m_PerfectMaterial) {
        const std::shared_ptr<Material> material = m_PerfectShapeMr->GetMaterial();
        Color color = material->GetColor();
        // Starts at zero alpha; HighlightSequence raises and lowers it later.
        color.a = 0.0f;
        material->SetColor(color);
    }

    // The overlay shows the player the metal still outside the target, and the target's line.
    if (const std::shared_ptr<Material>& overlay = m_StartMaterials[1]) {
        const float texel = m_TargetLineWidth * 0.4f;
        const ForgeOverlayMask mask = ForgeOverlayMask::Build(m_PathPolygon, texel, m_TargetLineWidth, m_TargetLineWidth + 2.0f * texel);
        overlay->SetMainTexture(MaterialTexture(std::shared_ptr<const Texture>(mask.texture)));
        overlay->SetMainTextureScale(mask.scale);
        overlay->SetMainTextureOffset(mask.offset);
    }
}

void MetalObject_Mesh::EnableForgeHelper(bool _Enable)
{
    if (_Enable) {
        std::vector<std::shared_ptr<Material>> materials{m_StartMaterials[0]};
        if (m_StartMaterials[1]) materials.push_back(m_StartMaterials[1]);
        m_MeshRenderer->SetSharedMaterials(std::move(materials));
        return;
    }
    const std::vector<std::shared_ptr<Material>>& current = m_MeshRenderer->GetSharedMaterials();
    // Keeps whatever metal is in the first slot now, whereas enabling puts back the one stored by
    // SetUpLooks. An empty list becomes a single null slot.
    m_MeshRenderer->SetSharedMaterials({current.empty() ? nullptr : current.front()});
}

void MetalObject_Mesh::Highlight(std::function<void()> _OnEnded) { StartSequence(HighlightSequence(std::move(_OnEnded))); }

Sequence MetalObject_Mesh::HighlightSequence(std::function<void()> _OnEnded)
{
    // These shared pointers and the callback taken by value live in the coroutine's frame, so they
    // stay valid across the waits below. Either material may be null; the pulses then run their
    // time without it.
    const std::shared_ptr<Material> overlay = m_StartMaterials[1];
    const std::shared_ptr<Material> perfect = m_PerfectShapeMr && m_PerfectMaterial ? m_PerfectShapeMr->GetMaterial() : nullptr;
    const Color meshColor = overlay ? overlay->GetColor() : c_OverlayColor;
    Color highlight = c_HighlightColor;
    highlight.a = m_HighlightMaxAlpha;
    auto show = [&](float _Alpha, const Color& _Overlay) {
        if (perfect) {
            Color color = perfect->GetColor();
            color.a = _Alpha;
            perfect->SetColor(color);
        }
        if (overlay) overlay->SetColor(_Overlay);
    };
    for (int pulse = 0; pulse < c_HighlightPulses; ++pulse) {
        for (float t = 0.0f; t < 1.0f;) {
            show(Mathf::Lerp(0.0f, m_HighlightMaxAlpha, t), Lerp(meshColor, highlight, t));
            // Each half pulse lasts about m_HighlightDuration, so three pulses take about six
            // times that: 3 seconds for 0.5.
            t += Time::DeltaTime() / m_HighlightDuration;
            co_await NextFrame();
        }
        for (float t = 0.0f; t < 1.0f;) {
            show(Mathf::Lerp(m_HighlightMaxAlpha, 0.0f, t), Lerp(highlight, meshColor, t));
            t += Time::DeltaTime() / m_HighlightDuration;
            co_await NextFrame();
        }
    }
    // The last fade step is drawn with t below 1, so the starting colour is set exactly here,
    // before the callback runs.
    if (overlay) overlay->SetColor(meshColor);
    if (_OnEnded) _OnEnded();
}

} // namespace Game
