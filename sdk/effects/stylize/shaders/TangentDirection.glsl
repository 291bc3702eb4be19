// The tensor's minor eigenvector, normalised where it is longer than 0.001, encoded into red and
// green.
vec4 EncodedTangent(vec3 tensor)
{
    float e = tensor.x;
    float f = tensor.y;
    float g = tensor.z;
    float minor = ((e + g) - sqrt((e - g) * (e - g) + 4.0 * f * f)) * 0.5;
    vec2 t = vec2(minor - g, f);
    float len = length(t);
    if (len > 0.001)
        t /= len;
    return vec4((t + 1.0) * 0.5, 0.0, 1.0);
}
