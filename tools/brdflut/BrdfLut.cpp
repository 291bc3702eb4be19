// Writes the lookup image of the physically based shading's image-based specular term: for each
// cosine between normal and eye (x, left to right) and each roughness (y, 1 - roughness from the
// top), the split-sum scale (red) and bias (green) of the Cook-Torrance terms the shaders use,
// integrated over GGX-distributed half vectors.
#include <QImage>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kSize = 256;
constexpr int kSamples = 128;
constexpr double kPi = 3.14159265358979323846;

// The i-th point of a Hammersley set of n.
void hammersley(unsigned i, unsigned n, double* u, double* v)
{
    unsigned bits = i;
    bits = (bits << 16u) | (bits >> 16u);
    bits = ((bits & 0x55555555u) << 1u) | ((bits & 0xAAAAAAAAu) >> 1u);
    bits = ((bits & 0x33333333u) << 2u) | ((bits & 0xCCCCCCCCu) >> 2u);
    bits = ((bits & 0x0F0F0F0Fu) << 4u) | ((bits & 0xF0F0F0F0u) >> 4u);
    bits = ((bits & 0x00FF00FFu) << 8u) | ((bits & 0xFF00FF00u) >> 8u);
    *u = double(i) / double(n);
    *v = double(bits) * 2.3283064365386963e-10;
}

double geometrySchlick(double x, double k)
{
    return x / std::max(x * (1 - k) + k, 1e-7);
}

// Scale and bias of f0 in the integral of the specular term over the hemisphere.
void integrate(double nv, double roughness, double* scale, double* bias)
{
    const double vx = std::sqrt(1 - nv * nv);
    const double vz = nv;
    const double a = roughness * roughness;
    const double k = (roughness + 1) * (roughness + 1) / 8;
    double sumScale = 0;
    double sumBias = 0;
    for (unsigned i = 0; i < unsigned(kSamples); ++i) {
        double u = 0;
        double w = 0;
        hammersley(i, unsigned(kSamples), &u, &w);
        const double phi = 2 * kPi * u;
        const double cosTheta = std::sqrt((1 - w) / (1 + (a * a - 1) * w));
        const double sinTheta = std::sqrt(1 - cosTheta * cosTheta);
        const double hx = sinTheta * std::cos(phi);
        const double hz = cosTheta;
        const double vh = vx * hx + vz * hz;
        const double lz = 2 * vh * hz - vz;
        if (lz <= 0)
            continue;
        const double nh = std::max(hz, 0.0);
        const double g = geometrySchlick(nv, k) * geometrySchlick(lz, k);
        const double visibility = g * std::max(vh, 0.0) / std::max(nh * nv, 1e-7);
        const double fresnel = std::exp2((-5.55473 * vh - 6.98316) * vh);
        sumScale += (1 - fresnel) * visibility;
        sumBias += fresnel * visibility;
    }
    *scale = sumScale / kSamples;
    *bias = sumBias / kSamples;
}

int clampByte(double value)
{
    return int(std::lround(std::min(std::max(value, 0.0), 1.0) * 255));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: brdf_lut <output.png>\n");
        return 2;
    }
    QImage image(kSize, kSize, QImage::Format_RGB32);
    for (int y = 0; y < kSize; ++y) {
        const double roughness = 1 - (y + 0.5) / kSize;
        for (int x = 0; x < kSize; ++x) {
            const double nv = (x + 0.5) / kSize;
            double scale = 0;
            double bias = 0;
            integrate(nv, roughness, &scale, &bias);
            image.setPixel(x, y, qRgb(clampByte(scale), clampByte(bias), 0));
        }
    }
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "brdf_lut: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
