// Particles and trails: texture times colour times tint (twice the tint, so mid grey is
// neutral) times the vertex colour each particle carries. _Falloff above 0 rounds the quad off
// into a soft dot (larger: a smaller, harder core) so that sparks need no picture.
#include "Forge/Common.glsl"

uniform vec4 _Color;
uniform vec4 _TintColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform float _Falloff;
uniform float _Brightness;

#ifdef VERTEX
out vec2 v_UV;
out vec2 v_Shape;
out vec4 v_Color;
void main()
{
    v_Shape = a_UV;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    gl_Position = u_ViewProjection * (u_ObjectToWorld * vec4(a_Position, 1.0));
}
#endif

#ifdef FRAGMENT
in vec2 v_UV;
in vec2 v_Shape;
in vec4 v_Color;
out vec4 o_Color;
void main()
{
    vec4 color = texture(_MainTex, v_UV) * _Color * (2.0 * _TintColor) * v_Color;
    if (_Falloff > 0.0) {
        vec2 centred = v_Shape * 2.0 - 1.0;
        color.a *= pow(clamp(1.0 - dot(centred, centred), 0.0, 1.0), _Falloff);
    }
    color.rgb *= _Brightness;
    o_Color = color;
}
#endif
