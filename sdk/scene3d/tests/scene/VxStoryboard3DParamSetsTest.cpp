// The eleven parameter sets of 3D scenes, as the store's registry holds them: every name with its
// type, default and range, in groups of names that share them, and nothing more.
#include "CVxStoryboard3DSceneStore.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Names (separated by blanks) of one type sharing a default and a range; a string's default is
// text.
struct SParamGroup {
    // Adjacent string literals may form one list, but each piece except the last must end in a
    // blank, or two names fuse into one that the registry doesn't hold.
    const char* names;
    std::int32_t type;
    double defaultValue;
    double minValue;
    double maxValue;
    // Compared for strings only, just as the three numbers above are compared for floats only. A
    // boolean's expected default is fixed as false in the test.
    const char* defaultText;
};

// A set with no groups, such as "plane", is still checked: it must be registered, with its
// category, and hold no parameters.
struct SParamSetCase {
    const char* name;
    std::int32_t category;
    std::vector<SParamGroup> groups;
};

constexpr double kLength = 1000000;
constexpr double kAngle = 3600000;
// Also the upper limit of a light's intensity and half decay distance, so changing it moves those
// expectations too.
constexpr double kColour = 100000;

SParamGroup Floats(const char* names, double defaultValue, double minValue, double maxValue)
{
    return { names, VxStoryboardParamFloat, defaultValue, minValue, maxValue, "" };
}

// The zeros only fill the struct, since a string's range is never looked at.
SParamGroup Strings(const char* names, const char* defaultText = "")
{
    return { names, VxStoryboardParamString, 0, 0, 0, defaultText };
}

// Scale needs a group of its own because its default is 1 where the others have 0, and its range
// is narrower.
std::vector<SParamGroup> Placement(bool scale)
{
    std::vector<SParamGroup> groups = { Floats("transX transY transZ", 0, -kLength, kLength),
        Floats("rotX rotY rotZ", 0, -kAngle, kAngle), Floats("anchorX anchorY anchorZ", 0, -kLength, kLength) };
    if (scale)
        groups.push_back(Floats("scaleX scaleY scaleZ", 1, -1000, 1000));
    return groups;
}

