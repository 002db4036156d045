/*
 * Binds the start and end poses, duration, curve and candidate models of a moving decoration to
 * asset field names; each string is the key by which its member is declared.
 */
#include "game/data/PassiveObjectData.h"
#include "platform/assets/Fields.h"

namespace Game {

FORGE_DEFINE_TYPE(PassiveObjectData)

void PassiveObjectData::DeclareFields(Fields<PassiveObjectData>& _Fields)
{
    _Fields.Add("m_From", &PassiveObjectData::m_From);
    _Fields.Add("m_To", &PassiveObjectData::m_To);
    _Fields.Add("m_FromRot", &PassiveObjectData::m_FromRot);
    _Fields.Add("m_ToRot", &PassiveObjectData::m_ToRot);
    _Fields.Add("m_Duration", &PassiveObjectData::m_Duration);
    _Fields.Add("m_Curve", &PassiveObjectData::m_Curve);
    _Fields.Add("m_Models", &PassiveObjectData::m_Models);
}

} // namespace Game
