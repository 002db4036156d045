// See "Depth Only.json": a solid thing's depth and the neutral colour, nothing read, nothing
// left out, so that what is hidden behind it costs nothing.
#include "Forge/Common.glsl"

#ifdef VERTEX
void main() { gl_Position = u_ViewProjection * (u_ObjectToWorld * vec4(a_Position, 1.0)); }
#endif

#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = vec4(0.5, 0.5, 1.0, 1.0); }
#endif
