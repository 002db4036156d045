// A Gaussian blur along one direction: taps from -_Radius to _Radius, _Step target texels
// apart, weighted so that the taps at the radius count about an eighth of the centre.
uniform float _Radius;
uniform float _Step;

// Each tap averages the picture over a box of _Box target texels, so that shrinking the glow
// picture skips none of its pixels.
vec3 Blur(sampler2D _Picture, vec2 _UV, vec2 _Texel, vec2 _Direction, float _Box)
{
    int radius = int(clamp(_Radius, 0.0, 16.0));
    float sigma = max(float(radius) * 0.5, 0.5);
    vec2 box = _Texel * _Box * 0.25;
    vec3 sum = vec3(0.0);
    float total = 0.0;
    for (int i = -radius; i <= radius; ++i) {
        float weight = exp(-0.5 * float(i * i) / (sigma * sigma));
        vec2 at = _UV + _Direction * float(i) * _Step * _Texel;
        vec3 tap = texture(_Picture, at).rgb;
        if (_Box > 0.0) {
            tap = 0.25 * (texture(_Picture, at + vec2(-box.x, -box.y)).rgb + texture(_Picture, at + vec2(box.x, -box.y)).rgb +
                          texture(_Picture, at + vec2(-box.x, box.y)).rgb + texture(_Picture, at + vec2(box.x, box.y)).rgb);
        }
        sum += weight * tap;
        total += weight;
    }
    return sum / total;
}
