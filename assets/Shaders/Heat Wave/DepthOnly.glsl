// See "Depth Only.json". Reads the drawn material's own _Color, _MainTex and _Falloff (the
// particle shaders' soft dot) to tell solid from see-through.
#include "Forge/Common.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform float _Falloff;

#ifdef VERTEX
out vec2 v_UV;
out vec2 v_Shape;
out float v_Alpha;
void main()
{
    v_Shape = a_UV;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Alpha = a_Color.a;
    gl_Position = u_ViewProjection * (u_ObjectToWorld * vec4(a_Position, 1.0));
}
#endif

#ifdef FRAGMENT
in vec2 v_UV;
in vec2 v_Shape;
in float v_Alpha;
out vec4 o_Color;
void main()
{
    float alpha = texture(_MainTex, v_UV).a * _Color.a * v_Alpha;
    if (_Falloff > 0.0) {
        vec2 centred = v_Shape * 2.0 - 1.0;
        alpha *= pow(clamp(1.0 - dot(centred, centred), 0.0, 1.0), _Falloff);
    }
    if (alpha < 0.5) discard;
    o_Color = vec4(0.5, 0.5, 1.0, 1.0);
}
#endif