// The first list is taken by value and extended, so the caller's own lists stay as they were.
std::vector<SParamGroup> Joined(std::vector<SParamGroup> a, const std::vector<SParamGroup>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The expected values are written out here rather than read from the registry, so a change to a
// default or range there fails until this table is changed with it.
std::vector<SParamSetCase> Cases()
{
    const SParamGroup lightColour = Floats("colorR colorG colorB", 1, -kColour, kColour);
    const SParamGroup intensity = Floats("intensity", 1, 0, kColour);
    const SParamGroup lightPlace = Floats("transX transY", 0, -kLength, kLength);
    // transZ stands apart from transX and transY because lights start at 1000 rather than 0; the
    // camera has its own group for the same reason, with 2000.
    const SParamGroup lightDistance = Floats("transZ", 1000, -kLength, kLength);
    // Groups follow shared defaults, not meaning. The upper left corner of a surface, for example,
    // is spread over three: X with -640, Y with 360 and Z with 0.
    return {
        { "camera", VxStoryboardSceneObject3D,
            { Floats("fovY", 20.4079, 1, 175), Floats("transX transY", 0, -kLength, kLength),
                Floats("transZ", 2000, -kLength, kLength), Floats("rotX rotY rotZ", 0, -kAngle, kAngle),
                Floats("anchorX anchorY anchorZ", 0, -kLength, kLength), Floats("dirX dirY dirZ", 0, -kAngle, kAngle),
                { "combineTransform", VxStoryboardParamBoolean, 0, 0, 0, "" } } },
        { "layer", VxStoryboardSceneObject3D,
            Joined(Placement(true),
                { Floats("opacity", 1, 0, 1), Floats("glossiness", 20, 0, 100), Floats("roughness metalness", 0.5, 0, 1),
                    Floats("ambientOcclusion", 1, 0, 1),
                    Floats("diffuseR diffuseG diffuseB specularR specularG specularB", 1, -kColour, kColour),
                    Floats("ambientR ambientG ambientB emittedR emittedG emittedB", 0, -kColour, kColour) }) },
        { "pointLight", VxStoryboardSceneObject3D,
            { lightColour, intensity, Strings("decayMode", "noDecay"), Floats("halfDecayDistance", 1000, 0.1, kColour),
                lightPlace, lightDistance } },
        { "directionalLight", VxStoryboardSceneObject3D,
            { lightColour, intensity, Floats("rotX rotY rotZ", 0, -kAngle, kAngle), lightPlace, lightDistance } },
        { "axis", VxStoryboardSceneObject3D, Placement(true) },
        { "plane", VxStoryboardGeometry3D, {} },
        { "cube", VxStoryboardGeometry3D, { Floats("width height depth", 100, 0, kLength), Strings("fillMode") } },
        { "sphere", VxStoryboardGeometry3D, { Floats("radius", 100, 0, kLength) } },
        { "bilinearSurface", VxStoryboardGeometry3D,
            { Floats("upperLeftX lowerLeftX", -640, -kLength, kLength), Floats("upperRightX lowerRightX", 640, -kLength, kLength),
                Floats("upperLeftY upperRightY", 360, -kLength, kLength), Floats("lowerLeftY lowerRightY", -360, -kLength, kLength),
                Floats("upperLeftZ lowerLeftZ upperRightZ lowerRightZ", 0, -kLength, kLength), Strings("fillMode") } },
        { "bicubicSurface", VxStoryboardGeometry3D,
            { Floats("upperLeftX lowerLeftX", -640, -kLength, kLength), Floats("lowerRightX upperRightX", 640, -kLength, kLength),
                Floats("upperLeftY upperRightY", 360, -kLength, kLength), Floats("lowerLeftY lowerRightY", -360, -kLength, kLength),
                Floats("upperLeftBwdTgX lowerLeftFwdTgX", 425, -kLength, kLength),
                Floats("lowerRightBwdTgX upperRightFwdTgX", -425, -kLength, kLength),
                Floats("lowerLeftBwdTgY lowerRightFwdTgY", 240, -kLength, kLength),
                Floats("upperLeftFwdTgY upperRightBwdTgY", -240, -kLength, kLength),
                Floats("upperLeftZ lowerLeftZ lowerRightZ upperRightZ upperLeftBwdTgY upperLeftBwdTgZ upperLeftFwdTgX "
                       "upperLeftFwdTgZ lowerLeftBwdTgX lowerLeftBwdTgZ lowerLeftFwdTgY lowerLeftFwdTgZ lowerRightBwdTgY "
                       "lowerRightBwdTgZ lowerRightFwdTgX lowerRightFwdTgZ upperRightBwdTgX upperRightBwdTgZ "
                       "upperRightFwdTgY upperRightFwdTgZ",
                    0, -kLength, kLength) } },
        { "geometryLoader", VxStoryboardGeometry3D, { Strings("modelFile reflectivity animationWrapMode") } },
    };
}

// Extraction skips any run of whitespace, so extra blanks yield no empty names and an empty text
// yields an empty list.
std::vector<std::string> Split(const char* names)
{
    std::vector<std::string> parts;
    std::istringstream words(names);
    for (std::string word; words >> word;)
        parts.push_back(word);
    return parts;
}

// Each listed name is looked up, then the number of names is compared with the size of the
// definition. Together these show that the two lists are equal: a missing parameter fails the
// lookup, and an extra one fails the count.
TEST(VxStoryboard3DParamSets, EveryParameterHasItsTypeDefaultAndRange)
{
    CVxStoryboard3DSceneStore store;
    for (const SParamSetCase& set : Cases()) {
        SCOPED_TRACE(set.name);
        const CVxStoryboardEffectDef* def = store.paramRegistry()->FindEffectDef(CVxString(CVxLatin1String(set.name)));
        // A missing set ends the whole test here, since the lines below dereference the
        // definition; the sets after it are then not checked.
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(def->category(), set.category);
        std::size_t count = 0;
        for (const SParamGroup& group : set.groups) {
            for (const std::string& name : Split(group.names)) {
                SCOPED_TRACE(name);
                // Counts names as listed, so a name written twice in the table would make the
                // total too large. For "cube" it reaches 4: width, height, depth and fillMode.
                ++count;
                const SVxStoryboardParamDef* param = def->FindParamDef(CVxString::fromUtf8(name.c_str()));
                ASSERT_NE(param, nullptr);
                EXPECT_EQ(param->type, group.type);
                // The type decides which fields mean something. Floats are compared on default and
                // range, strings on their default text, and the rest on the default flag.
                if (group.type == VxStoryboardParamFloat) {
                    EXPECT_DOUBLE_EQ(param->defaultValue, group.defaultValue);
                    EXPECT_DOUBLE_EQ(param->minValue, group.minValue);
                    EXPECT_DOUBLE_EQ(param->maxValue, group.maxValue);
                } else if (group.type == VxStoryboardParamString) {
                    EXPECT_EQ(param->defaultString.toStdString(), group.defaultText);
                } else {
                    EXPECT_FALSE(param->defaultBool);
                }
            }
        }
        // Runs after all groups of the set, when the count is complete. Without it a parameter
        // added to the registry would go unnoticed.
        EXPECT_EQ(def->paramDefs().size(), count) << "no parameter beyond the list";
    }
    // The model file names a file; the effect resolves it against the resource folder.
    EXPECT_EQ(store.paramRegistry()
                  ->FindEffectDef(CVxString(CVxLatin1String("geometryLoader")))
                  ->FindParamDef(CVxString(CVxLatin1String("modelFile")))
                  ->stringKind,
        2);
    // These names must find nothing in this registry, and the streamed name tells which of the
    // three did.
    for (const char* track : { "alphaPattern", "transform", "timeRemap" })
        EXPECT_EQ(store.paramRegistry()->FindEffectDef(CVxString(CVxLatin1String(track))), nullptr) << track;
}

} // namespace
