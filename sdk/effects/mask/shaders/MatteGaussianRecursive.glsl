// Included after MatteUniforms.glsl.
// Deriche's recursive Gaussian along one grid line per invocation: a causal and an anti-causal
// pass whose sum the destination receives.
layout(local_size_x = 1, local_size_y = 1, local_size_z = 1) in;

layout(std430, binding = 1) readonly buffer Source { float cells[]; } source;
layout(std430, binding = 2) buffer Destination { float cells[]; } destination;

void filterLine(int start, int n, int stride)
{
    float sigma = ubuf.spatialSigma * float(min(ubuf.downsampledRows, ubuf.downsampledCols));
    float alpha = 1.695 / sigma;
    float e1 = exp(-alpha);
    float e2 = exp(-2.0 * alpha);
    float k = (1.0 - e1) * (1.0 - e1) / (1.0 + 2.0 * alpha * e1 - e2);
    float a0 = k;
    float a1 = k * (alpha - 1.0) * e1;
    float a2 = k * (alpha + 1.0) * e1;
    float a3 = -k * e2;
    float b1 = -2.0 * e1;
    float b2 = e2;
    float cp = (a0 + a1) / (1.0 + b1 + b2);
    float cn = (a2 + a3) / (1.0 + b1 + b2);

    float xp = source.cells[start];
    float yp = cp * xp;
    float yb = yp;
    for (int i = 0; i < n; ++i) {
        float x = source.cells[start + i * stride];
        float y = a0 * x + a1 * xp - b1 * yp - b2 * yb;
        xp = x;
        yb = yp;
        yp = y;
        destination.cells[start + i * stride] = y;
    }
    float xn = source.cells[start + (n - 1) * stride];
    float xa = xn;
    float yn = cn * xn;
    float ya = yn;
    for (int i = n - 1; i >= 0; --i) {
        float y = a2 * xn + a3 * xa - b1 * yn - b2 * ya;
        xa = xn;
        xn = source.cells[start + i * stride];
        ya = yn;
        yn = y;
        destination.cells[start + i * stride] += y;
    }
}
