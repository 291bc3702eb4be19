// The grid's vertices pushed by BATCH points, each within its rotated ellipse, fading to nothing at
// the ellipse's rim and at the frame's border.
layout(location = 0) in vec2 pos;
layout(location = 1) in vec2 texCoord;
layout(location = 0) out vec2 vTexCoord;

layout(std140, binding = 1) uniform UniformBlock
{
    mat4 mvp;
    mat3 texCoordMat;
    vec2 controlPoints[BATCH];
    vec4 translates[BATCH];
    vec3 ellipse[BATCH];
} ubuf;

vec2 CalcTrans(vec2 p, vec2 c, vec4 t, vec3 e)
{
    float dis = WarpEllipseDistance(p, c, e);
    float r2 = e.x * e.x;
    float u = r2 - dis * dis;
    float f = max(0.0, u) / (max(0.001, u) + r2);
    return t.xy * (f * f);
}

void main()
{
    vTexCoord = (ubuf.texCoordMat * vec3(texCoord, 1.0)).xy;
    vec2 p = (ubuf.mvp * vec4(pos, 0.0, 1.0)).xy;
    vec2 sum = vec2(0.0);
    for (int i = 0; i < BATCH; ++i)
        sum += CalcTrans(p, ubuf.controlPoints[i], ubuf.translates[i], ubuf.ellipse[i]);
    sum *= smoothstep(0.0, 0.05, 1.0 - abs(texCoord * 2.0 - 1.0));
    gl_Position = vec4(p + sum, 0.0, 1.0);
}
