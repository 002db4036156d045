/*
 * Keeps GL copies of meshes and draws them. Get finds a mesh's copy through the handle in its
 * GpuCopy and uploads again when the mesh's version has changed; DrawSubMesh then draws one index
 * range of what Get returned. Geometry given as a DynamicMesh is not cached: DrawDynamic refills
 * one shared set of buffers for each draw, in a layout the constructor records once. The GL
 * context must be current for all of this, the destructor included.
 */
#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlHeaders.h"
#include "platform/gl/GlProgram.h"
#include "platform/render/DynamicMesh.h"
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

// What an attribute a mesh does not have reads as (generic attribute values are context state,
// not vertex-array state, so they are set before every draw).
static const float c_Defaults[5][4] = {{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}};
// The slot order shared by c_Defaults, the buffers and hasAttribute of an upload, and the arrays
// in Upload. DrawDynamic picks its defaults by slot too, 1 for the normal and 4 for the tangent.
static const int c_Locations[5] = {GlAttribute::POSITION, GlAttribute::NORMAL, GlAttribute::UV, GlAttribute::COLOR, GlAttribute::TANGENT};

GlMeshCache::GlMeshCache(uint32_t _Generation) : m_Slots(_Generation)
{
    glGenVertexArrays(1, &m_DynamicArray);
    glGenBuffers(1, &m_DynamicVertices);
    glGenBuffers(1, &m_DynamicIndices);
    // The vertex array remembers the index buffer binding and, for each attribute, the vertex
    // buffer bound when its pointer was set, so DrawDynamic need not set the layout again.
    glBindVertexArray(m_DynamicArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_DynamicVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_DynamicIndices);
    const GLsizei stride = sizeof(DynamicVertex);
    glEnableVertexAttribArray(GlAttribute::POSITION);
    glVertexAttribPointer(GlAttribute::POSITION, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DynamicVertex, position)));
    glEnableVertexAttribArray(GlAttribute::COLOR);
    glVertexAttribPointer(GlAttribute::COLOR, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DynamicVertex, color)));
    glEnableVertexAttribArray(GlAttribute::UV);
    glVertexAttribPointer(GlAttribute::UV, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(DynamicVertex, uv)));
    glDisableVertexAttribArray(GlAttribute::NORMAL);
    glDisableVertexAttribArray(GlAttribute::TANGENT);
    glBindVertexArray(0);
}

static void Free(GlMeshCache::Uploaded& _Mesh)
{
    glDeleteVertexArrays(1, &_Mesh.vertexArray);
    glDeleteBuffers(5, _Mesh.buffers);
    glDeleteBuffers(1, &_Mesh.indexBuffer);
}

GlMeshCache::~GlMeshCache()
{
    m_Slots.ForEach([](Uploaded& _Mesh) { Free(_Mesh); });
    glDeleteVertexArrays(1, &m_DynamicArray);
    glDeleteBuffers(1, &m_DynamicVertices);
    glDeleteBuffers(1, &m_DynamicIndices);
}

void GlMeshCache::Release(uint32_t _Handle)
{
    if (auto mesh = m_Slots.Remove(_Handle)) Free(*mesh);
}

const GlMeshCache::Uploaded* GlMeshCache::Get(const Mesh& _Mesh)
{
    GpuCopy& copy = GpuCopy::Of(_Mesh);
    Uploaded* uploaded = m_Slots.Find(copy.handle);
    if (!uploaded) {
        Uploaded fresh;
        glGenVertexArrays(1, &fresh.vertexArray);
        glGenBuffers(5, fresh.buffers);
        glGenBuffers(1, &fresh.indexBuffer);
        copy.handle = m_Slots.Add(std::move(fresh));
        // The new buffers are empty, so the version noted for an earlier upload must not stand: an
        // unchanged mesh would match it and skip Upload.
        copy.version = 0;
        uploaded = m_Slots.Find(copy.handle);
    }
    if (copy.version != _Mesh.GetVersion()) {
        Upload(_Mesh, *uploaded);
        copy.version = _Mesh.GetVersion();
    }
    // Null means there is nothing to draw: Upload leaves no ranges for a mesh without indices.
    return uploaded->subMeshes.empty() ? nullptr : uploaded;
}

