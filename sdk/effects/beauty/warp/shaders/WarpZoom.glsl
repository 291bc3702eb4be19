// The source seen through BATCH lenses, each magnifying or shrinking the inside of its rotated
// ellipse and leaving its rim where it was.
layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform UniformBlock
{
    vec2 controlPoints[BATCH];
    vec4 translates[BATCH];
    vec3 ellipse[BATCH];
} ubuf;

layout(binding = 1) uniform sampler2D texSampler;

vec2 ConvexLens(vec2 v, vec2 c, vec4 k, vec3 e)
{
    vec2 rel = v - c;
    float dis = WarpEllipseDistance(v, c, e);
    // The centre itself stays: the offset's direction is undefined there.
    if (dis >= e.x || dis <= 0.0)
        return vec2(0.0);
    vec4 K = vec4(k.x * e.x, k.y * e.x, k.z, k.w * e.x);
    float s;
    if (dis < K.w)
        s = dis / K.z;
    else if (K.z > 1.0)
        s = dis * dis / K.x + K.y;
    else
        s = sqrt((dis - K.y) * K.x);
    return rel * (s / dis - 1.0);
}

void main()
{
    vec2 sum = vec2(0.0);
    for (int i = 0; i < BATCH; ++i)
        sum += ConvexLens(vTexCoord, ubuf.controlPoints[i], ubuf.translates[i], ubuf.ellipse[i]);
    fragColor = texture(texSampler, vTexCoord + sum);
}
