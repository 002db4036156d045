/*
 * Builds a forging scene in code: SetUp makes the managers and loads the metal, MakePlate turns a
 * PlateSettings into a plate, and MakeTool places a box the plate can touch. Outlines begin as
 * corner lists, become curve points in StraightPath and reach the plate as BezierPath children.
 * The managers have to exist before a plate is made, and a test that changes m_Level must do so
 * before MakePlate, which hands it to Init. Step then drives plate and tool together, so that both
 * advance by the same scaled distance.
 */
#pragma once
// Plates, tools and the managers they talk to, built in code for the forging tests.

#include "game/core/EngineNames.h"
#include "game/data/LevelData.h"
#include "game/data/MetalData.h"
#include "game/forging/ForgeManager.h"
#include "game/forging/MetalObject_Mesh.h"
#include "game/fx/FX.h"
#include "game/fx/FXManager.h"
#include "game/save/SaveManager.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/geometry/BezierPath.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/MathTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/RuntimeFixture.h"

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ForgingTests {

using namespace Game;
using ShapePoint = MetalObject_Mesh::ShapePoint;
using PointState = MetalObject_Mesh::PointState;

// A closed path of straight segments through _Corners (x, z of the plate), handles at thirds.
inline std::vector<Vector2> StraightPath(const std::vector<Vector2>& _Corners)
{
    std::vector<Vector2> points;
    // Each corner adds itself and two handles, so n corners give 3n points. The modulo joins the
    // last corner to the first without repeating it. An edge from (0, 0) to (0, 3) adds (0, 0),
    // (0, 1) and (0, 2).
    for (size_t i = 0; i < _Corners.size(); ++i) {
        const Vector2 a = _Corners[i];
        const Vector2 b = _Corners[(i + 1) % _Corners.size()];
        points.insert(points.end(), {a, a + (b - a) / 3.0f, a + (b - a) * (2.0f / 3.0f)});
    }
    return points;
}

// The corners go up the left side, along the top and down the right, which is clockwise with x to
// the right and z up. Tests that use point indices rely on this order and on the start at (_X0,
// _Z0).
inline std::vector<Vector2> Rectangle(float _X0, float _Z0, float _X1, float _Z1) { return StraightPath({{_X0, _Z0}, {_X0, _Z1}, {_X1, _Z1}, {_X1, _Z0}}); }

inline std::vector<Vector2> Flat(const std::vector<ShapePoint*>& _Points)
{
    std::vector<Vector2> flat;
    for (const ShapePoint* p : _Points) flat.emplace_back(p->m_Position.x, p->m_Position.z);
    return flat;
}

struct PlateSettings {
    std::vector<Vector2> start = Rectangle(0, 0, 2, 2);
    std::vector<Vector2> target = Rectangle(0.5f, 0.5f, 1.5f, 1.5f);
    std::vector<std::vector<Vector2>> holes;
    // Spacing of the sampled outline points: the default 2 x 2 plate has a perimeter of 8, so 0.25
    // gives 32 points.
    float pointOffset = 0.25f;
    float insertOffset = 10.0f; // no insertions unless a test asks for them
    float maxShapeAngle = 1.0f; // no spikes unless a test asks for them
    bool hasBase = false;
    // The outline lies in x and z, but the base's centre is given in x and y: y here is a z on the
    // plate.
    Vector3 basePosition{0.0f};
    Vector2 baseRect{0.0f};
};

class PlateFixture : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override
    {
        RuntimeFixture::SetUp();
        // The managers a plate looks up when it is made.
        GameObject::Create("SaveManager")->AddComponent<SaveManager>();
        GameObject* forge = GameObject::Create("ForgeManager");
        // Kept inactive while the fields are filled, so that anything run on activation already
        // finds them set.
        forge->SetActive(false);
        m_Forge = forge->AddComponent<ForgeManager>();
        m_Forge->m_SoftForgeSpeedFactor = 0.5f;
        m_Forge->m_HardSpeedFactor = 0.2f;
        m_Forge->m_HapticsRate = 0.1f;
        forge->SetActive(true);
        GameObject* fx = GameObject::Create("FXManager");
        fx->SetActive(false);
        FXManager* manager = fx->AddComponent<FXManager>();
        for (const char* key : {"ForgingSpark", "ForgingChip"}) {
            GameObject* effect = GameObject::Create(key);
            effect->AddComponent<FX>()->m_Delay = 0.1f;
            // The effect only serves as the pack's prefab, so it is switched off and does not play
            // in the scene itself.
            effect->SetActive(false);
            FXManager::FXPack pack;
            pack.m_Key = key;
            pack.m_Prefab = effect->GetComponent<FX>();
            pack.m_MaxCount = 2;
            manager->m_Packs.push_back(pack);
        }
        fx->SetActive(true);
        m_Metal = Resources::Load<MetalData>("Metals/Iron");
        m_Level.m_BorderPrecision = 4;
        // The mesh tests expect the bottom face at y = -0.1, so a change here has to be made there
        // too.
        m_Level.m_BorderHeight = 0.1f;
        m_Level.m_HasForging = true;
    }

    static BezierPath* AddPath(GameObject& _Plate, const std::string& _Name, const std::vector<Vector2>& _Points)
    {
        GameObject* child = GameObject::Create(_Name);
        // With false the child keeps its local placement under the plate, so the path's points
        // count in the plate's own coordinates.
        child->GetTransform()->SetParent(_Plate.GetTransform(), false);
        BezierPath* path = child->AddComponent<BezierPath>();
        path->SetPoints(_Points);
        return path;
    }

    // A plate at the origin, made and set up for a forging level.
    MetalObject_Mesh* MakePlate(const PlateSettings& _Settings, bool _Init = true)
    {
        GameObject* object = GameObject::Create("Plate");
        object->SetActive(false);
        MetalObject_Mesh* plate = object->AddComponent<MetalObject_Mesh>();
        plate->m_MeshFilter = object->AddComponent<MeshFilter>();
        plate->m_MeshRenderer = object->AddComponent<MeshRenderer>();
        // The order matters: the metal comes first and the overlay second, and tests reach the
        // overlay's colour through index 1.
        plate->m_MeshRenderer->SetSharedMaterials({m_Metal->m_Material, Resources::Database().Load<Material>("Materials/Forging/ForgeOverlay")});
        plate->m_StartShape = AddPath(*object, "Start", _Settings.start);
        plate->m_PathShape = AddPath(*object, "Path", _Settings.target);
        for (size_t i = 0; i < _Settings.holes.size(); ++i) plate->m_HoleShapes.push_back(AddPath(*object, "Hole" + std::to_string(i), _Settings.holes[i]));
        plate->m_PerfectMaterial = Resources::Database().Load<Material>("Materials/Forging/PerfectShape");
        plate->m_PointOffset = _Settings.pointOffset;
        plate->m_InsertOffset = _Settings.insertOffset;
        plate->m_MaxShapeAngle = _Settings.maxShapeAngle;
        plate->m_HasBase = _Settings.hasBase;
        plate->m_BasePosition = _Settings.basePosition;
        plate->m_BaseRect = _Settings.baseRect;
        plate->m_BorderPercent = 0.25f;
        plate->m_BorderWidth = 0.02f;
        plate->m_BorderCurve = AnimationCurve::Linear(0, 0, 1, 1);
        plate->m_HighlightDuration = 0.1f;
        plate->m_HighlightMaxAlpha = 0.6f;
        plate->m_TargetLineWidth = 0.05f;
        plate->m_ChipEffectPopRate = 0.1f;
        object->SetActive(true);
        // Init comes after activation and sees m_Level as it is now. Passing false leaves this
        // step to a test that sets the plate up through its MetalObject.
        if (_Init) plate->Init(m_Level, m_Metal);
        return plate;
    }

    // A box on the "Tool" layer: the plate feels it.
    BoxCollider* MakeTool(const Vector3& _Centre, const Vector3& _Size)
    {
        GameObject* tool = GameObject::Create("Tool");
        tool->SetLayer(LayerMask::NameToLayer("Tool"));
        tool->GetTransform()->SetPosition(_Centre);
        BoxCollider* box = tool->AddComponent<BoxCollider>();
        // The box is centred on its position: with z = -0.1 and a depth of 0.1, the face towards
        // the plate lies at z = -0.05.
        box->m_Size = _Size;
        return box;
    }

    // One step of the tool as the forge phase makes it: the plate is asked, pushed, and the
    // tool follows by what it was allowed.
    float Step(MetalObject_Mesh& _Plate, BoxCollider& _Tool, const Vector3& _Step)
    {
        // The plate takes the step with its sign turned round. PrepareOffset gets the full step
        // and answers with the share allowed: with a factor of 0.5, a step of 0.1 moves both sides
        // by 0.05, and with 0 nothing moves.
        const float factor = _Plate.PrepareOffset(-_Step);
        _Plate.Move(-_Step * factor);
        // The tool moves last, because Move works from the tool's position before the step.
        _Tool.GetTransform()->Translate(_Step * factor, Space::WORLD);
        return factor;
    }

    ForgeManager* m_Forge = nullptr;
    std::shared_ptr<const MetalData> m_Metal;
    LevelData m_Level;
};

} // namespace ForgingTests
