/*
 * Turns scene and template files into object hierarchies, and copies existing hierarchies. Both
 * work in two passes: objects and components are created first and values filled in second, so a
 * reference can point to something that comes later. A node that names a template starts as a
 * CopyDormant copy, which its own keys then change. FinishLoading follows the values, and waking
 * follows that: LoadScene wakes its roots at the end, a template is left unwoken, and CopyDormant
 * leaves both steps to its caller.
 */
#include "platform/assets/ObjectFile.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Fields.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <nlohmann/json.hpp>

#include <map>

namespace Engine {

namespace ObjectCopier {

// _Context gains an entry for every object and component copied, so the caller can look up the
// counterpart of an original afterwards. Pass a new one for each copy, since entries of an earlier
// copy would still be found.
GameObject* CopyDormant(const GameObject& _Source, Scene& _Scene, Transform* _Parent, CopyContext& _Context)
{
    // First the objects and components, so that every reference has somewhere to point...
    struct Pair {
        const Component* source;
        Component* copy;
    };
    std::vector<Pair> pairs;
    std::function<GameObject*(const GameObject&, Transform*)> build = [&](const GameObject& _From, Transform* _Under) {
        GameObject* copy = _Scene.CreateObject(_From.GetName(), _Under, true);
        copy->SetLayer(_From.GetLayer());
        copy->SetActive(_From.IsActiveSelf());
        _Context.Add(&_From, copy);
        for (const auto& component : _From.GetAllComponents()) {
            Component* made = nullptr;
            if (component.get() == _From.GetTransform()) {
                // A created object already has a plain Transform, so that one is reused; a derived
                // transform type takes its place instead of being added next to it.
                made = &component->GetType() == &Transform::StaticType() ? copy->GetTransform() : copy->ReplaceTransform(component->GetType());
            } else {
                made = copy->AddComponent(component->GetType());
            }
            _Context.Add(component.get(), made);
            pairs.push_back({component.get(), made});
        }
        for (const Transform* child : _From.GetTransform()->GetChildren()) build(*child->GetGameObject(), copy->GetTransform());
        return copy;
    };
    GameObject* root = build(_Source, _Parent);
    // ...then the values.
    for (const Pair& pair : pairs) {
        // If A is the parent of B, a field of A that refers to B can find B's copy in _Context,
        // although B was built after A.
        for (const FieldInfo& field : pair.source->GetType().GetFields()) field.copy(FieldTarget(*pair.source), FieldTarget(*pair.copy), _Context);
    }
    return root;
}

// Run it once the values of the whole hierarchy are set, so that OnFieldsLoaded can read other
// components' fields. Parents come first: a child's OnFieldsLoaded has not run yet when its
// parent's does.
void FinishLoading(GameObject& _Root)
{
    for (const auto& component : _Root.GetAllComponents()) component->OnFieldsLoaded();
    for (const Transform* child : _Root.GetTransform()->GetChildren()) FinishLoading(*child->GetGameObject());
}

} // namespace ObjectCopier

namespace {

// Builds the objects of one file in two passes: objects and components first, field values
// second, so that references may point anywhere in the file.
class FileBuilder {
public:
    FileBuilder(AssetDatabase& _Assets, const std::string& _File, Scene& _Scene, bool _IsTemplate)
        : m_Assets(_Assets), m_Context(_Assets, _File), m_Scene(_Scene), m_IsTemplate(_IsTemplate)
    {
        // The lambda keeps this, so the builder must stay where it was constructed for as long as
        // its context is used.
        m_Context.resolveObject = [this](const std::string& _Reference) { return Resolve(_Reference); };
    }

