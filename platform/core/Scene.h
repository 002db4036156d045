#pragma once
// Scene: owner of a set of scene objects. The runtime keeps three: the active scene (replaced on
// every scene load), the persistent one (objects that survive loads) and the template store
// (dormant hierarchies loaded from template files, copied into the active scene on demand).

#include "platform/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Scene {
public:
    enum class Kind { ACTIVE, PERSISTENT, TEMPLATES };

    Scene(std::string _Name, int _BuildIndex, Kind _Kind);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return m_Name; }
    int GetBuildIndex() const { return m_BuildIndex; }
    Kind GetKind() const { return m_Kind; }

    // A new object at the root (or under _Parent). Dormant objects get no lifecycle calls
    // until the loader wakes them.
    GameObject* CreateObject(const std::string& _Name, Transform* _Parent = nullptr, bool _Dormant = false);

    std::vector<GameObject*> GetRootObjects() const;
    size_t GetObjectCount() const { return m_Objects.size(); }

    // Moves an object and its descendants from another scene into this one.
    void Adopt(GameObject* _Object);

private:
    friend class World;
    void RemoveDestroyed();

    std::string m_Name;
    int m_BuildIndex;
    Kind m_Kind;
    std::vector<std::shared_ptr<GameObject>> m_Objects;
};

} // namespace Engine
