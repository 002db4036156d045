// A stream of molten metal. The metal's own colour warmed towards _HotColor by _Heat, brighter
// where the stream faces the camera (a round column of light), with bands that flow down along
// it at _FlowSpeed. Texture coordinates are the stream's (x, y): y is minus the distance below
// the lip.
#include "Forge/Common.glsl"
#include "Forge/Lighting.glsl"

uniform vec4 _Color;
uniform vec4 _HotColor;
uniform float _Heat;
uniform float _Brightness;
uniform float _FlowSpeed;
uniform float _Streaks;

#ifdef VERTEX
out vec3 v_Position;
out vec3 v_Normal;
out vec2 v_UV;
void main()
{
    vec4 world = u_ObjectToWorld * vec4(a_Position, 1.0);
    v_Position = world.xyz;
    v_Normal = u_ObjectToWorldNormal * a_Normal;
    v_UV = a_UV;
    gl_Position = u_ViewProjection * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_Position;
in vec3 v_Normal;
in vec2 v_UV;
out vec4 o_Color;
void main()
{
    vec3 normal = normalize(v_Normal);
    vec3 toCamera = normalize(u_CameraPosition - v_Position);
    float facing = abs(dot(normal, toCamera));
    // Bands that run down the stream, wobbling round it.
    float around = atan(v_UV.x, 0.001 + abs(v_UV.x)) + v_Position.z * 7.0;
    float flow = v_UV.y * _Streaks + u_Time.y * _FlowSpeed + 0.8 * sin(around * 3.0 + v_UV.y * 1.7);
    float bands = 0.5 + 0.5 * sin(flow);
    vec3 color = mix(SrgbToLinear(_Color.rgb), SrgbToLinear(_HotColor.rgb), clamp(_Heat, 0.0, 1.0));
    color *= _Brightness * (0.45 + 0.75 * facing * facing) * (0.85 + 0.3 * bands);
    o_Color = vec4(FinishColor(color, v_Position), 1.0);
}
#endif