    // Applies the node's own keys, then its components, then its children by recursion; component
    // values wait for LoadFields. _DefaultName is for nodes without a template, as a copy starts
    // with its source's name.
    GameObject* BuildNode(const Json& _Node, Transform* _Parent, const std::string& _Where, const std::string& _DefaultName)
    {
        LoadContext::Scope scope(m_Context, _Where);
        if (!_Node.is_object()) m_Context.Fail("expected an object node, got " + FieldDetail::TypeOfJson(_Node));

        GameObject* object = nullptr;
        if (_Node.contains("template")) {
            LoadContext::Scope templateScope(m_Context, "template");
            const std::string path = FieldDetail::ReadAssetPath(_Node["template"], m_Context);
            GameObject* source = nullptr;
            try {
                source = m_Assets.LoadTemplate(path);
            } catch (const EngineError& error) {
                FieldDetail::RethrowInContext(error, m_Context);
            }
            // A new context for each template node keeps the references of two copies of one
            // template apart.
            CopyContext copy;
            object = ObjectCopier::CopyDormant(*source, m_Scene, _Parent, copy);
        } else {
            object = m_Scene.CreateObject(_DefaultName, _Parent, true);
        }
        if (!_Parent) m_Roots.push_back(object);

        for (const auto& [key, value] : _Node.items()) {
            LoadContext::Scope keyScope(m_Context, key);
            if (key == "template" || key == "components" || key == "children") continue;
            if (key == "name") {
                if (!value.is_string()) m_Context.Fail("expected a string");
                object->SetName(value.get<std::string>());
            } else if (key == "id") {
                if (!value.is_string()) m_Context.Fail("expected a string");
                // Ids are shared by the whole file, so the same id in two distant nodes fails as
                // well. They come from this file's nodes, not from inside a copied template.
                if (!m_Ids.emplace(value.get<std::string>(), object).second) m_Context.Fail("id \"" + value.get<std::string>() + "\" is used twice");
            } else if (key == "active") {
                bool active = true;
                FieldCodec<bool>::Load(active, value, m_Context);
                object->SetActive(active);
            } else if (key == "layer") {
                object->SetLayer(ReadLayer(value));
            } else if (key == "position" || key == "scale") {
                Vector3 v;
                FieldCodec<Vector3>::Load(v, value, m_Context);
                if (key == "position") object->GetTransform()->SetLocalPosition(v);
                else object->GetTransform()->SetLocalScale(v);
            } else if (key == "rotation") {
                object->GetTransform()->SetLocalRotation(FieldDetail::ReadRotation(value, m_Context));
            } else {
                m_Context.Fail("unknown key (name, id, active, layer, position, rotation, scale, components, children, template)");
            }
        }

        if (_Node.contains("components")) {
            LoadContext::Scope componentsScope(m_Context, "components");
            const Json& components = _Node["components"];
            if (!components.is_array()) m_Context.Fail("expected a list of components");
            for (size_t i = 0; i < components.size(); ++i) BuildComponent(*object, components[i], i);
        }
        // Children come after the components because a transform component replaces the object's
        // transform, and the children have to be created under the new one.
        if (_Node.contains("children")) {
            LoadContext::Scope childrenScope(m_Context, "children");
            const Json& children = _Node["children"];
            if (!children.is_array()) m_Context.Fail("expected a list of child nodes");
            for (size_t i = 0; i < children.size(); ++i) {
                BuildNode(children[i], object->GetTransform(), LoadContext::ElementStep(i), "GameObject");
            }
        }
        return object;
    }

    // Call it once, after the last BuildNode, when every reference target exists. CheckLoaded runs
    // as soon as a component's own values are in, so components later in the file may still lack
    // theirs.
    void LoadFields()
    {
        for (const Pending& pending : m_Pending) {
            LoadContext::Scope scope(m_Context, pending.where);
            const TypeInfo& type = pending.component->GetType();
            for (const auto& [key, value] : pending.node->items()) {
                if (key == "type") continue;
                const FieldInfo* field = type.FindField(key == "enabled" ? std::string("m_Enabled") : key);
                if (!field) {
                    LoadContext::Scope keyScope(m_Context, key);
                    std::string known;
                    for (const FieldInfo& candidate : type.GetFields()) known += (known.empty() ? "" : ", ") + candidate.name;
                    m_Context.Fail(type.GetName() + " has no such field (fields: " + known + ")");
                }
                field->load(FieldTarget(*pending.component), value, m_Context);
            }
            pending.component->CheckLoaded(m_Context);
        }
        // A component that finds its values inconsistent says so with an EngineError; name the file.
        try {
            // Starting from the roots and not from m_Pending also reaches components copied from a
            // template, which this file does not list.
            for (GameObject* root : m_Roots) ObjectCopier::FinishLoading(*root);
        } catch (const EngineError& error) {
            FieldDetail::RethrowInContext(error, m_Context);
        }
    }

    const std::vector<GameObject*>& GetRoots() const { return m_Roots; }
    LoadContext& GetContext() { return m_Context; }

private:
    struct Pending {
        Component* component;
        // Points into the parsed document, which the caller has to keep alive and unchanged until
        // LoadFields is done.
        const Json* node;
        std::string where;
    };

    void BuildComponent(GameObject& _Object, const Json& _Node, size_t _Index)
    {
        LoadContext::Scope scope(m_Context, _Index);
        if (!_Node.is_object() || !_Node.contains("type") || !_Node["type"].is_string()) {
            m_Context.Fail("a component is an object with a \"type\"");
        }
        const std::string typeName = _Node["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type || !type->IsA(Component::StaticType()) || !type->CanCreate()) m_Context.Fail("unknown component type \"" + typeName + "\"");
        Component* component = nullptr;
        if (type->IsA(Transform::StaticType())) {
            // A derived transform may already be in place, from an earlier entry or a copied
            // template; an object has one transform, so another is refused.
            if (&_Object.GetTransform()->GetType() != &Transform::StaticType()) m_Context.Fail("a second transform on " + _Object.GetName());
            component = _Object.ReplaceTransform(*type);
        } else {
            component = _Object.AddComponent(*type);
        }
        // The path is stored as text because the scopes that spell it are gone when LoadFields
        // runs, which puts it back as a single step.
        m_Pending.push_back({component, &_Node, m_Context.GetFieldPath() + "(" + typeName + ")"});
    }

