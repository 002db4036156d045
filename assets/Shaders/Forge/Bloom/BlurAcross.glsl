// Bloom pass 0: the glow picture, shrunk to the quarter-size target and blurred across.
#include "Forge/Common.glsl"
#include "Forge/Blit.glsl"
#include "Forge/Bloom/Blur.glsl"

#ifdef FRAGMENT
uniform sampler2D _GlowMap;
out vec4 o_Color;
void main() { o_Color = vec4(Blur(_GlowMap, v_UV, u_ScreenParams.zw, vec2(1.0, 0.0), 1.0), 1.0); }
#endif
