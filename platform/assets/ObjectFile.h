#pragma once
// Scene and template files: object hierarchies with their components and field values.
//
//   {
//     "name": "Pot", "id": "pot", "active": true, "layer": "Obstacle",
//     "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "components": [ {"type": "Rotate", "enabled": true, "m_Speed": 30} ],
//     "children": [ ... ]
//   }
//
// A node may instead copy a template: {"template": "@Templates/Pot", "name": ..., "position":
// ...}; it may add components and children of its own. A scene file is {"objects": [node, ...]};
// a template file is one node, named after the file unless it says otherwise.

#include "platform/core/TypeInfo.h"

#include <functional>
#include <string>

namespace Engine {

class AssetDatabase;
class GameObject;
class World;
class Scene;
class Transform;

namespace ObjectFile {

// Builds every object of a scene file into _Scene, then wakes them (Awake, OnEnable).
void LoadScene(AssetDatabase& _Assets, World& _World, Scene& _Scene, const std::string& _AssetPath);

// Builds a template file into the template store; _Registered sees the root before the fields
// are read, so that a template may refer to itself.
void LoadTemplate(AssetDatabase& _Assets, const std::string& _AssetPath, const std::function<void(GameObject&)>& _Registered);

} // namespace ObjectFile

// Copies of object hierarchies, with every component's declared fields and references into the
// copied hierarchy remapped to the copy.
namespace ObjectCopier {
// The copy stays dormant: no OnFieldsLoaded, no Awake; the caller finishes it.
GameObject* CopyDormant(const GameObject& _Source, Scene& _Scene, Transform* _Parent, class CopyContext& _Context);
// Calls OnFieldsLoaded on every component of a finished hierarchy.
void FinishLoading(GameObject& _Root);
} // namespace ObjectCopier

} // namespace Engine
