// The forge overlay: the plate's mask says where the metal lies outside the target (red) and
// where the target's line runs (green); the line is drawn over the tint.
#include "Forge/Common.glsl"

uniform vec4 _Color;
uniform vec4 _LineColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;

#ifdef VERTEX
out vec2 v_UV;
void main()
{
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = u_ViewProjection * (u_ObjectToWorld * vec4(a_Position, 1.0));
}
#endif

#ifdef FRAGMENT
in vec2 v_UV;
out vec4 o_Color;
void main()
{
    vec4 mask = texture(_MainTex, v_UV);
    float line = mask.g * _LineColor.a;
    float tint = mask.r * _Color.a * (1.0 - line);
    float alpha = line + tint;
    vec3 color = alpha > 0.0 ? (_LineColor.rgb * line + _Color.rgb * tint) / alpha : vec3(0.0);
    o_Color = vec4(color, alpha);
}
#endif
