// For image effects: a triangle covering the target and the source picture's coordinates.
// Include, then write the FRAGMENT part reading _MainTex at v_UV.
#ifdef VERTEX
out vec2 v_UV;
void main()
{
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_UV = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec2 v_UV;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
#endif
