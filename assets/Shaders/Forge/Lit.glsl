// Lit surfaces: metal, stone, wood. Colour times texture times vertex colour; metallic and
// smoothness; an emission colour for glowing metal. What is the same for a whole triangle (the
// colour and emission in linear terms, the place in the shadow map) and the surroundings' bright
// patches in the metal are worked out per vertex.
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
out vec4 v_Color; // linear colour times vertex colour, alpha
flat out vec3 v_Emission;
out vec3 v_ShadowPlace;
out vec3 v_ShadowStep;
out vec3 v_Patches;
void main()
{
    vec4 world = u_ObjectToWorld * vec4(a_Position, 1.0);
    v_Position = world.xyz;
    v_Normal = u_ObjectToWorldNormal * a_Normal;
    v_UV = a_UV * _MainTex_ST.xy + _MainTex_ST.zw;
    // Linear colours multiply like the colours seen: (a b)^2.2 = a^2.2 b^2.2.
    v_Color = vec4(SrgbToLinear(_Color.rgb * a_Color.rgb), _Color.a * a_Color.a);
    v_Emission = SrgbToLinear(_EmissionColor.rgb) * _EmissionStrength;
    ShadowPlace(world.xyz, v_Normal, v_ShadowPlace, v_ShadowStep);
    v_Patches = PatchesSeen(world.xyz, v_Normal, _Smoothness);
    gl_Position = u_ViewProjection * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_Position;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
flat in vec3 v_Emission;
in vec3 v_ShadowPlace;
in vec3 v_ShadowStep;
in vec3 v_Patches;
out vec4 o_Color;
void main()
{
    vec4 picture = texture(_MainTex, v_UV);
    // A white picture (the default) is white in linear terms too.
    vec3 pictureLinear = vec3(1.0);
    if (any(lessThan(picture.rgb, vec3(1.0)))) pictureLinear = SrgbToLinear(picture.rgb);
    Surface surface;
    surface.position = v_Position;
    surface.normal = normalize(gl_FrontFacing ? v_Normal : -v_Normal);
    surface.albedo = pictureLinear * v_Color.rgb;
    surface.metallic = clamp(_Metallic, 0.0, 1.0);
    surface.smoothness = clamp(_Smoothness, 0.0, 1.0);
    surface.occlusion = 1.0 - clamp(_Occlusion, 0.0, 1.0);
    surface.shadowPlace = v_ShadowPlace + (gl_FrontFacing ? v_ShadowStep : -v_ShadowStep);
    surface.patches = v_Patches;
    // The picture also shapes the glow (the cracks between cinders); white leaves it as it is.
    vec3 color = ShadeLit(surface) + v_Emission * pictureLinear;
    o_Color = vec4(FinishColor(color, v_Position), picture.a * v_Color.a);
}
#endif
