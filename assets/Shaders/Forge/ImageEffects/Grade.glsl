// A finishing grade for the whole picture: warmth, contrast, saturation and a vignette.
#include "Forge/Common.glsl"
#include "Forge/Blit.glsl"

#ifdef FRAGMENT
uniform vec4 _Tint;
uniform float _Contrast;
uniform float _Saturation;
uniform float _Vignette;
out vec4 o_Color;
void main()
{
    vec3 color = texture(_MainTex, v_UV).rgb;
    color *= _Tint.rgb * 2.0;
    float grey = dot(color, vec3(0.299, 0.587, 0.114));
    color = mix(vec3(grey), color, _Saturation);
    color = (color - 0.5) * _Contrast + 0.5;
    // Aspect-aware, so the vignette is round on a tall screen too.
    vec2 centred = (v_UV - 0.5) * vec2(u_ScreenParams.x / u_ScreenParams.y, 1.0) * 1.4;
    color *= 1.0 - _Vignette * smoothstep(0.12, 0.95, dot(centred, centred));
    o_Color = vec4(clamp(color, 0.0, 1.0), 1.0);
}
#endif
