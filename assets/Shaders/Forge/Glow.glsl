// A halo around hot things: brightest where the surface faces the eye, fading to nothing at
// the silhouette. Drawn additively on a shell a little larger than the glowing object.
#include "Forge/Common.glsl"

uniform vec4 _Color;
uniform float _Strength;
uniform float _Power;

#ifdef VERTEX
out vec3 v_Position;
out vec3 v_Normal;
void main()
{
    vec4 world = u_ObjectToWorld * vec4(a_Position, 1.0);
    v_Position = world.xyz;
    v_Normal = u_ObjectToWorldNormal * a_Normal;
    gl_Position = u_ViewProjection * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_Position;
in vec3 v_Normal;
out vec4 o_Color;
void main()
{
    vec3 toEye = normalize(u_CameraPosition - v_Position);
    float facing = clamp(dot(normalize(v_Normal), toEye), 0.0, 1.0);
    float glow = pow(facing, max(_Power, 0.01)) * _Strength;
    o_Color = vec4(_Color.rgb * glow, 1.0);
}
#endif
