/*
 * Turns a mesh file into a named Mesh, either by filling primitive settings for BuildPrimitive or
 * by reading explicit lists. For explicit lists, everything is read first, then the list lengths
 * are checked against the vertices, then triangles are set, and last the missing normals and the
 * tangents are derived. Errors are reported through one LoadContext made for the file.
 */
#include "platform/render/MeshAsset.h"
#include "platform/assets/Fields.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

#include <nlohmann/json.hpp>

namespace Engine {

template <class T>
static std::vector<T> ReadList(const Json& _Value, LoadContext& _Context)
{
    std::vector<T> out;
    FieldCodec<std::vector<T>>::Load(out, _Value, _Context);
    return out;
}

std::shared_ptr<Mesh> LoadMeshAsset(AssetDatabase& _Assets, const std::string& _AssetPath)
{
    const std::string file = _Assets.Normalize(_AssetPath);
    const Json document = _Assets.ReadJson(file);
    LoadContext context(_Assets, file);
    if (!document.is_object()) context.Fail("expected a mesh object");
    std::shared_ptr<Mesh> mesh;
    // This key alone picks the form, and each form rejects the other's keys: "vertices" next to
    // "primitive" is an error.
    if (document.contains("primitive")) {
        PrimitiveSettings settings;
        for (const auto& [key, value] : document.items()) {
            LoadContext::Scope scope(context, key);
            if (key == "primitive") FieldCodec<PrimitiveShape>::Load(settings.shape, value, context);
            else if (key == "size") FieldCodec<Vector3>::Load(settings.size, value, context);
            else if (key == "radius") FieldCodec<float>::Load(settings.radius, value, context);
            else if (key == "segments") FieldCodec<int>::Load(settings.segments, value, context);
            else if (key == "rings") FieldCodec<int>::Load(settings.rings, value, context);
            else context.Fail("unknown primitive setting (primitive, size, radius, segments, rings)");
        }
        mesh = BuildPrimitive(settings);
    } else {
        mesh = std::make_shared<Mesh>();
        // Held back until the whole file is read, because Mesh::SetTriangles checks indices
        // against the vertices and "triangles" may come before "vertices". "triangles" and
        // "subMeshes" fill the same variable, so the one read later wins.
        std::vector<std::vector<int>> subMeshes;
        bool hasNormals = false;
        for (const auto& [key, value] : document.items()) {
            LoadContext::Scope scope(context, key);
            if (key == "vertices") mesh->SetVertices(ReadList<Vector3>(value, context));
            else if (key == "uvs") mesh->SetUVs(ReadList<Vector2>(value, context));
            else if (key == "normals") {
                mesh->SetNormals(ReadList<Vector3>(value, context));
                hasNormals = true;
            } else if (key == "colors") mesh->SetColors(ReadList<Color>(value, context));
            else if (key == "triangles") subMeshes.assign(1, ReadList<int>(value, context));
            else if (key == "subMeshes") subMeshes = ReadList<std::vector<int>>(value, context);
            else context.Fail("unknown mesh setting (vertices, uvs, normals, colors, triangles, subMeshes)");
        }
        const size_t count = mesh->GetVertices().size();
        // An empty list passes, since these lists are optional. Otherwise there must be one entry
        // per vertex: 3 uvs for 4 vertices fail.
        auto sameCount = [&](size_t _Size, const char* _What) {
            if (_Size != 0 && _Size != count) context.Fail(std::string("has ") + std::to_string(_Size) + " " + _What + " for " + std::to_string(count) + " vertices");
        };
        sameCount(mesh->GetUVs().size(), "uvs");
        sameCount(mesh->GetNormals().size(), "normals");
        sameCount(mesh->GetColors().size(), "colors");
        // A file without triangles still gets one empty sub-mesh.
        mesh->SetSubMeshCount(static_cast<int>(std::max<size_t>(1, subMeshes.size())));
        for (size_t i = 0; i < subMeshes.size(); ++i) {
            try {
                mesh->SetTriangles(subMeshes[i], static_cast<int>(i));
            } catch (const EngineError& error) {
                // The mesh's own error knows neither the file nor the key, so its text is reported
                // again through the context.
                context.Fail(error.what());
            }
        }
        // Must come before the tangents, which are built from the normals. Without texture
        // coordinates there is no u direction, so that step is skipped.
        if (!hasNormals) mesh->RecalculateNormals();
        if (!mesh->GetUVs().empty()) mesh->RecalculateTangents();
    }
    std::string name = file;
    if (const size_t slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
    // Drops the five characters of ".json", so "Meshes/Cone.json" ends up as "Cone".
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) name.resize(name.size() - 5);
    mesh->SetName(name);
    return mesh;
}

} // namespace Engine
