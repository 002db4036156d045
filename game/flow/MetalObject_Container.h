#pragma once
#include "game/Common.h"

#include <vector>

namespace Game {

class GameManager;
class MainCamera;
class MetalObject;

// MetalObject_Container: the stack of plates of a level's object, one per pour, bottom first.
// Phase controllers ask it for the top plate (the one they work on) and how high it sits.
//
// Validation seam: the pass-or-fail decision and the presentation of the object
// (Validation, PlayValidationCoroutine, OnHighlightDone) are operations of this class that come
// with the validation phase, together with the lookup of its ValidationManager. m_Score is the
// score of the last validation; m_GameManager and m_MainCamera are looked up for them here.
class MetalObject_Container : public Component {
    FORGE_OBJECT_TYPE(MetalObject_Container, Component)
public:
    std::vector<Ref<MetalObject>> m_Objects;
    Ref<GameManager> m_GameManager;
    Ref<MainCamera> m_MainCamera;
    float m_Score = 0.0f;

    void Awake() override;

    void RegisterObject(MetalObject* _MetalObject);
    // The last registered plate, the top of the stack (none while the stack is empty).
    Ref<MetalObject> GetMetalObject() const;
    // World height of the top plate (0 while the stack is empty).
    float GetHeight() const;
    void RemoveBloom();
};

} // namespace Game
