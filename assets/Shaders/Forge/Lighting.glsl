// Lighting for lit shaders: one directional light with soft shadows, up to four point lights,
// hemispheric ambient (sky above, horizon, ground below) that shiny surfaces also reflect,
// with up to three bright patches of the surroundings in it (RenderSettings' m_Reflections),
// and linear fog. A physically based look: metallic and smoothness as in most engines.

uniform vec3 u_LightDirection; // towards the light
uniform vec3 u_LightColor;     // linear, times intensity
uniform vec3 u_AmbientSky;
uniform vec3 u_AmbientEquator;
uniform vec3 u_AmbientGround;
uniform highp sampler2DShadow u_ShadowMap;
uniform mat4 u_WorldToShadow;
uniform vec4 u_ShadowParams;        // strength (0: no shadows), 1 / resolution, blur radius in texels, depth bias
uniform float u_ShadowNormalOffset; // world units
uniform float u_ReceiveShadows;
uniform int u_PointLightCount;
uniform vec4 u_PointLightPosition[4]; // xyz, w = 1 / range^2
uniform vec4 u_PointLightColor[4];
uniform int u_ReflectionCount;
uniform vec4 u_ReflectionDirection[3]; // towards the patch; w: its sharpness in a mirror
uniform vec4 u_ReflectionColor[3];     // linear
uniform vec4 u_FogColor;  // linear
uniform vec4 u_FogParams; // start, end, on

// The shadow map is an orthographic projection of the world: a point's place in it (x, y and
// depth, 0..1) is an affine function of the point, so it interpolates exactly from the
// vertices. A lit shader's vertex stage gives its fragments the vertex's place and the step the
// normal offset takes there (ShadowPlace); a fragment adds the step along its side's normal.
#ifdef VERTEX
void ShadowPlace(vec3 _World, vec3 _Normal, out vec3 _Place, out vec3 _NormalStep)
{
    _Place = (u_WorldToShadow * vec4(_World, 1.0)).xyz;
    vec3 normal = _Normal * inversesqrt(max(dot(_Normal, _Normal), 1e-12));
    _NormalStep = mat3(u_WorldToShadow) * normal * u_ShadowNormalOffset;
}

// The bright patches of the surroundings a surface of _Smoothness mirrors at a vertex: a rougher
// surface spreads each wider and dimmer by as much (the light it reflects stays the same), so
// polished metal shows a crisp highlight that slides as the eye moves and worn iron a soft
// sheen. Broad enough to vary smoothly across a triangle, so the vertices work it out and the
// fragments take it as it comes (Surface.patches).
vec3 PatchesSeen(vec3 _World, vec3 _Normal, float _Smoothness)
{
    vec3 seen = vec3(0.0);
    if (u_ReflectionCount <= 0) return seen;
    vec3 normal = _Normal * inversesqrt(max(dot(_Normal, _Normal), 1e-12));
    vec3 mirrored = reflect(normalize(_World - u_CameraPosition), normal);
    float smooth2 = clamp(_Smoothness, 0.0, 0.96) * clamp(_Smoothness, 0.0, 0.96);
    for (int i = 0; i < 3; ++i) {
        if (i >= u_ReflectionCount) break;
        float sharpness = u_ReflectionDirection[i].w * smooth2 + 1.0;
        float along = max(dot(mirrored, u_ReflectionDirection[i].xyz), 0.0);
        seen += u_ReflectionColor[i].rgb * (pow(along, sharpness) * sharpness / (u_ReflectionDirection[i].w + 1.0));
    }
    return seen;
}
#endif

#ifdef FRAGMENT
struct Surface {
    vec3 position;
    vec3 normal;
    vec3 albedo; // linear
    float metallic;
    float smoothness;
    float occlusion;
    vec3 shadowPlace; // ShadowPlaceOf(position, normal), or from the vertex stage
    vec3 patches;     // PatchesSeen from the vertex stage, or vec3(0.0)
};

const float PI = 3.14159265;

vec3 ShadowPlaceOf(vec3 _Position, vec3 _Normal) { return (u_WorldToShadow * vec4(_Position + _Normal * u_ShadowNormalOffset, 1.0)).xyz; }

// sin(pi x) for x in [-1, 1], within 0.001: the rotation of a noise pattern needs no more.
float SinPi(float _X)
{
    float y = 4.0 * _X * (1.0 - abs(_X));
    return y + 0.225 * (y * abs(y) - y);
}

float ShadowAt(vec3 _Place)
{
    if (u_ShadowParams.x <= 0.0 || u_ReceiveShadows < 0.5) return 1.0;
    vec3 uvz = _Place;
    if (uvz.x <= 0.0 || uvz.x >= 1.0 || uvz.y <= 0.0 || uvz.y >= 1.0 || uvz.z >= 1.0) return 1.0;
    uvz.z -= u_ShadowParams.w;
    float radius = u_ShadowParams.z * u_ShadowParams.y;
    float lit;
    if (radius <= 0.0) {
        lit = texture(u_ShadowMap, uvz);
    } else {
        // Twelve taps on a disc, each filtered by the hardware, the disc turned per pixel so the
        // pattern breaks up into fine noise instead of visible copies of the edge. Four taps
        // first: where they all agree the pixel is wholly lit or wholly shaded (most pixels),
        // the other eight would agree too.
        const vec2 taps[12] = vec2[12](vec2(-0.840, -0.074), vec2(0.962, -0.195), vec2(0.185, -0.893), vec2(-0.203, 0.621),
                                       vec2(-0.326, -0.406), vec2(-0.696, 0.457), vec2(0.473, -0.480), vec2(0.519, 0.767),
                                       vec2(0.507, 0.064), vec2(0.896, 0.412), vec2(-0.322, -0.933), vec2(-0.792, -0.598));
        float noise = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
        // The disc turned by 2 pi noise.
        float x = noise * 2.0 - 1.0;
        float s = SinPi(x), c = SinPi(x + 0.5 - 2.0 * step(0.5, x));
        mat2 turn = mat2(c, s, -s, c);
        lit = 0.0;
        for (int i = 0; i < 4; ++i) lit += texture(u_ShadowMap, vec3(uvz.xy + turn * taps[i] * radius, uvz.z));
        if (lit > 0.001 && lit < 3.999) {
            for (int i = 4; i < 12; ++i) lit += texture(u_ShadowMap, vec3(uvz.xy + turn * taps[i] * radius, uvz.z));
            lit /= 12.0;
        } else {
            lit /= 4.0;
        }
    }
    return mix(1.0, lit, u_ShadowParams.x);
}

