// Bloom pass 3: the blurred glow, added on top of the picture (the pass blends additively).
#include "Forge/Common.glsl"
#include "Forge/Blit.glsl"

#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = vec4(texture(_MainTex, v_UV).rgb, 1.0); }
#endif
