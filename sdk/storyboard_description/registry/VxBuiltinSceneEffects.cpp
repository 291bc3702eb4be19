// The scene objects and geometries that only 3D registries hold.
#include "VxBuiltinEffectTable_p.h"

namespace {

// Float rows give a name, a default, a minimum and a maximum. At the default transZ of 2000, a
// fovY of 20.4079 degrees spans 2 * 2000 * tan(10.204) = 720 units at z = 0, the height of a
// default bilinearSurface, so changing either default alone breaks that fit. The rotation limits
// of 3600000 degrees amount to 10000 full turns each way.
const SVxBuiltinParam kCameraParams[] = {
    VxFloatParam("fovY", 20.4079, 1, 175),
    VxFloatParam("transX", 0, -1000000, 1000000),
    VxFloatParam("transY", 0, -1000000, 1000000),
    VxFloatParam("transZ", 2000, -1000000, 1000000),
    VxFloatParam("rotX", 0, -3600000, 3600000),
    VxFloatParam("rotY", 0, -3600000, 3600000),
    VxFloatParam("rotZ", 0, -3600000, 3600000),
    VxFloatParam("anchorX", 0, -1000000, 1000000),
    VxFloatParam("anchorY", 0, -1000000, 1000000),
    VxFloatParam("anchorZ", 0, -1000000, 1000000),
    VxFloatParam("dirX", 0, -3600000, 3600000),
    VxFloatParam("dirY", 0, -3600000, 3600000),
    VxFloatParam("dirZ", 0, -3600000, 3600000),
    VxBooleanParam("combineTransform", false),
};

// The first twelve rows match kAxisParams in name, default and limits, so a change to the common
// transform has to be made in both tables. Scales may go negative, which mirrors the layer. Colour
// components aren't held to 0 to 1 but reach 100000 either way. Diffuse and specular start at
// white, ambient and emitted at black, so the last two contribute nothing until they are set.
const SVxBuiltinParam kLayerParams[] = {
    VxFloatParam("transX", 0, -1000000, 1000000),
    VxFloatParam("transY", 0, -1000000, 1000000),
    VxFloatParam("transZ", 0, -1000000, 1000000),
    VxFloatParam("rotX", 0, -3600000, 3600000),
    VxFloatParam("rotY", 0, -3600000, 3600000),
    VxFloatParam("rotZ", 0, -3600000, 3600000),
    VxFloatParam("scaleX", 1, -1000, 1000),
    VxFloatParam("scaleY", 1, -1000, 1000),
    VxFloatParam("scaleZ", 1, -1000, 1000),
    VxFloatParam("anchorX", 0, -1000000, 1000000),
    VxFloatParam("anchorY", 0, -1000000, 1000000),
    VxFloatParam("anchorZ", 0, -1000000, 1000000),
    VxFloatParam("opacity", 1, 0, 1),
    VxFloatParam("glossiness", 20, 0, 100),
    VxFloatParam("roughness", 0.5, 0, 1),
    VxFloatParam("metalness", 0.5, 0, 1),
    VxFloatParam("ambientOcclusion", 1, 0, 1),
    VxFloatParam("diffuseR", 1, -100000, 100000),
    VxFloatParam("diffuseG", 1, -100000, 100000),
    VxFloatParam("diffuseB", 1, -100000, 100000),
    VxFloatParam("specularR", 1, -100000, 100000),
    VxFloatParam("specularG", 1, -100000, 100000),
    VxFloatParam("specularB", 1, -100000, 100000),
    VxFloatParam("ambientR", 0, -100000, 100000),
    VxFloatParam("ambientG", 0, -100000, 100000),
    VxFloatParam("ambientB", 0, -100000, 100000),
    VxFloatParam("emittedR", 0, -100000, 100000),
    VxFloatParam("emittedG", 0, -100000, 100000),
    VxFloatParam("emittedB", 0, -100000, 100000),
};

// The default position at z = 1000 lies halfway between the z = 0 plane and the default camera at
// z = 2000, so the light falls on the side the camera sees. The minimum of halfDecayDistance is
// 0.1 rather than 0, which keeps a distance within the limits usable as a divisor.
const SVxBuiltinParam kPointLightParams[] = {
    VxFloatParam("colorR", 1, -100000, 100000),
    VxFloatParam("colorG", 1, -100000, 100000),
    VxFloatParam("colorB", 1, -100000, 100000),
    VxFloatParam("intensity", 1, 0, 100000),
    VxStringParam("decayMode", 0, "noDecay"),
    VxFloatParam("halfDecayDistance", 1000, 0.1, 100000),
    VxFloatParam("transX", 0, -1000000, 1000000),
    VxFloatParam("transY", 0, -1000000, 1000000),
    VxFloatParam("transZ", 1000, -1000000, 1000000),
};

// Rotation rows stand where kPointLightParams has its decay rows; the colour, intensity and
// position rows are the same in both tables.
const SVxBuiltinParam kDirectionalLightParams[] = {
    VxFloatParam("colorR", 1, -100000, 100000),
    VxFloatParam("colorG", 1, -100000, 100000),
    VxFloatParam("colorB", 1, -100000, 100000),
    VxFloatParam("intensity", 1, 0, 100000),
    VxFloatParam("rotX", 0, -3600000, 3600000),
    VxFloatParam("rotY", 0, -3600000, 3600000),
    VxFloatParam("rotZ", 0, -3600000, 3600000),
    VxFloatParam("transX", 0, -1000000, 1000000),
    VxFloatParam("transY", 0, -1000000, 1000000),
    VxFloatParam("transZ", 1000, -1000000, 1000000),
};

// An axis has a transform and no opacity, colour or material rows, so it has nothing of its own to
// shade.
const SVxBuiltinParam kAxisParams[] = {
    VxFloatParam("transX", 0, -1000000, 1000000),
    VxFloatParam("transY", 0, -1000000, 1000000),
    VxFloatParam("transZ", 0, -1000000, 1000000),
    VxFloatParam("rotX", 0, -3600000, 3600000),
    VxFloatParam("rotY", 0, -3600000, 3600000),
    VxFloatParam("rotZ", 0, -3600000, 3600000),
    VxFloatParam("scaleX", 1, -1000, 1000),
    VxFloatParam("scaleY", 1, -1000, 1000),
    VxFloatParam("scaleZ", 1, -1000, 1000),
    VxFloatParam("anchorX", 0, -1000000, 1000000),
    VxFloatParam("anchorY", 0, -1000000, 1000000),
    VxFloatParam("anchorZ", 0, -1000000, 1000000),
};

// Sizes may shrink to 0 but not below, so a cube can be flattened but not turned inside out. No
// default word is given for fillMode, unlike decayMode in kPointLightParams.
const SVxBuiltinParam kCubeParams[] = {
    VxFloatParam("width", 100, 0, 1000000),
    VxFloatParam("height", 100, 0, 1000000),
    VxFloatParam("depth", 100, 0, 1000000),
    VxStringParam("fillMode", 0),
};

// The size is a radius: a default sphere is 200 across, twice the edge of a default cube.
const SVxBuiltinParam kSphereParams[] = {
    VxFloatParam("radius", 100, 0, 1000000),
};

// The default corners form a flat 1280 by 720 rectangle centred on the origin, with y pointing up:
// x runs from -640 to 640 and the upper corners sit at y = 360. Each corner has its own z, so the
// surface can be bent out of its plane.
const SVxBuiltinParam kBilinearSurfaceParams[] = {
    VxFloatParam("upperLeftX", -640, -1000000, 1000000),
    VxFloatParam("upperLeftY", 360, -1000000, 1000000),
    VxFloatParam("upperLeftZ", 0, -1000000, 1000000),
    VxFloatParam("lowerLeftX", -640, -1000000, 1000000),
    VxFloatParam("lowerLeftY", -360, -1000000, 1000000),
    VxFloatParam("lowerLeftZ", 0, -1000000, 1000000),
    VxFloatParam("upperRightX", 640, -1000000, 1000000),
    VxFloatParam("upperRightY", 360, -1000000, 1000000),
    VxFloatParam("upperRightZ", 0, -1000000, 1000000),
    VxFloatParam("lowerRightX", 640, -1000000, 1000000),
    VxFloatParam("lowerRightY", -360, -1000000, 1000000),
    VxFloatParam("lowerRightZ", 0, -1000000, 1000000),
    VxStringParam("fillMode", 0),
};

// Corners run round the outline, upper left, lower left, lower right, upper right, which isn't the
// order of kBilinearSurfaceParams. Each forward tangent points to the next corner and each
// backward one to the previous, as offsets from their own corner. On the left edge, 360 - 240 =
// 120 and -360 + 240 = -120 place the inner points at thirds of the height, so the default edges
// are straight.
const SVxBuiltinParam kBicubicSurfaceParams[] = {
    VxFloatParam("upperLeftX", -640, -1000000, 1000000),
    VxFloatParam("upperLeftY", 360, -1000000, 1000000),
    VxFloatParam("upperLeftZ", 0, -1000000, 1000000),
    VxFloatParam("upperLeftBwdTgX", 425, -1000000, 1000000),
    VxFloatParam("upperLeftBwdTgY", 0, -1000000, 1000000),
    VxFloatParam("upperLeftBwdTgZ", 0, -1000000, 1000000),
    VxFloatParam("upperLeftFwdTgX", 0, -1000000, 1000000),
    VxFloatParam("upperLeftFwdTgY", -240, -1000000, 1000000),
    VxFloatParam("upperLeftFwdTgZ", 0, -1000000, 1000000),
    VxFloatParam("lowerLeftX", -640, -1000000, 1000000),
    VxFloatParam("lowerLeftY", -360, -1000000, 1000000),
    VxFloatParam("lowerLeftZ", 0, -1000000, 1000000),
    VxFloatParam("lowerLeftBwdTgX", 0, -1000000, 1000000),
    VxFloatParam("lowerLeftBwdTgY", 240, -1000000, 1000000),
    VxFloatParam("lowerLeftBwdTgZ", 0, -1000000, 1000000),
    VxFloatParam("lowerLeftFwdTgX", 425, -1000000, 1000000),
    VxFloatParam("lowerLeftFwdTgY", 0, -1000000, 1000000),
    VxFloatParam("lowerLeftFwdTgZ", 0, -1000000, 1000000),
    VxFloatParam("lowerRightX", 640, -1000000, 1000000),
    VxFloatParam("lowerRightY", -360, -1000000, 1000000),
    VxFloatParam("lowerRightZ", 0, -1000000, 1000000),
    VxFloatParam("lowerRightBwdTgX", -425, -1000000, 1000000),
    VxFloatParam("lowerRightBwdTgY", 0, -1000000, 1000000),
    VxFloatParam("lowerRightBwdTgZ", 0, -1000000, 1000000),
    VxFloatParam("lowerRightFwdTgX", 0, -1000000, 1000000),
    VxFloatParam("lowerRightFwdTgY", 240, -1000000, 1000000),
    VxFloatParam("lowerRightFwdTgZ", 0, -1000000, 1000000),
    VxFloatParam("upperRightX", 640, -1000000, 1000000),
    VxFloatParam("upperRightY", 360, -1000000, 1000000),
    VxFloatParam("upperRightZ", 0, -1000000, 1000000),
    VxFloatParam("upperRightBwdTgX", 0, -1000000, 1000000),
    VxFloatParam("upperRightBwdTgY", -240, -1000000, 1000000),
    VxFloatParam("upperRightBwdTgZ", 0, -1000000, 1000000),
    VxFloatParam("upperRightFwdTgX", -425, -1000000, 1000000),
    VxFloatParam("upperRightFwdTgY", 0, -1000000, 1000000),
    VxFloatParam("upperRightFwdTgZ", 0, -1000000, 1000000),
};

// None of these strings has a default word. The second argument of modelFile differs from that of
// the other two, so check it when copying a row.
const SVxBuiltinParam kGeometryLoaderParams[] = {
    VxStringParam("modelFile", 2),
    VxStringParam("reflectivity", 0),
    VxStringParam("animationWrapMode", 0),
};

// The leading numbers are shared with kTrackEntries: 3 to 13 are used here, 0 to 2 and 14 to 17
// there, with no gap and no duplicate. A new row needs a number that is free in both tables. The
// plane is the one entry without a parameter table.
const SVxBuiltinEffect kSceneEntries[] = {
    { 3, VxStoryboardSceneObject3D, "camera", kCameraParams },
    { 4, VxStoryboardSceneObject3D, "layer", kLayerParams },
    { 5, VxStoryboardSceneObject3D, "pointLight", kPointLightParams },
    { 6, VxStoryboardSceneObject3D, "directionalLight", kDirectionalLightParams },
    { 7, VxStoryboardSceneObject3D, "axis", kAxisParams },
    { 8, VxStoryboardGeometry3D, "plane" },
    { 9, VxStoryboardGeometry3D, "cube", kCubeParams },
    { 10, VxStoryboardGeometry3D, "sphere", kSphereParams },
    { 11, VxStoryboardGeometry3D, "bilinearSurface", kBilinearSurfaceParams },
    { 12, VxStoryboardGeometry3D, "bicubicSurface", kBicubicSurfaceParams },
    { 13, VxStoryboardGeometry3D, "geometryLoader", kGeometryLoaderParams },
};

} // namespace

SVxBuiltinEffectList VxBuiltinSceneEffects()
{
    // The count is worked out from the array, 11 at present, so a new row needs no second edit.
    // The table has static storage and outlives the call.
    return { kSceneEntries, int(sizeof kSceneEntries / sizeof kSceneEntries[0]) };
}
