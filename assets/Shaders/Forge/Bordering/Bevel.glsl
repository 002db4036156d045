// The ground bevel: polished bare metal with grinding marks along the band.
#include "Forge/Common.glsl"
#include "Forge/Lighting.glsl"

uniform vec4 _Color;
uniform float _Lift;        // how far fresh metal is lifted from the plate's colour to white
uniform float _Metallic;
uniform float _Smoothness;
uniform float _Sheen;       // light the polish throws back whatever the light does
uniform float _MarkCount;   // grinding marks across the band
uniform float _MarkStrength;

#ifdef VERTEX
out vec3 v_Position;
out vec3 v_Normal;
out vec2 v_UV;
out vec3 v_Patches;
void main()
{
    vec4 world = u_ObjectToWorld * vec4(a_Position, 1.0);
    v_Position = world.xyz;
    v_Normal = u_ObjectToWorldNormal * a_Normal;
    v_UV = a_UV;
    v_Patches = PatchesSeen(world.xyz, v_Normal, _Smoothness);
    gl_Position = u_ViewProjection * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_Position;
in vec3 v_Normal;
in vec2 v_UV;
in vec3 v_Patches;
out vec4 o_Color;

float Hash(float _X) { return fract(sin(_X * 127.1) * 43758.5453); }

void main()
{
    // Marks: lines of random brightness across the band, each wavering a little along it.
    float across = v_UV.x * _MarkCount + 0.35 * sin(v_UV.y * 9.0 + floor(v_UV.x * _MarkCount));
    float cell = floor(across);
    float mark = mix(Hash(cell), Hash(cell + 1.0), smoothstep(0.0, 1.0, fract(across)));
    // The middle of the band, where the wheel bears hardest, is the brightest.
    float middle = 1.0 - 0.35 * abs(v_UV.x * 2.0 - 1.0);
    vec3 metal = mix(_Color.rgb, vec3(1.0), _Lift);
    vec3 albedo = SrgbToLinear(metal) * (1.0 - _MarkStrength + _MarkStrength * 2.0 * mark) * middle;
    Surface surface;
    surface.position = v_Position;
    surface.normal = normalize(gl_FrontFacing ? v_Normal : -v_Normal);
    surface.albedo = albedo;
    surface.metallic = clamp(_Metallic, 0.0, 1.0);
    surface.smoothness = clamp(_Smoothness, 0.0, 1.0);
    surface.occlusion = 1.0;
    surface.shadowPlace = ShadowPlaceOf(v_Position, surface.normal);
    surface.patches = v_Patches;
    vec3 color = ShadeLit(surface) + albedo * _Sheen;
    o_Color = vec4(FinishColor(color, v_Position), 1.0);
}
#endif
