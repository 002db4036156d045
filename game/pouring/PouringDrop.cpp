/*
 * Draws the stream of poured metal as a tube mesh that is rebuilt on each step of two sequences.
 * Play creates the mesh, colours the material and bloom from the metal and starts Fall, which
 * lengthens the tube downwards; Stop starts Drain, which moves the top end down to the bottom and
 * then destroys the game object. Both draw through RefreshLink, which fills the mesh made by Play,
 * so Play must come before Stop.
 */
#include "game/pouring/PouringDrop.h"
#include "game/data/MetalData.h"
#include "game/fx/SelectiveBloom.h"
#include "platform/assets/Fields.h"
#include "platform/core/ObjectFunctions.h"
#include "platform/core/Time.h"
#include "platform/math/Elementary.h"
#include "platform/math/Mathf.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>

namespace Game {

FORGE_DEFINE_TYPE(PouringDrop)

void PouringDrop::DeclareFields(Fields<PouringDrop>& _Fields)
{
    _Fields.Add("m_MeshFilter", &PouringDrop::m_MeshFilter);
    _Fields.Add("m_MeshRenderer", &PouringDrop::m_MeshRenderer);
    _Fields.Add("m_Bloom", &PouringDrop::m_Bloom);
    _Fields.Add("m_Duration", &PouringDrop::m_Duration);
    _Fields.Add("m_PlayCurve", &PouringDrop::m_PlayCurve);
    _Fields.Add("m_StopCurve", &PouringDrop::m_StopCurve);
    _Fields.Add("m_RadiusCurve", &PouringDrop::m_RadiusCurve);
    _Fields.Add("m_RadiusRange", &PouringDrop::m_RadiusRange);
    _Fields.Add("m_AnglePrecision", &PouringDrop::m_AnglePrecision);
    _Fields.Add("m_VertexPrecision", &PouringDrop::m_VertexPrecision);
}

void PouringDrop::Play(const MetalData& _MetalData, std::function<void()> _OnEnded)
{
    m_Mesh = std::make_shared<Mesh>();
    m_Mesh->SetName("Pouring");
    m_MeshRenderer->GetMaterial()->SetColor(_MetalData.m_Color);
    m_Bloom->Color = _MetalData.m_BloomColor;
    m_Bloom->Strength = _MetalData.m_BloomIntensity * 0.5f;
    StartSequence(Fall(std::move(_OnEnded)));
}

void PouringDrop::Stop(std::function<void()> _OnEnded) { StartSequence(Drain(std::move(_OnEnded))); }

Sequence PouringDrop::Fall(std::function<void()> _OnEnded)
{
    // A full-length stream reaches the floor, height 0.
    const float total = GetTransform()->GetPosition().y;
    float t = 0.0f;
    bool ended = false;
    for (;;) {
        // The stream has reached the mould: the puddle may start.
        if (!ended && t > 0.9f) {
            ended = true;
            if (_OnEnded) _OnEnded();
        }
        // Tested after the callback, so one long frame that takes t from 0.5 to 1.2 still draws
        // the tube, then reports on the next pass before leaving.
        if (t >= 1.0f) break; // the tube stays at full length
        t += Time::DeltaTime() / m_Duration;
        RefreshLink(0.0f, Mathf::Lerp(0.0f, total, m_PlayCurve.Evaluate(t)), total);
        co_await NextFrame();
    }
}

Sequence PouringDrop::Drain(std::function<void()> _OnEnded)
{
    const float total = GetTransform()->GetPosition().y;
    float t = 0.0f;
    while (t < 1.0f) {
        t += Time::DeltaTime() / m_Duration;
        RefreshLink(Mathf::Lerp(0.0f, total, m_StopCurve.Evaluate(t)), total, total);
        co_await NextFrame();
    }
    // The callback runs before the object is given up for destruction.
    if (_OnEnded) _OnEnded();
    Destroy(GetGameObject());
}

void PouringDrop::AddRing(float _Distance, float _Radius, std::vector<Vector3>& _Vertices, std::vector<Vector2>& _Uvs) const
{
    // Must equal n in RefreshLink, which computes its indices from it. A precision of 30 gives 12
    // vertices, at 0 to 330 degrees; the seam vertex is not repeated.
    const int count = static_cast<int>(std::floor(360.0f / m_AnglePrecision));
    for (int k = 0; k < count; ++k) {
        const float angle = static_cast<float>(k) * m_AnglePrecision * Mathf::Deg2Rad;
        const Vector3 vertex(_Radius * Mathf::Cos(angle), -_Distance, _Radius * Mathf::Sin(angle));
        _Vertices.push_back(vertex);
        _Uvs.emplace_back(vertex.x, vertex.y);
    }
}

void PouringDrop::RefreshLink(float _From, float _To, float _Total)
{
    const int n = static_cast<int>(std::floor(360.0f / m_AnglePrecision));
    const float range = std::abs(_To - _From);
    const float smallest = m_RadiusRange.x;
    const float largest = m_RadiusRange.y;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    if (range > 0.0f) {
        int ring = 0;
        // The step must be above zero or the loop never ends. A range of 1.0 with steps of 0.3
        // puts rings at 0, 0.3, 0.6 and 0.9, and the closing ring at 1.0 completes the fourth
        // band. The radius depends on the distance from the top end, so the profile moves down
        // with it while draining.
        for (float s = 0.0f; s < range; s += m_VertexPrecision, ++ring) {
            const float radius = smallest + Mathf::Lerp(0.0f, largest - smallest, m_RadiusCurve.Evaluate(s / _Total));
            AddRing(s + _From, radius, vertices, uvs);
            // Two triangles join each vertex of this ring to the next ring down.
            for (int k = 0; k < n; ++k) {
                const int m = ring * n + k;
                // The last vertex wraps round to the first of each ring: with n = 12, m = 11 gives
                // (11, 0, 12) and (23, 11, 12).
                if (k < n - 1) triangles.insert(triangles.end(), {m, m + 1, m + n + 1, m + n, m, m + n + 1});
                else triangles.insert(triangles.end(), {m, m - (n - 1), m + 1, m + n, m, m + 1});
            }
        }
    }
    // The ring at the bottom end has no triangles of its own.
    AddRing(_To, smallest + Mathf::Lerp(0.0f, largest - smallest, m_RadiusCurve.Evaluate(1.0f)), vertices, uvs);

    m_Mesh->Clear();
    m_Mesh->SetVertices(std::move(vertices));
    m_Mesh->SetTriangles(std::move(triangles));
    m_Mesh->SetUVs(std::move(uvs));
    // Normals, bounds and tangents derive from the data just set, so they come last.
    m_Mesh->RecalculateNormals();
    m_Mesh->RecalculateBounds();
    m_Mesh->RecalculateTangents();
    m_MeshFilter->SetMesh(m_Mesh);
}

} // namespace Game
