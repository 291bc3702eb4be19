// What both passes of the image adjustment share; clamped always means to [0, 1].
float gray(vec3 rgb)
{
    return dot(rgb, vec3(0.299, 0.587, 0.114));
}

vec3 rgbToYiq(vec3 rgb)
{
    return vec3(gray(rgb), dot(rgb, vec3(0.5959, -0.2746, -0.3213)), dot(rgb, vec3(0.2115, -0.5227, 0.3112)));
}

vec3 yiqToRgb(vec3 yiq)
{
    return vec3(dot(yiq, vec3(1.0, 0.956, 0.619)), dot(yiq, vec3(1.0, -0.272, -0.647)),
        dot(yiq, vec3(1.0, -1.106, 1.703)));
}

vec3 ga3WithPower(vec3 x, float power)
{
    return 1.0 - pow(max(1.0 - x, 0.0), vec3(power));
}

vec3 ga3(vec3 x, float s)
{
    return ga3WithPower(x, exp(s));
}

// The contrast's pivot from a grey; both halves raise the distance from the nearer end, so that
// one power serves.
float tempering(float l)
{
    bool low = l < 0.5;
    float raised = pow(0.5, 0.35) * pow(low ? l : 1.0 - l, 0.65);
    return low ? raised : 1.0 - raised;
}
