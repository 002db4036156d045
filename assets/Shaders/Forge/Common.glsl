// What the renderer sets for every draw. Include first; then declare material properties as
// uniforms of the same names (a texture X also gets X_ST = (scale, offset) and
// X_TexelSize = (1/width, 1/height, width, height)).
//
// Vertex inputs: a_Position, a_Normal, a_UV, a_Color (white when the mesh has none), a_Tangent.
// The world is left-handed (y up, z forward); front faces turn clockwise on screen.

uniform mat4 u_ObjectToWorld;
uniform mat3 u_ObjectToWorldNormal;
uniform mat4 u_WorldToView;
uniform mat4 u_Projection;
uniform mat4 u_ViewProjection;
uniform vec3 u_CameraPosition;
uniform vec4 u_Time;         // seconds: (t / 20, t, 2 t, 3 t)
uniform vec4 u_ScreenParams; // target width, height, 1 / width, 1 / height

#ifdef VERTEX
in vec3 a_Position;
in vec3 a_Normal;
in vec2 a_UV;
in vec4 a_Color;
in vec4 a_Tangent;
#endif

// Colours are authored as seen (sRGB); light adds up linearly.
vec3 SrgbToLinear(vec3 _Color) { return pow(max(_Color, vec3(0.0)), vec3(2.2)); }
vec3 LinearToSrgb(vec3 _Color) { return pow(max(_Color, vec3(0.0)), vec3(1.0 / 2.2)); }

// A filmic curve (after Narkowicz's fit of ACES): bright highlights roll off instead of clipping.
vec3 Tonemap(vec3 _Color)
{
    vec3 x = _Color * 0.9;
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