vec3 AmbientFrom(vec3 _Direction)
{
    float up = _Direction.y;
    return up >= 0.0 ? mix(u_AmbientEquator, u_AmbientSky, up) : mix(u_AmbientEquator, u_AmbientGround, -up);
}

// GGX distribution with Smith visibility and Schlick's Fresnel.
vec3 DirectLight(Surface _Surface, vec3 _ToEye, vec3 _ToLight, vec3 _Radiance, vec3 _F0, float _Roughness)
{
    float nl = max(dot(_Surface.normal, _ToLight), 0.0);
    if (nl <= 0.0) return vec3(0.0);
    vec3 halfway = normalize(_ToLight + _ToEye);
    float nh = max(dot(_Surface.normal, halfway), 0.0);
    float nv = max(dot(_Surface.normal, _ToEye), 1e-4);
    float vh = max(dot(_ToEye, halfway), 0.0);
    float grazing = 1.0 - vh;
    float grazing2 = grazing * grazing;
    float a = _Roughness * _Roughness;
    float a2 = a * a;
    float d = nh * nh * (a2 - 1.0) + 1.0;
    float distribution = a2 / (PI * d * d);
    float k = (_Roughness + 1.0) * (_Roughness + 1.0) / 8.0;
    float visibility = 1.0 / ((nl * (1.0 - k) + k) * (nv * (1.0 - k) + k) * 4.0);
    vec3 fresnel = _F0 + (1.0 - _F0) * (grazing2 * grazing2 * grazing);
    vec3 specular = distribution * visibility * fresnel;
    vec3 diffuse = (1.0 - fresnel) * (1.0 - _Surface.metallic) * _Surface.albedo / PI;
    return (diffuse + specular) * _Radiance * nl * PI;
}

vec3 ShadeLit(Surface _Surface)
{
    vec3 toEye = normalize(u_CameraPosition - _Surface.position);
    float roughness = clamp(1.0 - _Surface.smoothness, 0.04, 1.0);
    vec3 f0 = mix(vec3(0.04), _Surface.albedo, _Surface.metallic);
    vec3 toLight = normalize(u_LightDirection);
    vec3 color = vec3(0.0);
    // Surfaces turned away from the light need no shadow lookups.
    if (dot(_Surface.normal, toLight) > 0.0) color = DirectLight(_Surface, toEye, toLight, u_LightColor, f0, roughness) * ShadowAt(_Surface.shadowPlace);
    for (int i = 0; i < 4; ++i) {
        if (i >= u_PointLightCount) break;
        vec3 offset = u_PointLightPosition[i].xyz - _Surface.position;
        float distanceSquared = dot(offset, offset);
        // Smooth to nothing at the range, roughly inverse-square inside it.
        float fade = clamp(1.0 - distanceSquared * u_PointLightPosition[i].w, 0.0, 1.0);
        if (fade <= 0.0) continue;
        vec3 radiance = u_PointLightColor[i].rgb * fade * fade / (1.0 + distanceSquared);
        color += DirectLight(_Surface, toEye, offset * inversesqrt(max(distanceSquared, 1e-6)), radiance, f0, roughness);
    }
    // Ambient: the hemisphere lights the diffuse part and is mirrored by the shiny part, more
    // sharply the smoother the surface, more strongly at grazing angles.
    float nv = max(dot(_Surface.normal, toEye), 0.0);
    float away = 1.0 - nv;
    float away2 = away * away;
    vec3 fresnel = f0 + (max(vec3(1.0 - roughness), f0) - f0) * (away2 * away2 * away);
    // Reflections lean towards the sky: a room seen in metal is brighter above than the floor
    // below, and metal facing the camera would otherwise mirror only the dark ground.
    vec3 reflected = normalize(reflect(-toEye, _Surface.normal) + vec3(0.0, 0.6, 0.0));
    vec3 mirrored = mix(AmbientFrom(reflected), AmbientFrom(_Surface.normal), roughness * roughness) + _Surface.patches;
    vec3 diffuseAmbient = AmbientFrom(_Surface.normal) * _Surface.albedo * (1.0 - _Surface.metallic) * (1.0 - fresnel);
    color += (diffuseAmbient + mirrored * fresnel * 1.6) * _Surface.occlusion;
    return color;
}

// Fog, then the tone curve and back to display colours.
vec3 FinishColor(vec3 _Linear, vec3 _Position)
{
    if (u_FogParams.z > 0.5) {
        float distance = length(u_CameraPosition - _Position);
        float fog = clamp((distance - u_FogParams.x) / (u_FogParams.y - u_FogParams.x), 0.0, 1.0);
        _Linear = mix(_Linear, u_FogColor.rgb, fog);
    }
    return LinearToSrgb(Tonemap(_Linear));
}
#endif
