#pragma once
// ObstacleWarning: shows a player the obstacle the tool is about to meet, so that the rhythm of
// letting go and holding again can be learnt by watching. Every frame of a cut or a grind the
// phase asks it with the tool's way ahead (where the tool would be after holding for a given
// time) and the obstacles in play; it looks m_LookAhead seconds ahead for the first touch.
// A marker lies on the guide line where the tool would meet that obstacle; once the touch is
// m_WarnTime away or nearer, the marker turns to the warning colour and pulses, and a second
// marker rings the obstacle itself. The markers go when the way is clear again: the moment to
// hold. A released tool is asked about too, so a player sees when holding again is safe.
//
// The markers are made from m_MarkerPrefab under this component's object (never under an
// obstacle, whose look is its own), in world space.

#include "game/core/EngineNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/MathTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class GameObject;
class LoadContext;
class Material;
} // namespace Engine

namespace Game {

class AObstacle;

enum class ObstacleAlert { CLEAR, COMING, WARNING };
FORGE_ENUM_NAMES(ObstacleAlert, CLEAR, COMING, WARNING)

class ObstacleWarning : public Component {
    FORGE_OBJECT_TYPE(ObstacleWarning, Component)
public:
    // Where the tool would be, in world space: the centre of its obstacle probe, and the point of
    // the guide line it works there (where the marker lies).
    struct ToolPlace {
        Vector3 probe{0.0f};
        Vector3 mark{0.0f};
    };
    // The tool's place after holding for the given seconds from now.
    using ToolAhead = std::function<ToolPlace(float)>;

    // The steps, in seconds, at which the way ahead is looked at.
    static constexpr float c_Step = 1.0f / 30.0f;

    Ref<GameObject> m_MarkerPrefab; // drawn by a renderer whose material takes the colours
    float m_LookAhead = 0.0f;       // seconds of holding looked at
    float m_WarnTime = 0.0f;        // a touch this near (seconds) is warned of
    float m_MarkerHeight = 0.0f;    // above the guide line
    Color m_MarkerColor{1.0f};      // a touch coming
    Color m_WarningColor{1.0f};     // a touch close: let go
    float m_PulseRate = 0.0f;       // pulses per second of the warning
    float m_PulseScale = 0.0f;      // how much a pulse grows the markers (0.25: a quarter)

    void CheckLoaded(const LoadContext& _Context) const override;

    // Looks at the way ahead and shows what it finds. _ProbeRadius is the tool's probe's.
    // Obstacles gone or stopped (their hit volume off) are left out.
    void Watch(const std::vector<Ref<AObstacle>>& _Obstacles, const ToolAhead& _ToolAt, float _ProbeRadius);
    // Nothing to watch (the tool is not down): the markers go.
    void Hide();

    ObstacleAlert GetAlert() const { return m_Alert; }
    // Seconds of holding to the touch found, while one is.
    float GetTimeToTouch() const { return m_TimeToTouch; }
    // The obstacle the touch is with, while there is one.
    AObstacle* GetComing() const { return m_Coming.Get(); }
    // The marker on the guide line and the one round the obstacle (none before the first watch).
    GameObject* GetMeetMarker() const { return m_MeetMarker.Get(); }
    GameObject* GetObstacleMarker() const { return m_ObstacleMarker.Get(); }

private:
    struct Touch {
        AObstacle* obstacle = nullptr;
        float time = 0.0f;
        Vector3 mark{0.0f};
    };
    // The first touch with _Obstacle in the look-ahead, if any.
    bool FindTouch(AObstacle& _Obstacle, const ToolAhead& _ToolAt, float _ProbeRadius, Touch& _Touch) const;
    GameObject* MakeMarker(std::shared_ptr<Material>& _Material);
    void Place(GameObject& _Marker, Material* _Material, const Vector3& _At, bool _Warning);

    ObstacleAlert m_Alert = ObstacleAlert::CLEAR;
    float m_TimeToTouch = 0.0f;
    Ref<AObstacle> m_Coming;
    Ref<GameObject> m_MeetMarker;
    Ref<GameObject> m_ObstacleMarker;
    std::shared_ptr<Material> m_MeetMaterial;
    std::shared_ptr<Material> m_ObstacleMaterial;
};

} // namespace Game
