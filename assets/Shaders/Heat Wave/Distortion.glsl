// The picture read a little to the side where the distortion map leaves its neutral 0.5: red
// shifts across, green up, by up to _Strength of the picture's width (the same number of
// pixels both ways).
#include "Forge/Common.glsl"
#include "Forge/Blit.glsl"

#ifdef FRAGMENT
uniform float _Strength;
uniform sampler2D _DistortionTex;
out vec4 o_Color;
void main()
{
    vec2 shift = texture(_DistortionTex, v_UV).rg * 2.0 - 1.0;
    shift *= _Strength * vec2(1.0, u_ScreenParams.x / u_ScreenParams.y);
    o_Color = vec4(texture(_MainTex, v_UV + shift).rgb, 1.0);
}
#endif
