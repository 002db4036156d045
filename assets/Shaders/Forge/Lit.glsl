// Lit surfaces: metal, stone, wood. Colour times texture times vertex colour; metallic and
// smoothness; an emission colour for glowing metal.
#include "Forge/Common.glsl"
#include "Forge/Lighting.glsl"

uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform float _Metallic;
uniform float _Smoothness;
uniform vec4 _EmissionColor;
uniform float _EmissionStrength;
uniform float _Occlusion; // darkens the ambient light (0: none)

#ifdef VERTEX
out vec3 v_Position;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
void main()
{
    vec4 world = u_ObjectToWorld * vec4(a_Position, 1.0);
    v_Position = world.xyz;
    v_Normal = u_ObjectToWorldNormal * a_Normal;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    v_Color = a_Color;
    gl_Position = u_ViewProjection * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_Position;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
void main()
{
    vec4 albedo = texture(_MainTex, v_UV) * _Color * v_Color;
    Surface surface;
    surface.position = v_Position;
    surface.normal = normalize(gl_FrontFacing ? v_Normal : -v_Normal);
    surface.albedo = SrgbToLinear(albedo.rgb);
    surface.metallic = clamp(_Metallic, 0.0, 1.0);
    surface.smoothness = clamp(_Smoothness, 0.0, 1.0);
    surface.occlusion = 1.0 - clamp(_Occlusion, 0.0, 1.0);
    vec3 color = ShadeLit(surface) + SrgbToLinear(_EmissionColor.rgb) * _EmissionStrength;
    o_Color = vec4(FinishColor(color, v_Position), albedo.a);
}
#endif
