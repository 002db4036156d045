/*
 * Creates render targets and keeps a shared pool of temporary ones. GetTemporary reuses an idle
 * target of the same size, depth and format or adds a new one, ReleaseTemporary marks it idle, and
 * CollectTemporaries ages the idle ones and is meant to run once per frame.
 */
#include "platform/render/RenderTexture.h"
#include "platform/render/GpuResources.h"

#include <algorithm>
#include <vector>

namespace Engine {

// A temporary nobody asked for in this many frames is dropped from the pool.
static constexpr int c_TemporaryLifetime = 30;

namespace {
struct PoolEntry {
    std::shared_ptr<RenderTexture> target;
    bool inUse = false;
    int idleFrames = 0;
};
std::vector<PoolEntry>& Pool()
{
    static std::vector<PoolEntry> pool;
    return pool;
}
} // namespace

RenderTexture::RenderTexture(int _Width, int _Height, int _DepthBits, RenderTextureFormat _Format, FilterMode _Filter)
    : m_Width(std::max(1, _Width)), m_Height(std::max(1, _Height)), m_DepthBits(_DepthBits <= 0 ? 0 : (_DepthBits <= 16 ? 16 : 24)), m_Format(_Format),
      m_Filter(_Filter)
{
}

RenderTexture::~RenderTexture() { GpuResources::Release(GpuResources::Kind::RENDER_TARGET, m_GpuCopy.handle); }

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int _Width, int _Height, int _DepthBits, RenderTextureFormat _Format, FilterMode _Filter)
{
    const int width = std::max(1, _Width), height = std::max(1, _Height);
    // Rounded exactly as in the constructor, or a request for 20 bits would never match the 24
    // stored in the pool.
    const int depth = _DepthBits <= 0 ? 0 : (_DepthBits <= 16 ? 16 : 24);
    for (PoolEntry& entry : Pool()) {
        const RenderTexture& target = *entry.target;
        if (entry.inUse || target.m_Width != width || target.m_Height != height || target.m_DepthBits != depth || target.m_Format != _Format) continue;
        entry.inUse = true;
        entry.idleFrames = 0;
        // Filter and wrap are not part of the match, so they are set again for the new user.
        entry.target->m_Filter = _Filter;
        entry.target->m_Wrap = WrapMode::CLAMP;
        return entry.target;
    }
    auto target = std::make_shared<RenderTexture>(width, height, depth, _Format, _Filter);
    target->m_Temporary = true;
    target->m_Name = "Temporary";
    Pool().push_back({target, true, 0});
    return target;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& _Target)
{
    for (PoolEntry& entry : Pool()) {
        // A target that is not in the pool is ignored.
        if (entry.target == _Target) entry.inUse = false;
    }
}

void RenderTexture::CollectTemporaries()
{
    auto& pool = Pool();
    for (PoolEntry& entry : pool) {
        if (!entry.inUse) ++entry.idleFrames;
    }
    // The count starts at 0 on reuse and grows only while idle, so a target goes at the 31st
    // collection after its release. The pool drops just its own reference; anyone still holding
    // the target keeps it alive.
    std::erase_if(pool, [](const PoolEntry& _Entry) { return !_Entry.inUse && _Entry.idleFrames > c_TemporaryLifetime; });
}

size_t RenderTexture::GetTemporaryCount() { return Pool().size(); }

} // namespace Engine
