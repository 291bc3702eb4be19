#version 450

// Every grid vertex near the face moves by a blend of the offsets of the face's control points,
// weighted by a C6 Wendland function of its distance to each (reach half an eye distance, twice that
// for the contour and the derived points) with a floor; the blend fades out between 1.5 and 2 eye
// distances from the face centre. The grid's two outer rings stay put.
layout(location = 0) in vec2 aTexCoord;
layout(location = 1) in float aLocked;
layout(location = 0) out vec2 vTexCoord;

layout(std140, binding = 0) uniform FaceMesh
{
    vec4 posAndOffset[119]; // position in pixels (y up), offset in eye distances
    mat4 rotMat;
    vec4 param; // topleft, width, height, eye distance
    vec2 center;
} ubuf;

float faceMeshWeight(float u)
{
    if (u > 0.95)
        u = 1.0 - exp((0.95 - u) / 0.05) * 0.05;
    float v = 1.0 - u;
    float v2 = v * v;
    float v4 = v2 * v2;
    return v4 * v4 * (((32.0 * u + 25.0) * u + 8.0) * u + 1.0) + 0.001;
}

void main()
{
    vTexCoord = ubuf.param.x > 0.5 ? vec2(aTexCoord.x, 1.0 - aTexCoord.y) : aTexCoord;
    vec2 size = ubuf.param.yz;
    float eye = ubuf.param.w;
    vec2 pos = aTexCoord * size;
    float r = distance(pos, ubuf.center);
    gl_Position = vec4(aTexCoord * 2.0 - 1.0, 0.0, 1.0);
    if (aLocked > 0.0 || r > 2.0 * eye)
        return;
    float total = 0.0;
    vec2 sum = vec2(0.0);
    for (int i = 0; i < 119; ++i) {
        if (i == 104 || i == 105)
            continue;
        float reach = (i < 33 || i > 105) ? eye : 0.5 * eye;
        float w = faceMeshWeight(distance(pos, ubuf.posAndOffset[i].xy) / reach);
        sum += (ubuf.rotMat * vec4(ubuf.posAndOffset[i].zw, 0.0, 1.0)).xy * w;
        total += w;
    }
    vec2 offset = sum * eye / total;
    if (r > 1.5 * eye)
        offset *= (2.0 * eye - r) / (0.5 * eye);
    gl_Position = vec4(2.0 * (pos + offset) / size - 1.0, 0.0, 1.0);
}
