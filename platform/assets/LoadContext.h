#pragma once
// State of one file being loaded (for references and error messages) and of one copy being made
// (for remapping references into the copy).

#include "platform/core/Errors.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class AssetDatabase;
class GameObject;
class Object;

class LoadContext {
public:
    LoadContext(AssetDatabase& _Assets, std::string _File) : m_Assets(_Assets), m_File(std::move(_File)) {}

    AssetDatabase& GetAssets() const { return m_Assets; }
    const std::string& GetFile() const { return m_File; }
    // "objects[2].components[0](GameManager).m_Threshold"
    std::string GetFieldPath() const;
    [[noreturn]] void Fail(const std::string& _Message) const;
    // The same for one field of the record being checked: "m_PouringCount" below the current path.
    [[noreturn]] void FailField(const std::string& _Field, const std::string& _Message) const;

    // Resolves "Path/To/Child" or "#id" inside the file being loaded; unset for plain data files.
    std::function<GameObject*(const std::string& _Reference)> resolveObject;

    // "[_Index]", the step naming an element of a list.
    static std::string ElementStep(size_t _Index);

    // Names one step of the field path for as long as it lives.
    class Scope {
    public:
        Scope(LoadContext& _Context, std::string _Step) : m_Context(_Context) { m_Context.m_Path.push_back(std::move(_Step)); }
        // An element of a list.
        Scope(LoadContext& _Context, size_t _Index) : Scope(_Context, ElementStep(_Index)) {}
        ~Scope() { m_Context.m_Path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& m_Context;
    };

private:
    AssetDatabase& m_Assets;
    std::string m_File;
    std::vector<std::string> m_Path;
};

class CopyContext {
public:
    // The copy of _Source if it is part of what is being copied, else nullptr.
    Object* Find(const Object* _Source) const
    {
        const auto found = m_Map.find(_Source);
        return found == m_Map.end() ? nullptr : found->second;
    }
    void Add(const Object* _Source, Object* _Copy) { m_Map[_Source] = _Copy; }

private:
    std::unordered_map<const Object*, Object*> m_Map;
};

} // namespace Engine