    // An integer is the index itself, so 31 passes and 32 fails; a string goes through the
    // project's layer names. A number written with a fraction, even 3.0, is neither and fails.
    int ReadLayer(const Json& _Value)
    {
        if (_Value.is_number_integer()) {
            const int layer = _Value.get<int>();
            if (layer < 0 || layer > 31) m_Context.Fail("layer index outside 0..31");
            return layer;
        }
        if (!_Value.is_string()) m_Context.Fail("expected a layer name or index");
        const int layer = m_Assets.GetLayers().NameToLayer(_Value.get<std::string>());
        if (layer < 0) m_Context.Fail("unknown layer \"" + _Value.get<std::string>() + "\" (layers are named in ProjectSettings.json)");
        return layer;
    }

    // Returns nullptr when nothing matches and leaves the error to the code that asked. "#id"
    // works alike in scenes and templates, but a path starts below the root in a template and with
    // a root's name in a scene.
    GameObject* Resolve(const std::string& _Reference)
    {
        if (!_Reference.empty() && _Reference[0] == '#') {
            const auto found = m_Ids.find(_Reference.substr(1));
            return found == m_Ids.end() ? nullptr : found->second;
        }
        if (m_IsTemplate) {
            if (m_Roots.empty()) return nullptr;
            if (_Reference == "." || _Reference.empty()) return m_Roots.front();
            Transform* found = m_Roots.front()->GetTransform()->Find(_Reference);
            return found ? found->GetGameObject() : nullptr;
        }
        const size_t slash = _Reference.find('/');
        const std::string rootName = _Reference.substr(0, slash);
        // For "Level/Door/Handle" the root name is "Level" and Find gets "Door/Handle". Roots that
        // share a name are tried in file order until one has the rest of the path; a bare name
        // gives the first.
        for (GameObject* root : m_Roots) {
            if (root->GetName() != rootName) continue;
            if (slash == std::string::npos) return root;
            if (Transform* found = root->GetTransform()->Find(_Reference.substr(slash + 1))) return found->GetGameObject();
        }
        return nullptr;
    }

    AssetDatabase& m_Assets;
    LoadContext m_Context;
    Scene& m_Scene;
    bool m_IsTemplate;
    std::vector<GameObject*> m_Roots;
    std::map<std::string, GameObject*> m_Ids;
    std::vector<Pending> m_Pending;
};

} // namespace

namespace ObjectFile {

void LoadScene(AssetDatabase& _Assets, World& _World, Scene& _Scene, const std::string& _AssetPath)
{
    const std::string path = _Assets.Normalize(_AssetPath);
    const Json document = _Assets.ReadJson(path);
    FileBuilder builder(_Assets, path, _Scene, false);
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        builder.GetContext().Fail("a scene file is {\"objects\": [...]}");
    }
    for (const auto& [key, value] : document.items()) {
        if (key != "objects") {
            LoadContext::Scope scope(builder.GetContext(), key);
            builder.GetContext().Fail("unknown key in a scene file (objects)");
        }
    }
    const Json& objects = document["objects"];
    for (size_t i = 0; i < objects.size(); ++i) builder.BuildNode(objects[i], nullptr, "objects[" + std::to_string(i) + "]", "GameObject");
    builder.LoadFields();
    // The roots wake in one call after all fields are loaded, so no object of the file wakes while
    // another still lacks its values.
    _World.WakeHierarchies(builder.GetRoots());
}

void LoadTemplate(AssetDatabase& _Assets, const std::string& _AssetPath, const std::function<void(GameObject&)>& _Registered)
{
    const std::string path = _Assets.Normalize(_AssetPath);
    const Json document = _Assets.ReadJson(path);
    FileBuilder builder(_Assets, path, _Assets.GetTemplateStore(), true);
    // A template without a name is called after its file: "Templates/Ball.json" gives "Ball".
    GameObject* root = builder.BuildNode(document, nullptr, "", std::filesystem::path(path).stem().string());
    // The callback gets the root before this file's component values are loaded, so whatever it
    // records is in place while LoadFields runs. It has also already run if LoadFields throws.
    _Registered(*root);
    builder.LoadFields();
}

} // namespace ObjectFile

} // namespace Engine
