// A soft hot stripe across a ribbon (u across, v along in metres).
#include "Forge/Common.glsl"

uniform vec4 _Color;
uniform vec4 _MainTex_ST;
uniform vec4 _Core;
uniform float _Flicker;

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
    float across = abs(v_UV.x - 0.5) * 2.0;
    float body = 1.0 - smoothstep(0.55, 1.0, across);
    float core = 1.0 - smoothstep(0.0, 0.45, across);
    float along = v_UV.y * _MainTex_ST.y + _MainTex_ST.w;
    float flicker = 1.0 - _Flicker * (0.5 + 0.5 * sin(along * 6.2831853) * sin(along * 2.3 + 1.7));
    vec3 color = mix(_Color.rgb, _Core.rgb, core * flicker);
    o_Color = vec4(color, body * _Color.a);
}
#endif
