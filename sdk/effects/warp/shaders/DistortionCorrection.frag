#version 450

layout(location = 0) in vec2 vTexCoord;
layout(location = 0) out vec4 fragColor;

// Column i of each matrix holds row i of the camera matrix it stands for.
layout(std140, binding = 0) uniform UniformBlock
{
    mat3 K;
    mat3 iR;
    float k1;
    float k2;
    float k3;
    float p1;
    float p2;
    float width;
    float height;
} ubuf;
layout(binding = 1) uniform sampler2D texSampler;

void main()
{
    vec3 pixel = vec3(vTexCoord.x * ubuf.width, vTexCoord.y * ubuf.height, 1.0);
    vec3 ray = vec3(dot(ubuf.iR[0], pixel), dot(ubuf.iR[1], pixel), dot(ubuf.iR[2], pixel));
    float x = ray.x / ray.z;
    float y = ray.y / ray.z;
    float r2 = x * x + y * y;
    float kr = 1.0 + ((ubuf.k3 * r2 + ubuf.k2) * r2 + ubuf.k1) * r2;
    float u = ubuf.K[0][0] * (x * kr + 2.0 * ubuf.p1 * x * y + ubuf.p2 * (r2 + 2.0 * x * x)) + ubuf.K[0][2];
    float v = ubuf.K[1][1] * (y * kr + ubuf.p1 * (r2 + 2.0 * y * y) + 2.0 * ubuf.p2 * x * y) + ubuf.K[1][2];
    fragColor = texture(texSampler, vec2(u / ubuf.width, v / ubuf.height));
}
