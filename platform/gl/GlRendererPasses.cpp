// The frame's passes for the figures: their names, targets and draw calls, and with pass details
// on the pixels each rasterises and the GPU time it takes.

#include "platform/gl/GlFrame.h"
#include "platform/gl/GlHeaders.h"
#include "platform/render/ScreenArea.h"
#include "platform/render/Shader.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#ifndef GL_TIME_ELAPSED_EXT
// Defined only where the GL headers lack the name, so the code builds either way. Whether the
// driver offers the query is asked at run time in SetPassDetails.
#define GL_TIME_ELAPSED_EXT 0x88BF
#endif
#ifndef GL_GPU_DISJOINT_EXT
#define GL_GPU_DISJOINT_EXT 0x8FBB
#endif

namespace Engine {

namespace {

// CPU time of this thread: the counting runs on it while the driver's own threads may draw.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool HasExtension(const char* _Name)
{
    // The names are asked for one by one through the indexed query, so a GL context must be
    // current.
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (name && std::strcmp(name, _Name) == 0) return true;
    }
    return false;
}

} // namespace

// Switch this between passes, not inside one: EndPass ends a query whenever m_CanTimePasses is
// set, so the flag must be the same as when BeginPass ran.
void GlRenderer::SetPassDetails(bool _On)
{
    m_PassDetails = _On;
    m_CanTimePasses = _On && HasExtension("GL_EXT_disjoint_timer_query");
    if (m_CanTimePasses) {
        GLint disjoint = 0;
        glGetIntegerv(GL_GPU_DISJOINT_EXT, &disjoint); // clears the flag
    }
}

// Passes do not nest. The open one is ended first, since GL allows only one elapsed-time query to
// be active at once. The new entry at the back of m_Stats.passes is the one the counters add to.
void GlRenderer::BeginPass(std::string _Name)
{
    EndPass();
    PassStats pass;
    pass.name = std::move(_Name);
    m_Stats.passes.push_back(std::move(pass));
    m_PassOpen = true;
    if (m_CanTimePasses) {
        const size_t index = m_Stats.passes.size() - 1;
        // Query i times pass i. The pool grows only when there are more passes than queries so
        // far, and existing queries are used again.
        if (index >= m_PassQueries.size()) {
            GLuint query = 0;
            glGenQueries(1, &query);
            m_PassQueries.push_back(query);
        }
        glBeginQuery(GL_TIME_ELAPSED_EXT, m_PassQueries[index]);
    }
}

void GlRenderer::EndPass()
{
    // Makes a second call harmless, and lets BeginPass call this even when no pass is open.
    if (!m_PassOpen) return;
    m_PassOpen = false;
    if (m_CanTimePasses) glEndQuery(GL_TIME_ELAPSED_EXT);
}

void GlRenderer::NoteTargetOfPass()
{
    if (!m_PassOpen) return;
    PassStats& pass = m_Stats.passes.back();
    // The size is fixed by the first draw or copy. Until then a later target replaces an earlier
    // one.
    if (pass.drawCalls + pass.copies > 0) return;
    pass.width = m_TargetWidth;
    pass.height = m_TargetHeight;
}

void GlRenderer::CountCopy(int _Width, int _Height)
{
    if (!m_PassOpen) return;
    PassStats& pass = m_Stats.passes.back();
    // A pass that starts with a copy takes its size from that copy.
    if (pass.drawCalls + pass.copies == 0) {
        pass.width = _Width;
        pass.height = _Height;
    }
    ++pass.copies;
    // The cast comes first so that the product is taken in double rather than int.
    CountPixels(static_cast<double>(_Width) * _Height);
}

void GlRenderer::CountPixels(double _Pixels)
{
    if (m_PassDetails && !m_Stats.passes.empty()) m_Stats.passes.back().pixels += _Pixels;
}

void GlRenderer::CountItemPixels(const DrawItem& _Item, const Matrix4x4& _ViewProjection, const ShaderPass* _Pass)
{
    // Camera-facing geometry is drawn unculled.
    const CullMode cull = _Pass && !_Item.geometry ? _Pass->cull : CullMode::OFF;
    CountMeshPixels(_Item.source, _Item.subMesh, _Item.geometry, _Item.objectToWorld, _Item.mirrored, _ViewProjection, cull);
}

// Works out on the CPU how many pixels the triangles cover in the current target, so m_TargetWidth
// and m_TargetHeight must already be set. The thread time this takes is summed in
// m_CountingSeconds.
void GlRenderer::CountMeshPixels(const Mesh* _Mesh, int _SubMesh, const DynamicMesh* _Geometry, const Matrix4x4& _ObjectToWorld, bool _Mirrored,
                                 const Matrix4x4& _ViewProjection, CullMode _Cull)
{
    if (!m_PassDetails) return;
    const double start = ThreadSeconds();
    ScreenAreaView view;
    view.width = m_TargetWidth;
    view.height = m_TargetHeight;
    view.mirrored = _Mirrored;
    view.cull = _Cull;
    double pixels = 0.0;
    if (_Geometry) {
        // Camera-facing geometry is already in world space, so no object matrix is applied.
        view.objectToClip = _ViewProjection;
        pixels = ScreenArea(view, *_Geometry);
    } else if (_Mesh) {
        view.objectToClip = _ViewProjection * _ObjectToWorld;
        // Material slots past the last sub-mesh draw the last one again.
        const int subMesh = std::min(_SubMesh, _Mesh->GetSubMeshCount() - 1);
        if (subMesh >= 0) pixels = ScreenArea(view, _Mesh->GetVertices(), _Mesh->GetTriangles(subMesh));
    }
    CountPixels(pixels);
    m_CountingSeconds += ThreadSeconds() - start;
}

void GlRenderer::ReadPassTimes()
{
    if (!m_CanTimePasses || m_LastPassQueries.empty()) return;
    GLint disjoint = 0;
    // Reading the flag also clears it. If it was set, the timings are unreliable, so each pass
    // read here gets -1 instead of a time.
    glGetIntegerv(GL_GPU_DISJOINT_EXT, &disjoint);
    const size_t count = std::min(m_LastPassQueries.size(), m_LastStats.passes.size());
    for (size_t i = 0; i < count; ++i) {
        GLuint nanoseconds = 0;
        // Asking for the result waits until the GPU has it, so calling this too early stalls the
        // CPU. A result of 2,500,000 becomes 0.0025 seconds.
        glGetQueryObjectuiv(m_LastPassQueries[i], GL_QUERY_RESULT, &nanoseconds);
        m_LastStats.passes[i].gpuSeconds = disjoint ? -1.0 : static_cast<double>(nanoseconds) * 1e-9;
    }
    // With the list empty, another call returns at once instead of reading the same queries again.
    m_LastPassQueries.clear();
}

} // namespace Engine
