// The glow of one object: its bloom colour times its strength where the object is the nearest
// thing the camera sees, black where something else stands in front of it.
#include "Forge/Common.glsl"

uniform vec4 _BloomColor;
uniform float _Strength;
uniform sampler2D _CameraDepthTexture;

#ifdef VERTEX
void main() { gl_Position = u_ViewProjection * (u_ObjectToWorld * vec4(a_Position, 1.0)); }
#endif

#ifdef FRAGMENT
out vec4 o_Color;

// Distance in front of the camera of a window depth (0..1), for either projection.
float ViewDistance(float _Depth)
{
    float ndc = _Depth * 2.0 - 1.0;
    if (u_Projection[3][3] > 0.5) return (ndc - u_Projection[3][2]) / -u_Projection[2][2];
    return u_Projection[3][2] / (ndc + u_Projection[2][2]);
}

void main()
{
    float scene = ViewDistance(texture(_CameraDepthTexture, gl_FragCoord.xy * u_ScreenParams.zw).r);
    float own = ViewDistance(gl_FragCoord.z);
    // A little slack: the object's own depth was written with the same transform, but not
    // always with the same precision.
    // Some slack: the depth texture's copy of the object's own depth reads up to about one per
    // cent nearer than the fragment's; what hides a glow stands well in front of it.
    float visible = own <= scene * 1.02 + 0.01 ? 1.0 : 0.0;
    o_Color = vec4(_BloomColor.rgb * _Strength * visible, 1.0);
}
#endif