void GlMeshCache::Upload(const Mesh& _Mesh, Uploaded& _Into)
{
    const size_t count = _Mesh.GetVertices().size();
    glBindVertexArray(_Into.vertexArray);
    // One buffer per attribute; an attribute the mesh lacks is a constant instead.
    const void* data[5] = {_Mesh.GetVertices().data(), _Mesh.GetNormals().data(), _Mesh.GetUVs().data(), _Mesh.GetColors().data(), _Mesh.GetTangents().data()};
    const size_t sizes[5] = {count, _Mesh.GetNormals().size(), _Mesh.GetUVs().size(), _Mesh.GetColors().size(), _Mesh.GetTangents().size()};
    const int components[5] = {3, 3, 2, 4, 4};
    for (int slot = 0; slot < 5; ++slot) {
        const auto location = static_cast<GLuint>(c_Locations[slot]);
        // An array counts only with one entry per vertex: 99 normals for 100 vertices are treated
        // as no normals, since a draw could read past the end of the buffer.
        _Into.hasAttribute[slot] = count > 0 && sizes[slot] == count;
        if (_Into.hasAttribute[slot]) {
            glBindBuffer(GL_ARRAY_BUFFER, _Into.buffers[slot]);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * static_cast<size_t>(components[slot]) * sizeof(float)), data[slot], GL_STATIC_DRAW);
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, components[slot], GL_FLOAT, GL_FALSE, 0, nullptr);
        } else {
            // The vertex array is reused by later uploads, so an attribute the mesh has since lost
            // must be switched off.
            glDisableVertexAttribArray(location);
        }
    }

    std::vector<uint32_t> indices;
    _Into.subMeshes.clear();
    for (int sub = 0; sub < _Mesh.GetSubMeshCount(); ++sub) {
        const std::vector<int>& triangles = _Mesh.GetTriangles(sub);
        // A range is the first index and the index count in the joined buffer: sub-meshes of 36
        // and 12 indices become (0, 36) and (36, 12).
        _Into.subMeshes.emplace_back(static_cast<int>(indices.size()), static_cast<int>(triangles.size()));
        indices.insert(indices.end(), triangles.begin(), triangles.end());
    }
    if (indices.empty()) _Into.subMeshes.clear();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _Into.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

int GlMeshCache::DrawSubMesh(const Uploaded& _Mesh, int _SubMesh)
{
    if (_Mesh.subMeshes.empty()) return 0;
    // An index out of range takes the nearest sub-mesh: with two of them, 5 draws sub-mesh 1 and
    // -1 draws sub-mesh 0.
    const auto& [first, count] = _Mesh.subMeshes[static_cast<size_t>(std::clamp(_SubMesh, 0, static_cast<int>(_Mesh.subMeshes.size()) - 1))];
    if (count == 0) return 0;
    glBindVertexArray(_Mesh.vertexArray);
    for (int slot = 0; slot < 5; ++slot) {
        if (!_Mesh.hasAttribute[slot]) glVertexAttrib4fv(static_cast<GLuint>(c_Locations[slot]), c_Defaults[slot]);
    }
    // The offset is in bytes: a range starting at index 36 begins at 36 * 4 = 144.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
    return count / 3;
}

int GlMeshCache::DrawDynamic(const DynamicMesh& _Geometry)
{
    if (_Geometry.IsEmpty()) return 0;
    glBindVertexArray(m_DynamicArray);
    // Fresh storage every draw: the driver need not wait for the previous draw's data.
    glBindBuffer(GL_ARRAY_BUFFER, m_DynamicVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_Geometry.vertices.size() * sizeof(DynamicVertex)), _Geometry.vertices.data(), GL_STREAM_DRAW);
    // The index buffer came bound with the vertex array; the GL_ARRAY_BUFFER binding is not part
    // of that state, hence the explicit bind above.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_Geometry.indices.size() * sizeof(uint32_t)), _Geometry.indices.data(), GL_STREAM_DRAW);
    glVertexAttrib4fv(GlAttribute::NORMAL, c_Defaults[1]);
    glVertexAttrib4fv(GlAttribute::TANGENT, c_Defaults[4]);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_Geometry.indices.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    return static_cast<int>(_Geometry.indices.size() / 3);
}

} // namespace Engine
