// Bloom pass 2: the camera's picture as it is.
#include "Forge/Common.glsl"
#include "Forge/Blit.glsl"

#ifdef FRAGMENT
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_UV); }
#endif
