/*
 * Recomputes on the CPU the colour of one lit pixel, in two steps. The pixel functions turn a
 * pixel into a world point by casting a ray from the fixed eye at z = 2000 onto a plane or a
 * sphere. The shading functions then take that point with a normal and return one colour channel,
 * and both get the light's direction and falloff from Storyboard3DLightRay. Nothing is stored
 * between calls.
 */
#include "Storyboard3DShadingReference.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
const CVxVector3D kEye { 0, 0, 2000 };
constexpr float kSceneHeight = 720;

CVxVector3D scaled(const CVxVector3D& v, float f)
{
    return { v.x * f, v.y * f, v.z * f };
}

CVxVector3D plus(const CVxVector3D& a, const CVxVector3D& b)
{
    return { a.x + b.x, a.y + b.y, a.z + b.z };
}

// The direction from the eye through the pixel's centre.
CVxVector3D pixelRay(int x, int y, int width, int height)
{
    // The height is fixed and the width follows the frame's shape: 1280 x 720 pixels see 1280 x
    // 720 units. Pixel (640, 360) then aims at (0.5, -0.5, 0), with y turned round because pixel
    // rows count downwards.
    const float sceneWidth = kSceneHeight * float(width) / float(height);
    const CVxVector3D target { ((float(x) + 0.5f) / float(width) - 0.5f) * sceneWidth,
        (0.5f - (float(y) + 0.5f) / float(height)) * kSceneHeight, 0 };
    return (target - kEye).normalized();
}

} // namespace

CVxVector3D Storyboard3DLightRay(const SStoryboard3DReferenceLight& light, const CVxVector3D& point, float* attenuation)
{
    *attenuation = 1;
    if (light.directional)
        return light.direction.normalized();
    // With d = 10 and factors (0.01, 0, 1) the attenuation is 1 / (1 + 0 + 1) = 0.5.
    const CVxVector3D towards = point - light.position;
    const float d = towards.length();
    *attenuation = 1 / CVxVector3D::dotProduct({ d * d, d, 1 }, light.attenuation);
    return towards.normalized();
}

float Storyboard3DBlinnPhong(const SStoryboard3DBlinnPhong& material, const SStoryboard3DReferenceLight& light,
    const CVxVector3D& point, const CVxVector3D& normal, const CVxVector3D& eye, float shadow)
{
    float a = 1;
    const CVxVector3D l = Storyboard3DLightRay(light, point, &a);
    const CVxVector3D n = normal.normalized();
    // The light ray travels towards the surface, hence -l. Falloff and shadow apply to the diffuse
    // part only, so a fully hidden point keeps its ambient light.
    const float diffuse = material.diffuse * light.colour * std::max(CVxVector3D::dotProduct(n, -l), 0.0f) * a
            * (1 - shadow)
        + material.ambient * light.colour;
    const CVxVector3D h = plus(-l, (eye - point).normalized()).normalized();
    // The default glossiness of 20 gives an exponent of 80. The highlight is added after the texel
    // is multiplied in, so the base does not tint it.
    const float specular = material.specular * light.colour
        * std::pow(std::max(CVxVector3D::dotProduct(h, n), 0.0f), material.glossiness * 4) * a * (1 - shadow);
    return material.base * diffuse + specular;
}

float Storyboard3DCookTorrance(const SStoryboard3DCookTorrance& material, const SStoryboard3DReferenceLight& light,
    const CVxVector3D& point, const CVxVector3D& normal, const CVxVector3D& eye)
{
    float albedo = material.albedo;
    // A cheap curve from display to linear values: 1 stays 1, 0.5 becomes 0.22.
    albedo = albedo * (1.12f * albedo - 0.12f);
    const CVxVector3D n = normal.normalized();
    const CVxVector3D v = (eye - point).normalized();
    float attenuation = 1;
    const CVxVector3D l = -Storyboard3DLightRay(light, point, &attenuation);
    const CVxVector3D h = plus(v, l).normalized();
    const float nl = std::max(CVxVector3D::dotProduct(n, l), 0.0f);
    const float nv = std::max(CVxVector3D::dotProduct(n, v), 0.0f);
    const float nh = std::max(CVxVector3D::dotProduct(n, h), 0.0f);
    const float hv = std::max(CVxVector3D::dotProduct(h, v), 0.0f);
    const float r = material.roughness;
    const float a = r * r;
    const float q = nh * nh * (a * a - 1) + 1;
    // At roughness 0.5 and nh = 1, a * a and q are both 0.0625, so d is about 5.09. The floor
    // avoids a division by zero at roughness 0.
    const float d = a * a / std::max(kPi * q * q, 1e-7f);
    const float k = (r + 1) * (r + 1) / 8;
    const auto g1 = [k](float x) { return x / std::max(x * (1 - k) + k, 1e-7f); };
    // Reflectance facing the surface runs from 0.04 for a non-metal to the albedo for a full
    // metal, which also loses its diffuse part through kd.
    const float f0 = 0.04f + (albedo - 0.04f) * material.metalness;
    const float f = f0 + (1 - f0) * std::exp2((-5.55473f * hv - 6.98316f) * hv);
    const float kd = (1 - f) * (1 - material.metalness);
    // The usual nl factor of the specular term has cancelled against the nl in its denominator, so
    // only 4 * nv is left there.
    const float lo = (kd * albedo / kPi * std::max(nl, 1e-7f) + f * d * g1(nv) * g1(nl) / (4 * nv + 1e-7f))
        * light.colour * attenuation;
    const float colour = lo + material.ambient * albedo * material.ambientOcclusion;
    // Gamma of 1 / 2.2; the clamp keeps a negative base out of pow.
    return std::pow(std::max(colour, 0.0f), 0.45454547f);
}

CVxVector3D Storyboard3DPixelOnPlane(int x, int y, int width, int height, float depth)
{
    const CVxVector3D ray = pixelRay(x, y, width, height);
    // Both differences in z are negative for a plane in front of the eye, so the factor is
    // positive. At depth 1000 the ray is half way to z = 0 and the offsets from the axis are
    // halved.
    return plus(kEye, scaled(ray, (depth - kEye.z) / ray.z));
}

bool Storyboard3DPixelOnSphere(int x, int y, int width, int height, float radius, CVxVector3D* point)
{
    const CVxVector3D ray = pixelRay(x, y, width, height);
    // The ray has unit length, so the quadratic's leading factor is 1 and drops out. Straight
    // ahead with radius 100, b = -2000 and the discriminant is 10000; the smaller root is 1900,
    // which puts the hit at z = 100. On a miss the point is left as it was.
    const float b = CVxVector3D::dotProduct(ray, kEye);
    const float c = kEye.lengthSquared() - radius * radius;
    const float discriminant = b * b - c;
    if (discriminant < 0)
        return false;
    *point = plus(kEye, scaled(ray, -b - std::sqrt(discriminant)));
    return true;
}
