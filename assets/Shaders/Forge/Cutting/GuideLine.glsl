// Round dots along a ribbon, each with a thin dark rim so they read on bright and dark metal.
#include "Forge/Common.glsl"

uniform vec4 _Color;
uniform vec4 _MainTex_ST;
uniform float _Width;
uniform float _DotSize;
uniform vec4 _Outline;

#ifdef VERTEX
out vec2 v_UV;
void main()
{
    v_UV = a_UV;
    gl_Position = u_ViewProjection * (u_ObjectToWorld * vec4(a_Position, 1.0));
}
#endif

#ifdef FRAGMENT
in vec2 v_UV;
out vec4 o_Color;
void main()
{
    // In units of one dot period.
    float along = v_UV.y * _MainTex_ST.y + _MainTex_ST.w;
    vec2 p = vec2((v_UV.x - 0.5) * _Width * _MainTex_ST.y, fract(along) - 0.5);
    float radius = 0.5 * min(_Width * _MainTex_ST.y, 1.0) * _DotSize;
    float d = length(p);
    float aa = max(fwidth(d), 1e-4);
    float dot = 1.0 - smoothstep(radius - aa, radius, d);
    float rim = 1.0 - smoothstep(radius * 0.72 - aa, radius * 0.72, d);
    vec3 color = mix(_Outline.rgb, _Color.rgb, rim);
    o_Color = vec4(color, dot * mix(_Outline.a, _Color.a, rim));
}
#endif
