#pragma once
// The game's data files under the assets directory, loaded on first use and cached for the whole
// run (templates survive scene loads). Asset paths are relative to the assets directory, with
// '/' separators; ".json" is implied when a path has no extension.
//
//   Load<LevelData>("Levels/Level01")      one data record (a class with declared fields)
//   LoadAll<LevelData>("Levels")           every asset of that type in a resource folder
//   LoadTemplate("Templates/Pot")          a template hierarchy, dormant in the template store
//
// Asset kinds that are not plain records (pictures, meshes, materials) register a loader.

#include "platform/assets/LoadContext.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

class Scene;
class LayerTable;

class AssetDatabase {
public:
    AssetDatabase(std::filesystem::path _Root, Scene& _TemplateStore, LayerTable& _Layers);
    ~AssetDatabase();

    const std::filesystem::path& GetRoot() const { return m_Root; }
    Scene& GetTemplateStore() { return m_TemplateStore; }
    LayerTable& GetLayers() { return m_Layers; }

    // "Levels/Level01" -> "Levels/Level01.json" when the file has no extension of its own.
    std::string Normalize(const std::string& _AssetPath, const char* _DefaultExtension = ".json") const;
    std::filesystem::path FullPath(const std::string& _AssetPath) const { return m_Root / _AssetPath; }
    bool Exists(const std::string& _AssetPath) const;
    // Parses a JSON file (comments allowed); a missing or malformed file is an AssetError.
    Json ReadJson(const std::string& _AssetPath) const;
    // Every file of a folder (and its subfolders) with the extension, sorted by path.
    std::vector<std::string> ListFolder(const std::string& _Folder, const std::string& _Extension = ".json") const;

    template <class T>
    std::shared_ptr<T> Load(const std::string& _AssetPath);
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll(const std::string& _Folder);
    GameObject* LoadTemplate(const std::string& _AssetPath);

    // The asset path something was loaded from, or empty.
    std::string FindPath(const void* _Asset) const;

    using Loader = std::function<std::shared_ptr<void>(AssetDatabase&, const std::string& _NormalizedPath)>;
    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(AssetDatabase&, const std::string&)> _Loader)
    {
        Loaders()[std::type_index(typeid(T))] = [_Loader](AssetDatabase& _Assets, const std::string& _Path) {
            return std::static_pointer_cast<void>(_Loader(_Assets, _Path));
        };
    }

private:
    static std::map<std::type_index, Loader>& Loaders();
    std::shared_ptr<void> LoadUntyped(std::type_index _Type, const std::string& _AssetPath, const std::function<std::shared_ptr<void>(const std::string&)>& _Fallback);

    std::filesystem::path m_Root;
    Scene& m_TemplateStore;
    LayerTable& m_Layers;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> m_Cache;
    std::map<const void*, std::string> m_Paths;
    std::map<std::string, Ref<GameObject>> m_Templates;
    std::set<std::string> m_TemplatesLoading;
};

// A record's own range checks: `void CheckLoaded(const LoadContext&) const`, when it has one,
// runs once its fields are read.
template <class T>
void CheckLoadedRecord(const T& _Record, const LoadContext& _Context)
{
    if constexpr (requires { _Record.CheckLoaded(_Context); }) _Record.CheckLoaded(_Context);
}

namespace FieldDetail {
// Reads a data file holding one record of _Type (an optional "type" must name it), then runs
// _Check on it (Fields.cpp).
void LoadRecordFile(AssetDatabase& _Assets, const std::string& _NormalizedPath, const TypeInfo& _Type, void* _Record,
                    void (*_Check)(const void* _Record, const LoadContext& _Context));
} // namespace FieldDetail

// Loads a record (a class with declared fields) from a JSON object.
template <class T>
std::shared_ptr<T> LoadRecordAsset(AssetDatabase& _Assets, const std::string& _NormalizedPath)
{
    auto record = std::make_shared<T>();
    FieldDetail::LoadRecordFile(_Assets, _NormalizedPath, T::StaticType(), record.get(),
                                [](const void* _Record, const LoadContext& _Context) { CheckLoadedRecord(*static_cast<const T*>(_Record), _Context); });
    return record;
}

template <class T>
std::shared_ptr<T> AssetDatabase::Load(const std::string& _AssetPath)
{
    auto fallback = [&](const std::string& _Path) -> std::shared_ptr<void> {
        if constexpr (requires { T::StaticType(); }) {
            return LoadRecordAsset<T>(*this, _Path);
        } else {
            throw AssetError(_Path, "", "no loader for assets of type " + DemangledName(typeid(T).name()));
        }
    };
    return std::static_pointer_cast<T>(LoadUntyped(std::type_index(typeid(T)), _AssetPath, fallback));
}

template <class T>
std::vector<std::shared_ptr<T>> AssetDatabase::LoadAll(const std::string& _Folder)
{
    std::vector<std::shared_ptr<T>> assets;
    for (const std::string& path : ListFolder(_Folder)) assets.push_back(Load<T>(path));
    return assets;
}

// The runtime's assets, as game code reaches them.
namespace Resources {
template <class T>
std::vector<std::shared_ptr<const T>> LoadAll(const std::string& _Folder);
template <class T>
std::shared_ptr<const T> Load(const std::string& _AssetPath);
AssetDatabase& Database();
} // namespace Resources

template <class T>
std::vector<std::shared_ptr<const T>> Resources::LoadAll(const std::string& _Folder)
{
    std::vector<std::shared_ptr<const T>> assets;
    for (auto& asset : Database().LoadAll<T>(_Folder)) assets.push_back(asset);
    return assets;
}

template <class T>
std::shared_ptr<const T> Resources::Load(const std::string& _AssetPath)
{
    return Database().Load<T>(_AssetPath);
}

} // namespace Engine
