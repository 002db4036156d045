// A crack in the crack's own frame on the plate: along _Direction from the object's origin,
// both ways, wandering sideways and thinning towards its ends.
#include "Forge/Common.glsl"

uniform vec4 _Color;
uniform vec4 _GlowColor;
uniform vec4 _Direction;
uniform float _Length;
uniform float _Seed;

#ifdef VERTEX
out vec3 v_World;
void main()
{
    vec4 world = u_ObjectToWorld * vec4(a_Position, 1.0);
    v_World = world.xyz;
    gl_Position = u_ViewProjection * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_World;
out vec4 o_Color;

float Hash(float _X) { return fract(sin(_X * 127.1 + _Seed * 311.7) * 43758.5453); }
// Smooth value noise in -1..1.
float Noise(float _X)
{
    float i = floor(_X);
    float f = fract(_X);
    return mix(Hash(i), Hash(i + 1.0), f * f * (3.0 - 2.0 * f)) * 2.0 - 1.0;
}
// Coverage of one jagged line along x in the local frame, reaching _Reach metres.
float Line(vec2 _P, float _Reach, float _Width, float _Salt)
{
    float t = _P.x / _Reach;
    if (t < 0.0 || t > 1.0) return 0.0;
    float wander = (Noise(_P.x * 28.0 + _Salt) * 0.6 + Noise(_P.x * 71.0 + _Salt * 2.0) * 0.4) * 0.035 * t;
    float width = _Width * (1.0 - t * 0.85);
    float d = abs(_P.y - wander);
    float aa = max(fwidth(d), 1e-4);
    return 1.0 - smoothstep(width - aa, width + aa, d);
}
vec2 Turn(vec2 _P, float _Degrees)
{
    float a = radians(_Degrees);
    return vec2(cos(a) * _P.x + sin(a) * _P.y, -sin(a) * _P.x + cos(a) * _P.y);
}
void main()
{
    vec3 origin = u_ObjectToWorld[3].xyz;
    vec2 forward = normalize(_Direction.xz + vec2(1e-6, 0.0));
    vec2 side = vec2(forward.y, -forward.x);
    vec2 d = v_World.xz - origin.xz;
    vec2 p = vec2(dot(d, forward), dot(d, side));
    float crack = max(Line(p, _Length, 0.02, 0.0), Line(-p, _Length * 0.55, 0.016, 5.0));
    crack = max(crack, Line(Turn(p - vec2(_Length * 0.3, 0.0), 35.0), _Length * 0.4, 0.011, 9.0));
    crack = max(crack, Line(Turn(p - vec2(_Length * 0.15, 0.0), -40.0), _Length * 0.3, 0.009, 13.0));
    float heart = exp(-dot(p, p) / (_Length * _Length * 0.06));
    vec3 color = mix(_Color.rgb, _GlowColor.rgb, heart * 0.85);
    // A scorch around the crack's start.
    float scorch = heart * 0.35;
    o_Color = vec4(mix(_Color.rgb, color, crack), max(crack * _Color.a, scorch));
}
#endif
