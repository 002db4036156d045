#pragma once

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"

#include <memory>

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
} // namespace Engine

namespace Game {

class ForgeView;

// ToolButtonView: one tool of the forging screen. The selected button is raised and framed; a
// locked one shows a padlock and the level that unlocks it. A tap chooses the tool.
class ToolButtonView : public Component {
    FORGE_OBJECT_TYPE(ToolButtonView, Component)
public:
    Ref<Button> m_Button;
    Ref<RectTransform> m_ButtonTr; // raised when selected
    Ref<Image> m_ButtonImage;      // the tool's icon
    Ref<GameObject> m_Border;      // the selection frame
    Ref<GameObject> m_LockImage;
    Ref<Text> m_NextUnlockText;
    float m_SelectYOffset = 0.0f;
    float m_SelectDuration = 0.0f;
    AnimationCurve m_SelectCurve;

    Ref<ForgeView> m_ForgeView;
    int m_Index = 0;
    bool m_IsSelected = false;

    void Awake() override;
    void Init(int _Index, std::shared_ptr<const Sprite> _Sprite, bool _Enable, int _LevelIndex);
    void Select(bool _Animated);
    void Unselect(bool _Animated);
    void OnClick();

private:
    Sequence Raise(float _From, float _To);
    void PlaceAt(float _Height);
    EventSubscription m_ClickSubscription;
};

} // namespace Game
