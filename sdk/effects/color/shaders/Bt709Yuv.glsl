// The BT.709 Y'UV form of an RGB colour and its inverse.
vec3 rgbToYuv(vec3 rgb)
{
    return vec3(dot(rgb, vec3(0.2126, 0.7152, 0.0722)), dot(rgb, vec3(-0.09991, -0.33609, 0.436)),
        dot(rgb, vec3(0.615, -0.55861, -0.05639)));
}

vec3 yuvToRgb(vec3 yuv)
{
    return vec3(yuv.x + 1.28033 * yuv.z, yuv.x - 0.21482 * yuv.y - 0.38059 * yuv.z, yuv.x + 2.12798 * yuv.y);
}
