/*
 * Checks the exact list of values that each filter hands to its effect, driven by one table. A row
 * names the filter and its effect, gives the element's params and spells out the expected entries;
 * the first test runs the rows through mapping() and compares. The second test holds the table
 * against StoryboardFilterClassNames(), so a new filter needs either a row here or a place in
 * kMappedElsewhere. The expected numbers depend on the geometry, scale and time that the shared
 * fixture sets up, and changing those changes many rows at once.
 */
#include "StoryboardFilterTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAreArray;

namespace {

// Adds nothing to the base fixture but gives these tests a suite name of their own. mapping(),
// Params() and takeLog() are inherited, and so are the rectangles and the render time that the
// expected numbers are worked out from.
class StoryboardFilterMappingTest : public StoryboardFilterTest { };

// One row of the table, filled by position in braces, so the order of the members matters:
// exchanging the first two would still compile, as both are char pointers. The pointers refer to
// string literals, which live as long as the program.
struct SMappingCase {
    // The class name given to the factory; it also labels a failing row and is what the coverage
    // test collects.
    const char* filter;
    // Written out in each row because it does not always follow from the filter's name:
    // maskGenerator drives "shape mask" and faceMesh drives "face mesh external". Two filters may
    // share one effect, as fillColor and fillColorChannel both drive "fill color" with different
    // params.
    const char* effect;
    // The element's params as text, built by Params(). An empty string means the filter runs on
    // its defaults. Names must be spelled as the filter's definition declares them, including odd
    // ones such as "rotation angle" with its space or "RshiftX" with its capital.
    std::string params;
    // The complete list, in the order of the calls and not of the numbers: hdr sets 200 before
    // 100, and edge sets 800 before 700. An empty list, as for pixelGapFill, states that the
    // filter must set nothing. Objects appear only with their kind and number, so the contents of
    // regions and echo lists are checked in the behaviour tests. The flags true and false are
    // spelled out, and a text set to nothing leaves a trailing space, as in "string 400 ".
    std::vector<std::string> values;
};

// Every filter's values, in the order it sets them, from values unlike their defaults. Lengths
// double (the scene scale); the input rectangle is 100x50 about the origin and the output's centre
// lies at (10, 10); the render time is 250 ms.
const std::vector<SMappingCase>& mappingCases()
{
    // Built once, on the first call. Some numbers traced: a blur radius of 3 doubles to 6, but
    // outerGlow passes its blurRadius of 0.5 unscaled. The spiral's centre (0.5, -0.5) becomes 0.5
    // * 50 + 10 = 35 and -0.5 * 25 + 10 = -2.5. An amplitude of 0.5 gives 0.5 * 25 = 12.5. Whole
    // numbers are cut towards zero, so 2.9 shots give 2 and -0.5 gives 0. File names get the
    // package folder in front, except for cartoon, which passes its path as written. The time of
    // 250 ms appears as 250000.
    static const std::vector<SMappingCase> cases = {
        { "fastBlur", "fast blur", Params({ { "radius", "3" } }), { "float 100 6" } },
        { "gaussianBlur", "gaussian blur", Params({ { "radius", "3" } }), { "float 100 6" } },
        { "dirBlur", "dir blur", Params({ { "length", "3" }, { "angle", "40" }, { "mipmap", "true" } }),
            { "float 100 6", "float 200 40", "bool 300 true" } },
        { "zoomBlur", "zoom blur",
            Params({ { "length", "3" }, { "centerX", "0.2" }, { "centerY", "-0.3" }, { "mipmap", "true" } }),
            { "float 100 6", "float 200 0.2", "float 300 -0.3", "bool 400 true" } },
        // The centre from -1 to 1 over the input rectangle, moved with the output's centre.
        { "spiralBlur", "spiral blur",
            Params({ { "centerX", "0.5" }, { "centerY", "-0.5" }, { "radius", "3" }, { "angle", "10" },
                { "rotation angle", "20" }, { "full screen", "true" }, { "mipmap", "true" } }),
            { "float 100 35", "float 200 -2.5", "float 300 6", "float 400 10", "float 500 20", "bool 600 true",
                "bool 700 true", "menu 800 1" } },
        { "boxBlur", "box blur", Params({ { "radius", "3" }, { "orientation", "vertical" } }),
            { "float 100 6", "menu 300 1" } },
        { "sharpen", "sharpen", Params({ { "radius", "3" }, { "amount", "0.7" } }),
            { "float 100 6", "float 200 0.7" } },
        { "basicCC", "basic cc",
            Params({ { "saturation", "0.1" }, { "contrast", "0.2" }, { "balanceHue", "0.3" },
                { "balanceStrength", "0.4" }, { "mainGain", "0.5" }, { "redGain", "0.6" }, { "greenGain", "0.7" },
                { "blueGain", "0.8" }, { "mainOffset", "0.9" }, { "redOffset", "0.11" }, { "greenOffset", "0.12" },
                { "blueOffset", "0.13" }, { "shadowBlueGain", "0.5" } }),
            { "float 100 0.1", "float 200 0.2", "float 300 0.3", "float 400 0.4", "float 500 0.5", "float 600 0.6",
                "float 700 0.7", "float 800 0.8", "float 900 0.9", "float 1000 0.11", "float 1100 0.12",
                "float 1200 0.13", "bool 6000 false" } },
        { "lut", "lut", Params({ { "dataFileName", "looks/a.cube" }, { "intensity", "0.5" } }),
            { "string 100 /package/looks/a.cube", "float 200 0.5" } },
        { "midtones", "midtones",
            Params({ { "colorTolerance", "0.1" }, { "grayMin", "0.2" }, { "grayMax", "0.8" }, { "inverse", "true" } }),
            { "float 100 0.1", "float 200 0.2", "float 300 0.8", "bool 400 true" } },
        { "hdr", "hdr", Params({ { "luminance", "200" }, { "type", "pq" } }), { "float 200 200", "string 100 pq" } },
        { "pixelGapFill", "pixel gap fill", "", {} },
        { "edge", "edge",
            Params({ { "type", "Laplace" }, { "strength", "0.5" }, { "threshold", "0.2" }, { "width", "3" },
                { "color", "1,0,0,1" }, { "keepRGB", "true" }, { "smoothEdge", "true" }, { "sharpIntensity", "0.3" },
                { "edgeShining", "true" } }),
            { "string 100 Laplace", "float 200 0.5", "float 300 0.2", "float 400 3", "color 500 1 0 0 1",
                "bool 600 true", "bool 800 true", "float 700 0.3", "bool 900 true" } },
        // Should an effect of its name ever be a sub-effect.
        { "edgeGlow", "edge glow", Params({ { "blurRadius", "0.5" }, { "intensity", "0.4" } }),
            { "float 100 1", "float 200 0.4" } },
        { "broken", "broken", "", {} },
        { "flyingDot", "flying dot", "", {} },
        { "outerGlow", "outer glow",
            Params({ { "blurRadius", "0.5" }, { "intensity", "0.4" }, { "threshold", "0.3" }, { "color", "0,1,0,1" },
                { "blendingMode", "ADD" } }),
            { "float 100 0.5", "float 200 0.4", "float 300 0.3", "color 400 0 1 0 1", "menu 500 0" } },
        { "alphaGlow", "alpha glow",
            Params({ { "blurRadius", "0.5" }, { "intensity", "0.4" }, { "inflation", "0.3" }, { "color", "0,1,0,1" },
                { "threshold", "0.2" } }),
            { "float 100 1", "float 200 0.4", "float 300 0.3", "color 400 0 1 0 1", "float 500 0.2" } },
        { "lineRefiner", "line refiner",
            Params({ { "widthGain", "2" }, { "color", "0,0,1,1" }, { "transparentBackground", "true" },
                { "fillMode", "Gradient" }, { "gradientDesc", "g" } }),
            { "float 100 2", "color 200 0 0 1 1", "bool 300 true", "menu 400 1", "string 500 g" } },
        { "lineColor", "line color",
            Params({ { "fillMode", "gradient" }, { "postprocessType", "GLOW" }, { "color", "0,0,1,1" },
                { "gradientDesc", "g" }, { "transparentBackground", "true" } }),
            { "menu 100 1", "menu 500 1", "color 200 0 0 1 1", "string 300 g", "bool 400 true" } },
        { "distortion", "distortion",
            Params({ { "curve", "c" }, { "isVertical", "true" }, { "intensity", "0.5" }, { "warpMode", "w" } }),
            { "string 100 c", "bool 200 true", "float 300 0.5", "string 400 w" } },
        { "liquefaction", "liquefaction",
            Params({ { "radius", "0.3" }, { "pointX", "0.1" }, { "pointY", "0.2" }, { "type", "t" } }),
            { "float 300 0.3", "float 100 0.1", "float 200 0.2", "string 400 t" } },
        { "vortex", "vortex", Params({ { "radius", "0.3" }, { "angle", "45" } }), { "float 100 0.3", "float 200 45" } },
        { "scaleWipe", "scale wipe",
            Params({ { "stretch", "0.5" }, { "direction", "90" }, { "centerX", "3" }, { "centerY", "4" },
                { "coordinateSystemType", "scene" } }),
            { "float 100 0.5", "float 400 90", "float 200 6", "float 300 8", "menu 500 1" } },
        { "kaleido", "kaleido",
            Params({ { "rotation", "10" }, { "zDist", "2" }, { "insideZDist", "3" }, { "insideRotate", "20" },
                { "wrapMode", "repeat" }, { "centerX", "1" }, { "centerY", "2" }, { "insideShiftX", "3" },
                { "insideShiftY", "4" } }),
            { "float 400 10", "float 100 2", "float 900 3", "float 500 20", "menu 800 2", "float 200 2", "float 300 4",
                "float 600 6", "float 700 8" } },
        { "kaleidoRadial", "kaleido radial",
            Params({ { "slices", "6" }, { "rotateKaleido", "10" }, { "zDist", "2" }, { "insideRotate", "20" },
                { "wrapMode", "mirror" }, { "centerX", "1" }, { "centerY", "2" }, { "insideShiftX", "3" },
                { "insideShiftY", "4" } }),
            { "float 100 6", "float 900 10", "float 200 2", "float 500 20", "menu 800 1", "float 300 2", "float 400 4",
                "float 600 6", "float 700 8" } },
        { "pageCurl", "page curl",
            Params({ { "curlMode", "turning" }, { "progress", "0.5" }, { "curlingAngle", "30" },
                { "curlingRadius", "0.2" }, { "lightIsVisible", "true" }, { "lightColorRed", "0.1" },
                { "lightColorGreen", "0.2" }, { "lightColorBlue", "0.3" }, { "lightStrength", "0.4" },
                { "lightRotationX", "1" }, { "lightRotationY", "2" }, { "lightRotationZ", "3" } }),
            { "menu 100 0", "float 1400 0.5", "float 300 30", "float 400 0.2", "bool 1200 true", "float 500 0.1",
                "float 600 0.2", "float 700 0.3", "float 800 0.4", "float 900 1", "float 1000 2", "float 1100 3" } },
        { "shape", "shape",
            Params({ { "type", "path" }, { "anchorX", "0.1" }, { "anchorY", "0.2" }, { "scaleX", "2" },
                { "scaleY", "3" }, { "rotationZ", "45" }, { "transX", "4" }, { "transY", "5" }, { "centerX", "6" },
                { "centerY", "7" }, { "width", "8" }, { "height", "9" }, { "borderRadius", "0.5" }, { "pathDesc", "p" },
                { "fillMode", "gradient" }, { "color", "1,1,0,1" }, { "gradientDesc", "g" },
                { "antialiasing", "true" } }),
            { "menu 100 2", "float 200 0.1", "float 300 0.2", "float 400 2", "float 500 3", "float 600 45",
                "float 700 4", "float 800 5", "float 900 6", "float 1000 7", "float 1100 8", "float 1200 9",
                "float 1300 0.5", "string 1400 p", "menu 1500 1", "color 1600 1 1 0 1", "string 1700 g",
                "bool 1800 true" } },
        // A triangle from -1 to 1 over the input rectangle, moved by (10, 10).
        { "maskGenerator", "shape mask",
            Params({ { "region", "-1,-1,1,-1,1,1" }, { "featherWidth", "2" }, { "intensity", "0.5" },
                { "keepRGB", "true" }, { "inverseRegion", "true" }, { "featherCompensation", "true" },
                { "fixedFeatherWidth", "true" } }),
            { "string 500 timeline", "object 200", "float 100 2", "float 150 0.5", "bool 300 true", "bool 400 true",
                "bool 600 true", "bool 700 true" } },
        { "grid", "grid", Params({ { "amplitude", "4" }, { "mode", "point" } }), { "float 100 4", "menu 200 2" } },
        { "waterRipple", "water ripple", Params({ { "patternPath", "ripple.png" } }),
            { "string 100 /package/ripple.png", "times 250000 0 0" } },
        { "noiseWave", "noise wave",
            Params(
                { { "waveLength", "2" }, { "waveAmplify", "3" }, { "noiseMagnitude", "4" }, { "waveFrequency", "5" } }),
            { "float 100 2", "float 200 3", "float 300 4", "float 400 5", "times 250000 0 0" } },
        { "cameraDistortion", "camera distortion",
            Params({ { "intensity", "0.5" }, { "centerX", "0.1" }, { "centerY", "0.2" }, { "k1X", "1" }, { "k2X", "2" },
                { "k3X", "3" }, { "k1Y", "4" }, { "k2Y", "5" }, { "k3Y", "6" }, { "wrapMode", "repeat" } }),
            { "float 100 0.5", "float 300 0.1", "float 400 0.2", "float 500 1", "float 600 2", "float 700 3",
                "float 800 4", "float 900 5", "float 1000 6", "string 200 repeat" } },
        { "opticalCompensation", "optical compensation",
            Params({ { "fov", "90" }, { "invert", "true" }, { "fovAxis", "x" }, { "wrapMode", "w" },
                { "enableAxisX", "true" }, { "enableAxisY", "true" }, { "centerX", "0.1" }, { "centerY", "0.2" },
                { "compensationMode", "m" } }),
            { "float 100 90", "bool 200 true", "string 300 x", "string 400 w", "bool 500 true", "bool 600 true",
                "float 700 0.1", "float 800 0.2", "string 900 m" } },
        // Not in the scene: amplitudes are fractions of the half height (25) at 0 degrees.
        { "signalGenerator", "signal generator",
            Params({ { "startTime", "1" }, { "period", "2" }, { "repeat", "true" }, { "angle", "0" },
                { "amplitude", "0.5" }, { "amplitudeThresh", "0.2" } }),
            { "float 100 1", "float 200 2", "bool 500 true", "float 600 0", "float 300 12.5", "float 400 5",
                "menu 700 1", "times 250000 0 0" } },
        { "textureWarp", "texture warp",
            Params({ { "texFilePath", "t.png" }, { "shiftXByLuma", "0.1" }, { "shiftYByLuma", "0.2" } }),
            { "string 100 /package/t.png", "pair 200 0.1 0.2", "times 250000 0 0" } },
        { "displace", "displace",
            Params({ { "texFilePath", "" }, { "grayscalePreprocess", "true" }, { "horizontalScale", "0.1" },
                { "verticalScale", "0.2" }, { "wrapMode", "clamp" } }),
            { "string 100 /package", "bool 200 true", "float 300 0.1", "float 400 0.2", "menu 500 0",
                "times 250000 0 0" } },
        { "chromaticAberration", "chromatic aberration",
            Params({ { "RshiftX", "1" }, { "RshiftY", "2" }, { "GshiftX", "3" }, { "GshiftY", "4" }, { "BshiftX", "5" },
                { "BshiftY", "6" }, { "blendingmode", "b" }, { "variationMode", "v" }, { "wrapMode", "w" },
                { "blurRadius", "0.5" }, { "grayscale", "true" } }),
            { "pair 100 1 2", "pair 200 3 4", "pair 300 5 6", "string 400 b", "string 500 v", "string 550 w",
                "float 600 0.5", "bool 700 true" } },
        { "textureStyle", "texture style",
            Params({ { "intensity", "0.5" }, { "texFilePath", "" }, { "texScale", "2" } }),
            { "float 100 0.5", "string 200 ", "float 300 2" } },
        { "noise", "noise",
            Params({ { "intensity", "0.5" }, { "density", "0.4" }, { "grayscale", "true" }, { "texFilePath", "n.png" },
                { "texIntensity", "0.3" }, { "texScale", "2" }, { "rGain", "0.1" }, { "gGain", "0.2" },
                { "bGain", "0.3" }, { "blurRadius", "1" }, { "noiseSize", "3" } }),
            { "float 100 0.5", "float 200 0.4", "bool 300 true", "string 400 /package/n.png", "float 500 0.3",
                "float 600 2", "float 700 0.1", "float 800 0.2", "float 900 0.3", "float 1000 1", "float 1100 3",
                "times 250000 0 0" } },
        { "glitter", "glitter", Params({ { "sourceFile", "" }, { "quantity", "5" }, { "glitterSize", "2" } }),
            { "string 100 /package", "float 200 5", "float 400 2" } },
        { "pointNet", "point net", Params({ { "texFilePath", "p.png" }, { "texScale", "2" }, { "intensity", "0.5" } }),
            { "string 100 /package/p.png", "float 200 2", "float 300 0.5", "times 250000 0 0" } },
        { "linePainting", "line painting",
            Params({ { "texFilePath", "" }, { "wrapMode", "mirror" }, { "descFilePath", "d.json" },
                { "descString", "" }, { "noDescFileCache", "true" } }),
            { "string 100 /package", "menu 200 2", "string 300 /package/d.json", "string 400 ", "bool 500 true",
                "times 250000 0 0" } },
        { "cartoon", "cartoon",
            Params({ { "grayScale", "true" }, { "strokeOnly", "true" }, { "lutFilePath", "looks/c.zvlut" } }),
            { "bool 100 true", "bool 200 true", "string 300 looks/c.zvlut" } },
        { "line", "line",
            Params({ { "style", "s" }, { "angle", "30" }, { "progress", "0.5" }, { "sheerAngle", "10" } }),
            { "string 300 s", "float 100 30", "float 200 0.5", "float 400 10" } },
        { "multiShots", "multi shots", Params({ { "horizontalShotCount", "2.9" }, { "verticalShotCount", "-0.5" } }),
            { "int 100 2", "int 200 0" } },
        { "vignette", "vignette",
            Params({ { "degree", "0.5" }, { "color", "0,0,0,1" }, { "minAlpha", "0.1" }, { "maxAlpha", "0.9" } }),
            { "float 100 0.5", "color 110 0 0 0 1", "float 120 0.1", "float 130 0.9" } },
        { "fillColor", "fill color",
            Params({ { "color", "1,0,0,0.5" }, { "fillLuma", "true" }, { "ignoreTexture", "true" } }),
            { "color 100 1 0 0 0.5", "bool 200 true", "bool 300 true" } },
        { "fillColorChannel", "fill color",
            Params({ { "colorR", "0.1" }, { "colorG", "0.2" }, { "colorB", "0.3" }, { "colorA", "0.4" },
                { "fillLuma", "true" }, { "ignoreTexture", "true" }, { "inverse", "true" } }),
            { "color 100 0.1 0.2 0.3 0.4", "bool 200 true", "bool 300 true", "bool 800 true" } },
        { "colorOffset", "color offset", Params({ { "color", "0.1,0.2,0.3,1" }, { "offsetSpace", "HSV" } }),
            { "color 100 0.1 0.2 0.3 1", "menu 200 1" } },
        { "mosaic", "mosaic", Params({ { "unitSize", "0.05" }, { "alignCenter", "true" } }),
            { "float 100 0.05", "bool 200 true" } },
        { "particleBlur", "particle blur", Params({ { "radius", "10" }, { "angle", "30" } }),
            { "float 100 20", "float 200 30" } },
        { "emptiness", "emptiness", Params({ { "length", "3" } }), { "float 100 6" } },
        { "matte", "matte",
            Params({ { "intensity", "0.5" }, { "fillRadius", "2" }, { "spatialSigma", "3" }, { "rangeSigma", "4" },
                { "iterations", "5.7" }, { "downsampledRows", "6" }, { "downsampledCols", "7" },
                { "grayscaleBins", "8" } }),
            { "float 100 0.5", "float 200 2", "float 300 3", "float 400 4", "int 500 5", "int 600 6", "int 700 7",
                "int 800 8", "times 250000 0 0" } },
        { "staticFrame", "static frame",
            Params({ { "startTime", "100.5" }, { "interval", "200" }, { "frameInterval", "3" } }),
            { "int 100 100", "int 200 200", "int 300 3", "times 250000 0 0" } },
        { "videoEcho", "video echo",
            Params({ { "frameCount", "3" }, { "frameInterval", "2" }, { "opacityArray", "1|0.5|" },
                { "colorArray", "1,0,0,1|0,1,0" } }),
            { "int 100 3", "int 200 2", "object 300", "object 400" } },
        { "segmentation", "segmentation",
            Params({ { "segmentType", "halfBody" }, { "inverseSegment", "true" }, { "outputMask", "true" },
                { "detectInterval", "2.7" } }),
            { "menu 100 2", "bool 200 true", "bool 300 true", "int 400 2" } },
        { "segmentationEdge", "segmentation edge", Params({ { "width", "3" }, { "color", "1,1,1,1" } }),
            { "float 100 3", "color 200 1 1 1 1" } },
        { "faceMesh", "face mesh external",
            Params({ { "descFilePath", "m.json" }, { "descString", "s" }, { "pitch", "1" }, { "yaw", "2" },
                { "roll", "3" } }),
            { "string 100 /package/m.json", "string 200 s", "float 400 1", "float 500 2", "float 600 3" } },
    };
    // Returned by reference, so both tests walk the same vector without copying its strings; it
    // stays alive until the program ends.
    return cases;
}

// The names the cases leave to tests of their own.
const char* const kMappedElsewhere[]
    = { "wrapping", "hueColorCorrection", "horror", "colorRemap", "bezierMask", "pixelMotionBlur" };

// Makes any change in what a filter sets visible: a value added, dropped, renumbered or moved
// fails its row. Because the params differ from the defaults, a filter that ignores a param is
// caught too. basicCC shows the opposite case as well: it is given a shadowBlueGain, but
// processTones stays false, so no tone value may appear in its list.
TEST_F(StoryboardFilterMappingTest, EveryFilterSetsItsValuesInOrder)
{
    // The rows run one after another in a single fixture, so each must leave nothing behind for
    // the next. That is why the log text is taken within the loop and not once after it.
    for (const SMappingCase& mappingCase : mappingCases()) {
        // Adds the filter's name to a failure message; without it, a mismatch inside the loop
        // would not tell which row it came from.
        SCOPED_TRACE(mappingCase.filter);
        // ElementsAreArray demands the same length and the same order, so an extra entry fails
        // just like a missing one. EXPECT lets the loop go on after a mismatch, and one run
        // reports all the rows that differ.
        EXPECT_THAT(
            mapping(mappingCase.filter, mappingCase.effect, mappingCase.params), ElementsAreArray(mappingCase.values));
        // Every name the filter reads is one its definition declares.
        EXPECT_EQ(takeLog(), "");
    }
}

// Guards the table against falling behind the factory. The check starts from the class names: each
// must be found among the rows or in kMappedElsewhere, otherwise the test fails and prints the
// name.
TEST_F(StoryboardFilterMappingTest, TheCasesCoverEveryClassName)
{
    // Holds std::string copies, so that the names can be compared by content with what
    // toStdString() returns.
    std::vector<std::string> covered;
    // Only the filter's name is taken from a row. One row is enough to count as covered, and
    // further rows for the same filter would do no harm.
    for (const SMappingCase& mappingCase : mappingCases())
        covered.push_back(mappingCase.filter);
    // Adds the names that have no row. Several need more than a plain list of values: colorRemap,
    // bezierMask, horror and pixelMotionBlur are taken up by name in the behaviour tests, where
    // horror, for example, is checked for being called with no settings at all.
    covered.insert(covered.end(), std::begin(kMappedElsewhere), std::end(kMappedElsewhere));
    // std::find gives end() for a name that is not covered, which is what EXPECT_NE rejects. The
    // loop does not stop there, so several uncovered filters are all named in one run. The order
    // of the collected names does not matter.
    for (const CVxString& name : StoryboardFilterClassNames())
        EXPECT_NE(std::find(covered.begin(), covered.end(), name.toStdString()), covered.end()) << name.toStdString();
}

} // namespace
