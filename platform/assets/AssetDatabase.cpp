/*
 * Turns asset paths into loaded objects and keeps them, so that asking again for the same path
 * gives the same object. Typed assets pass through LoadUntyped, which picks a registered loader or
 * the caller's fallback; templates have their own table and a set of the paths being loaded. Both
 * tables are keyed by the result of Normalize, so a path must be normalized before it is looked up
 * or stored.
 */
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/JsonText.h"
#include "platform/assets/ObjectFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Installed.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Engine {

AssetDatabase::AssetDatabase(std::filesystem::path _Root, Scene& _TemplateStore, LayerTable& _Layers)
    : m_Root(std::move(_Root)), m_TemplateStore(_TemplateStore), m_Layers(_Layers)
{
}

AssetDatabase::~AssetDatabase() = default;

std::map<std::type_index, AssetDatabase::Loader>& AssetDatabase::Loaders()
{
    // Built on the first call, so a loader can be registered even during static initialization.
    static std::map<std::type_index, Loader> loaders;
    return loaders;
}

std::string AssetDatabase::Normalize(const std::string& _AssetPath, const char* _DefaultExtension) const
{
    std::string path = _AssetPath;
    if (!path.empty() && path[0] == '@') path.erase(0, 1);
    while (!path.empty() && path[0] == '/') path.erase(0, 1);
    const std::filesystem::path asPath(path);
    for (const auto& part : asPath) {
        if (part == "..") throw AssetError(_AssetPath, "", "asset paths may not leave the assets directory");
    }
    // "@Levels/Level01" becomes "Levels/Level01.json", but "Levels/Level.01" already counts as
    // having the extension ".01" and stays as it is.
    if (!asPath.has_extension() && _DefaultExtension) path += _DefaultExtension;
    return path;
}

bool AssetDatabase::Exists(const std::string& _AssetPath) const
{
    // With an error code, a failed lookup in the file system reads as false; a path with ".."
    // still throws from Normalize.
    std::error_code error;
    return std::filesystem::is_regular_file(m_Root / Normalize(_AssetPath), error);
}

Json AssetDatabase::ReadJson(const std::string& _AssetPath) const
{
    const std::string path = Normalize(_AssetPath);
    std::ifstream in(m_Root / path, std::ios::binary);
    if (!in) throw AssetError(path, "", "file not found in " + m_Root.string());
    std::stringstream text;
    text << in.rdbuf();
    try {
        return ParseJsonText(text.str(), true);
    } catch (const JsonTextError& error) {
        throw AssetError(path, error.GetField(), std::string("not valid JSON: ") + error.what());
    }
}

std::vector<std::string> AssetDatabase::ListFolder(const std::string& _Folder, const std::string& _Extension) const
{
    const std::string folder = Normalize(_Folder, nullptr);
    const std::filesystem::path full = m_Root / folder;
    std::error_code error;
    if (!std::filesystem::is_directory(full, error)) throw AssetError(folder, "", "resource folder not found in " + m_Root.string());
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(full)) {
        if (!entry.is_regular_file() || entry.path().extension() != _Extension) continue;
        paths.push_back(std::filesystem::relative(entry.path(), m_Root).generic_string());
    }
    // Directory iteration has no fixed order; sorting makes LoadAll return the same sequence
    // everywhere.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::shared_ptr<void> AssetDatabase::LoadUntyped(std::type_index _Type, const std::string& _AssetPath,
                                                 const std::function<std::shared_ptr<void>(const std::string&)>& _Fallback)
{
    const auto loader = Loaders().find(_Type);
    // A type with a registered loader gets its path without an added extension; only fallback
    // records imply ".json".
    const std::string path = Normalize(_AssetPath, loader == Loaders().end() ? ".json" : nullptr);
    const auto key = std::make_pair(_Type, path);
    if (const auto cached = m_Cache.find(key); cached != m_Cache.end()) return cached->second;
    std::shared_ptr<void> asset = loader != Loaders().end() ? loader->second(*this, path) : _Fallback(path);
    // Stored only after loading succeeded, so a failed load is tried again next time. The cache's
    // ownership also keeps the address used as the key in m_Paths from being reused.
    m_Cache[key] = asset;
    m_Paths[asset.get()] = path;
    return asset;
}

std::string AssetDatabase::FindPath(const void* _Asset) const
{
    const auto found = m_Paths.find(_Asset);
    return found == m_Paths.end() ? std::string() : found->second;
}

GameObject* AssetDatabase::LoadTemplate(const std::string& _AssetPath)
{
    const std::string path = Normalize(_AssetPath);
    if (const auto found = m_Templates.find(path); found != m_Templates.end()) {
        if (GameObject* root = found->second.Get()) return root;
    }
    if (m_TemplatesLoading.count(path)) throw AssetError(path, "", "the template contains a copy of itself");
    m_TemplatesLoading.insert(path);
    try {
        // The callback records the root before the load has returned, so a later request for this
        // path finds it above instead of failing as a cycle.
        ObjectFile::LoadTemplate(*this, path, [this, path](GameObject& _Root) { m_Templates[path] = &_Root; });
    } catch (...) {
        // Left in the set, the path would make the next attempt fail as a copy of itself.
        m_TemplatesLoading.erase(path);
        throw;
    }
    m_TemplatesLoading.erase(path);
    return m_Templates[path].Get();
}

namespace Resources {
AssetDatabase& Database() { return Installed<AssetDatabase>::Get(); }
} // namespace Resources

} // namespace Engine
