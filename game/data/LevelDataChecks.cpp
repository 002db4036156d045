// What a level file must hold for the game to play it. Every level is checked when it is read,
// before anything of it is played, so a bad value is one data error naming the file and the
// field instead of a crash, a frozen phase or a lost reward later on. A phase that reads a level
// field adds its check here.

#include "game/bordering/MetalObject_Border.h"
#include "game/core/Format.h"
#include "game/cutting/CuttingManager.h"
#include "game/data/LevelData.h"
#include "game/forging/MetalObject_Mesh.h"
#include "game/forging/Tool.h"
#include "platform/assets/AssetDatabase.h"

#include <cmath>

namespace Game {

namespace {

// Rings of the rounded rim: 2 is a bevel, and more than this looks no rounder on a phone while
// every ring adds a copy of the outline to the mesh rebuilt each frame of a pour.
constexpr int32_t c_MaxBorderPrecision = 32;
// A plate thicker than this no longer fits the moulds.
constexpr float c_MaxBorderHeight = 1.0f;
// A hole outline longer than this is bigger than any plate (and would take millions of points).
constexpr float c_MaxHoleLength = 100.0f;
// The same for a plate's own outlines, sampled every few centimetres into the points a move walks.
constexpr float c_MaxOutlineLength = 100.0f;

void CheckCount(const LoadContext& _Context, const char* _Field, int32_t _Value, int32_t _Min, int32_t _Max, const std::string& _Why)
{
    if (_Value < _Min || _Value > _Max) {
        _Context.FailField(_Field, std::to_string(_Value) + " is out of range: " + std::to_string(_Min) + " to " + std::to_string(_Max) + " (" + _Why + ")");
    }
}

void CheckFinite(const LoadContext& _Context, const char* _Field, float _Value)
{
    if (!std::isfinite(_Value)) _Context.FailField(_Field, "expected a finite number, got " + FormatFloat(_Value));
}

void CheckFinite(const LoadContext& _Context, const char* _Field, const Vector3& _Value)
{
    if (!std::isfinite(_Value.x) || !std::isfinite(_Value.y) || !std::isfinite(_Value.z)) {
        _Context.FailField(_Field, "expected finite numbers, got [" + FormatFloat(_Value.x) + ", " + FormatFloat(_Value.y) + ", " + FormatFloat(_Value.z) + "]");
    }
}

void CheckPositive(const LoadContext& _Context, const char* _Field, float _Value, float _Max, const std::string& _Why)
{
    if (!(_Value > 0.0f && _Value <= _Max)) {
        _Context.FailField(_Field, FormatFloat(_Value) + " is out of range: above 0, at most " + FormatFloat(_Max) + " (" + _Why + ")");
    }
}

// A speed of a phase the level plays: at 0 the phase would never end.
void CheckSpeed(const LoadContext& _Context, const char* _Field, float _Value, bool _Played)
{
    CheckFinite(_Context, _Field, _Value);
    if (_Played && !(_Value > 0.0f)) _Context.FailField(_Field, FormatFloat(_Value) + " is out of range: above 0 (at 0 or below the phase never ends)");
}

// The object every level builds, one copy per pour: a plate with its start shape, and its target
// when the level forges it.
void CheckObject(const LoadContext& _Context, const LevelData& _Level)
{
    if (!_Level.m_Object) _Context.FailField("m_Object", "every level needs the template of its object: expected \"@Templates/Plates/...\", got none");
    const Ref<MetalObject_Mesh>& plate = _Level.m_Object->m_Mesh;
    if (!plate) _Context.FailField("m_Object", "the object's template has no plate (its MetalObject's m_Mesh)");
    if (!plate->m_MeshFilter || !plate->m_MeshRenderer) _Context.FailField("m_Object", "the object's plate has no mesh filter or renderer");
    if (!plate->m_StartShape) _Context.FailField("m_Object", "the object's plate has no start shape (m_StartShape)");
    for (const Ref<BezierPath>& hole : plate->m_HoleShapes) {
        if (!hole) _Context.FailField("m_Object", "one of the plate's m_HoleShapes has no path");
    }
    if (_Level.m_HasForging && !plate->m_PathShape) _Context.FailField("m_Object", "the level forges but its plate has no target shape (m_PathShape)");
    auto checkLength = [&](const BezierPath& _Path, const char* _What) {
        const float length = _Path.GetLength();
        if (!(length <= c_MaxOutlineLength)) {
            _Context.FailField("m_Object", std::string("the plate's ") + _What + " is " + FormatFloat(length) + " long: at most " +
                                               FormatFloat(c_MaxOutlineLength) + " (an outline within the moulds)");
        }
    };
    checkLength(*plate->m_StartShape, "start shape (m_StartShape)");
    if (plate->m_PathShape) checkLength(*plate->m_PathShape, "target shape (m_PathShape)");
    for (const Ref<BezierPath>& hole : plate->m_HoleShapes) checkLength(*hole, "hole (m_HoleShapes)");
}

// A level that grinds its plate's edge: the plate's border part with its lines and its grinder,
// and the spots of the obstacles that run along the edge (the second level's lesson is about
// them, and every bordering level has some).
void CheckBorder(const LoadContext& _Context, const LevelData& _Level)
{
    if (!_Level.m_HasBordering) return;
    const Ref<MetalObject_Border>& border = _Level.m_Object->m_Border;
    if (!border) _Context.FailField("m_Object", "the level borders (m_HasBordering) but its plate has no border part (its MetalObject's m_Border)");
    if (!border->m_BorderDotLineRenderer || !border->m_BorderRenderer) {
        _Context.FailField("m_Object", "the plate's border part has no guide line or band template (m_BorderDotLineRenderer, m_BorderRenderer)");
    }
    if (!border->m_BorderToolPrefab || !border->m_BorderToolPrefab->GetComponent<Animator>()) {
        _Context.FailField("m_Object", "the plate's border part has no grinder template with an animator (m_BorderToolPrefab)");
    }
    if (border->m_ObstacleSpots.empty()) _Context.FailField("m_Object", "the level borders but its plate has no obstacle spot (m_ObstacleSpots of its border part)");
    for (const Ref<ObstacleSpot>& spot : border->m_ObstacleSpots) {
        if (!spot) _Context.FailField("m_Object", "one of the m_ObstacleSpots of the plate's border part is none");
    }
}

void CheckTools(const LoadContext& _Context, const LevelData& _Level)
{
    if (!_Level.m_HasForging) return;
    if (_Level.m_Tools.empty()) _Context.FailField("m_Tools", "the level forges (m_HasForging) but offers no tool: expected \"@Tools/...\" entries");
    for (size_t i = 0; i < _Level.m_Tools.size(); ++i) {
        const std::string field = "m_Tools[" + std::to_string(i) + "]";
        const ToolData* tool = _Level.m_Tools[i].get();
        if (!tool) _Context.FailField(field, "expected a tool, got none");
        if (!tool->m_Tool || !tool->m_Tool->GetComponent<Tool>()) _Context.FailField(field, "the tool has no template with a Tool (m_Tool)");
        if (!tool->m_Icon) _Context.FailField(field, "the tool has no icon for its button (m_Icon)");
    }
}

void CheckPassiveObjects(const LoadContext& _Context, const LevelData& _Level)
{
    for (size_t i = 0; i < _Level.m_PassiveObjects.size(); ++i) {
        const std::string field = "m_PassiveObjects[" + std::to_string(i) + "]";
        const PassiveObjectData* passive = _Level.m_PassiveObjects[i].get();
        if (!passive) _Context.FailField(field, "expected a passive object, got none");
        // One model is picked at random each time: there has to be one to pick.
        if (passive->m_Models.empty()) _Context.FailField(field, "the passive object has no model (m_Models)");
        for (const Ref<GameObject>& model : passive->m_Models) {
            if (!model) _Context.FailField(field, "one of the passive object's m_Models is none");
        }
        CheckFinite(_Context, field.c_str(), passive->m_Duration);
    }
}

} // namespace

void LevelData::CheckCuttingHoles(const LoadContext& _Context) const
{
    if (m_CuttingHoles.empty()) {
        _Context.FailField("m_CuttingHoles", "the level cuts (m_HasCutting) but lists no hole: expected \"@Templates/Cutting/Holes/...\" entries");
    }
    for (size_t i = 0; i < m_CuttingHoles.size(); ++i) {
        const std::string field = "m_CuttingHoles[" + std::to_string(i) + "]";
        const CuttingHole* hole = m_CuttingHoles[i].Get();
        if (!hole) _Context.FailField(field, "expected a hole template, got none");
        if (!hole->m_Path) _Context.FailField(field, "the hole has no path (m_Path)");
        // The outline is sampled every c_PathOffset; a hole needs three points to enclose anything.
        const float length = hole->m_Path->GetLength();
        if (!(length <= c_MaxHoleLength)) {
            _Context.FailField(field, "its path is " + FormatFloat(length) + " long: at most " + FormatFloat(c_MaxHoleLength) + " (a hole within a plate)");
        }
        if (hole->GetOutline(CuttingManager::c_PathOffset).size() < 3) {
            _Context.FailField(field, "its path is " + FormatFloat(length) + " long: a hole needs at least three points " +
                                          FormatFloat(CuttingManager::c_PathOffset) + " apart");
        }
    }
}

void LevelData::CheckLoaded(const LoadContext& _Context) const
{
    // Every pour takes a metal the earlier pours did not use.
    const auto metals = static_cast<int32_t>(_Context.GetAssets().ListFolder("Metals").size());
    CheckCount(_Context, "m_PouringCount", m_PouringCount, 1, metals,
               "each pour takes another metal, and the Metals folder holds " + std::to_string(metals));
    CheckCount(_Context, "m_BorderPrecision", m_BorderPrecision, 2, c_MaxBorderPrecision, "rings of the plate's rounded rim");
    CheckPositive(_Context, "m_BorderHeight", m_BorderHeight, c_MaxBorderHeight, "the thickness of one plate");
    if (!m_Mould) _Context.FailField("m_Mould", "every level pours into a mould: expected \"@Templates/Moulds/...\", got none");
    CheckFinite(_Context, "m_MouldYOffset", m_MouldYOffset);
    if (!m_HasCutting && !m_HasBordering) {
        _Context.FailField("m_HasBordering", "neither it nor m_HasCutting is set: a level cuts, borders or both, or it never gets past the object transition");
    }
    CheckSpeed(_Context, "m_CuttingSpeed", m_CuttingSpeed, m_HasCutting);
    if (m_HasCutting) CheckCuttingHoles(_Context);
    CheckSpeed(_Context, "m_BorderingSpeed", m_BorderingSpeed, m_HasBordering);
    CheckObject(_Context, *this);
    CheckBorder(_Context, *this);
    CheckTools(_Context, *this);
    CheckPassiveObjects(_Context, *this);
    if (m_HasKeyEnd && !m_KeyMould) _Context.FailField("m_KeyMould", "a key level fits its lock shape in the chest: expected \"@Templates/End/KeyMoulds/...\", got none");
    if (m_HasKeyEnd && !m_PerfectMesh) _Context.FailField("m_PerfectMesh", "a key level shows its key's exact shape in the lock: expected \"@Meshes/Plates/...\"");

    // Placements of the object and the camera.
    CheckFinite(_Context, "m_PassivePosOffset", m_PassivePosOffset);
    CheckFinite(_Context, "m_PassiveRotation", m_PassiveRotation);
    CheckFinite(_Context, "m_TransitionPosOffset", m_TransitionPosOffset);
    CheckFinite(_Context, "m_TransitionRotation", m_TransitionRotation);
    CheckFinite(_Context, "m_SoakingObjPos", m_SoakingObjPos);
    CheckFinite(_Context, "m_SoakingObjRotation", m_SoakingObjRotation);
    CheckFinite(_Context, "m_SoakingDepth", m_SoakingDepth);
    CheckFinite(_Context, "m_EndObjPos", m_EndObjPos);
    CheckFinite(_Context, "m_EndObjRotation", m_EndObjRotation);
    CheckFinite(_Context, "m_CameraPos", m_CameraPos);
    CheckFinite(_Context, "m_CameraRot", m_CameraRot);
    CheckFinite(_Context, "m_ValidationPosOffset", m_ValidationPosOffset);
    CheckFinite(_Context, "m_ValidationRotation", m_ValidationRotation);
}

} // namespace Game
