// Bloom pass 1: the shrunk glow blurred down.
#include "Forge/Common.glsl"
#include "Forge/Blit.glsl"
#include "Forge/Bloom/Blur.glsl"

#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = vec4(Blur(_MainTex, v_UV, u_ScreenParams.zw, vec2(0.0, 1.0), 0.0), 1.0); }
#endif
