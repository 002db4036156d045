// See Particles.json.
#include "Forge/Common.glsl"

uniform vec4 _Color;
uniform float _Falloff;
uniform float _Frequency;
uniform float _Speed;

#ifdef VERTEX
out vec2 v_Shape;
out vec3 v_World;
out float v_Alpha;
void main()
{
    v_Shape = a_UV;
    vec4 world = u_ObjectToWorld * vec4(a_Position, 1.0);
    v_World = world.xyz;
    v_Alpha = a_Color.a * _Color.a;
    gl_Position = u_ViewProjection * world;
}
#endif

#ifdef FRAGMENT
in vec2 v_Shape;
in vec3 v_World;
in float v_Alpha;
out vec4 o_Color;
void main()
{
    vec2 centred = v_Shape * 2.0 - 1.0;
    float alpha = v_Alpha * pow(clamp(1.0 - dot(centred, centred), 0.0, 1.0), _Falloff);
    float t = u_Time.y * _Speed;
    vec3 p = v_World * _Frequency;
    vec2 ripple = vec2(sin(p.y - t + 1.7 * sin(p.x * 0.6 + p.z * 0.4)), cos(p.y * 0.8 - 0.7 * t + 1.3 * sin(p.z * 0.7 - p.x * 0.3)));
    o_Color = vec4(0.5 + 0.5 * ripple, 1.0, alpha);
}
#endif
