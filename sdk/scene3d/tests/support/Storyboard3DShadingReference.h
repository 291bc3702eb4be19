#pragma once

#include "CVxVector3D.h"

// What the 3D storyboard's lit shaders compute for one point, on the CPU, for comparing read-back
// pixels: the camera and the light are given in world space, colours per channel.

struct SStoryboard3DReferenceLight {
    bool directional = true;
    CVxVector3D direction { 0, 0, -1 }; // travel direction of a directional light
    CVxVector3D position; // point light
    CVxVector3D attenuation { 0, 0, 1 }; // quadratic, linear, constant
    float colour = 1;
};

// The ray from the light to the point (direction of travel) and its attenuation there.
CVxVector3D Storyboard3DLightRay(const SStoryboard3DReferenceLight& light, const CVxVector3D& point, float* attenuation);

struct SStoryboard3DBlinnPhong {
    float base = 1; // the texel, not premultiplied
    float diffuse = 1;
    float specular = 0;
    float ambient = 0;
    float glossiness = 20;
};
// Lambert diffuse, ambient and Blinn-Phong specular of one light, shadow 0 (lit) to 1 (hidden).
float Storyboard3DBlinnPhong(const SStoryboard3DBlinnPhong& material, const SStoryboard3DReferenceLight& light,
    const CVxVector3D& point, const CVxVector3D& normal, const CVxVector3D& eye, float shadow);

struct SStoryboard3DCookTorrance {
    float albedo = 1;
    float ambient = 0;
    float roughness = 0.5f;
    float metalness = 0.5f;
    float ambientOcclusion = 1;
};
// The physically based layer's colour (after its gamma) for one light, unshadowed.
float Storyboard3DCookTorrance(const SStoryboard3DCookTorrance& material, const SStoryboard3DReferenceLight& light,
    const CVxVector3D& point, const CVxVector3D& normal, const CVxVector3D& eye);

// The world point on the plane z = depth that pixel (x, y) of a width x height frame shows through
// the default camera of a scene 720 units high (at (0, 0, 2000), seeing 720 units at z = 0).
CVxVector3D Storyboard3DPixelOnPlane(int x, int y, int width, int height, float depth);
// The same ray's first hit on a sphere of the radius at the origin; false when it misses.
bool Storyboard3DPixelOnSphere(int x, int y, int width, int height, float radius, CVxVector3D* point);
