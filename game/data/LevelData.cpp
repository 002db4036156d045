/*
 * Ties the data members of LevelData to the names they have in a level file. The level checks pass
 * these same names to FailField, so an error points at the entry to correct. A new member needs a
 * line here as well, otherwise it keeps the initial value given in the class.
 */
#include "game/data/LevelData.h"
#include "game/data/PassiveObjectData.h"
#include "game/data/ToolData.h"
#include "platform/assets/Fields.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Sprite.h"

namespace Game {

FORGE_DEFINE_TYPE(LevelData)

void LevelData::DeclareFields(Fields<LevelData>& _Fields)
{
    _Fields.Add("m_Active", &LevelData::m_Active);
    _Fields.Add("m_Order", &LevelData::m_Order);
    _Fields.Add("m_Icon", &LevelData::m_Icon);
    _Fields.Add("m_Object", &LevelData::m_Object);
    _Fields.Add("m_PouringCount", &LevelData::m_PouringCount);
    _Fields.Add("m_BorderPrecision", &LevelData::m_BorderPrecision);
    _Fields.Add("m_BorderHeight", &LevelData::m_BorderHeight);
    _Fields.Add("m_Mould", &LevelData::m_Mould);
    _Fields.Add("m_MouldYOffset", &LevelData::m_MouldYOffset);
    _Fields.Add("m_PassiveObjects", &LevelData::m_PassiveObjects);
    _Fields.Add("m_PassivePosOffset", &LevelData::m_PassivePosOffset);
    _Fields.Add("m_PassiveRotation", &LevelData::m_PassiveRotation);
    // Decides whether m_Tools matters: CheckTools skips the list when this is false and refuses an
    // empty one when it is true.
    _Fields.Add("m_HasForging", &LevelData::m_HasForging);
    _Fields.Add("m_Tools", &LevelData::m_Tools);
    _Fields.Add("m_PerfectMesh", &LevelData::m_PerfectMesh);
    _Fields.Add("m_TransitionPosOffset", &LevelData::m_TransitionPosOffset);
    _Fields.Add("m_TransitionRotation", &LevelData::m_TransitionRotation);
    // At least one of this and m_HasBordering must be true, or CheckLoaded refuses the level. The
    // speed that belongs to a set flag must be above 0.
    _Fields.Add("m_HasCutting", &LevelData::m_HasCutting);
    _Fields.Add("m_CuttingSpeed", &LevelData::m_CuttingSpeed);
    _Fields.Add("m_CuttingHoles", &LevelData::m_CuttingHoles);
    _Fields.Add("m_HasBordering", &LevelData::m_HasBordering);
    _Fields.Add("m_BorderingSpeed", &LevelData::m_BorderingSpeed);
    _Fields.Add("m_HasSoaking", &LevelData::m_HasSoaking);
    _Fields.Add("m_SoakingObjPos", &LevelData::m_SoakingObjPos);
    _Fields.Add("m_SoakingObjRotation", &LevelData::m_SoakingObjRotation);
    _Fields.Add("m_SoakingDepth", &LevelData::m_SoakingDepth);
    _Fields.Add("m_EndObjPos", &LevelData::m_EndObjPos);
    _Fields.Add("m_EndObjRotation", &LevelData::m_EndObjRotation);
    _Fields.Add("m_CameraPos", &LevelData::m_CameraPos);
    _Fields.Add("m_CameraRot", &LevelData::m_CameraRot);
    // When set, both m_KeyMould and m_PerfectMesh are required; without it the checks accept a
    // level that has neither.
    _Fields.Add("m_HasKeyEnd", &LevelData::m_HasKeyEnd);
    _Fields.Add("m_KeyMould", &LevelData::m_KeyMould);
    _Fields.Add("m_HasSwordEnd", &LevelData::m_HasSwordEnd);
    _Fields.Add("m_HasShieldEnd", &LevelData::m_HasShieldEnd);
    _Fields.Add("m_ValidationPosOffset", &LevelData::m_ValidationPosOffset);
    _Fields.Add("m_ValidationRotation", &LevelData::m_ValidationRotation);
}

} // namespace Game
