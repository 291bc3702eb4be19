// The chroma wedge of the master keyer: the pixel's straight colour, its luma and rotated chroma,
// and the key (1 keeps the pixel, 0 removes it), forced to 0 where the pixel is transparent.
struct SChromaKey {
    vec3 rgb;
    float luma;
    vec2 chroma;
    float key;
};

SChromaKey chromaKey(vec4 c, mat2 uvRotMatrix, float keyChromaLength, float keyLuma, float softBorderWidth,
    float isPremultiply, float aperture)
{
    SChromaKey k;
    // The floor keeps transparent half-float pixels finite; they end up (0, 0, 0, 0).
    k.rgb = c.rgb / max(c.a, 1.0e-6);
    k.luma = dot(k.rgb, vec3(0.2126, 0.7152, 0.0722));
    float u = dot(k.rgb, vec3(-0.09991, -0.33609, 0.436));
    float v = dot(k.rgb, vec3(0.436, -0.3960227, -0.0399773));
    k.chroma = uvRotMatrix * vec2(u, v);
    float tu = keyChromaLength - abs(k.chroma.y) * tan((aperture - 3.14159) / 2.0);
    float lbu = tu - softBorderWidth;
    float key = 1.0 - (smoothstep(lbu, tu, k.chroma.x) - abs(k.luma - keyLuma) / 1.41421);
    // Far from the key in luma the sum passes 1, which would brighten the pixel.
    key = clamp(key, 0.0, 1.0);
    if (isPremultiply == 0.0)
        key *= c.a;
    if (c.a == 0.0)
        key = 0.0;
    k.key = key;
    return k;
}
