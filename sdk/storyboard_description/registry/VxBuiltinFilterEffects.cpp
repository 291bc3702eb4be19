// The filters of descriptions: every name the filter factory makes, with what each may set or animate.
#include "VxBuiltinEffectTable_p.h"

#include "VxParseMaskJson.h"

namespace {

// Rows are declared in turn, so a row's position here is its place in paramDefs(). A repeated name
// would be logged and dropped, and a float row whose default lies outside its range would vanish
// without a message. Eight rows is the most that FindParamDef still scans for a CVxStringRef; a
// ninth would move this filter to the hashed lookup.
const SVxBuiltinParam kWrappingParams[] = {
    VxStringParam("wrapMode", 4),
    VxFloatParam("anchorX", 0.5, 0, 1),
    VxFloatParam("anchorY", 0.5, 0, 1),
    VxFloatParam("scaleX", 1, -10, 10),
    VxFloatParam("scaleY", 1, -10, 10),
    VxFloatParam("rotationZ", 0, -3600000, 3600000),
    VxFloatParam("transX", 0, -10, 10),
    VxFloatParam("transY", 0, -10, 10),
};

// The same twelve settings come four times, bare and then prefixed with shadow, midtone and
// highlight, and processTones makes 49 rows. The prefixes are needed because a definition holds
// one parameter per name. The hue maximum of 3600000 is 10000 times 360, so a key of 720 passes
// unchanged.
const SVxBuiltinParam kBasicCCParams[] = {
    VxFloatParam("saturation", 1, 0, 10),
    VxFloatParam("contrast", 1, 0, 10),
    VxFloatParam("balanceHue", 0, 0, 3600000),
    VxFloatParam("balanceStrength", 0, 0, 10),
    VxFloatParam("mainGain", 1, 0, 10),
    VxFloatParam("redGain", 1, 0, 10),
    VxFloatParam("greenGain", 1, 0, 10),
    VxFloatParam("blueGain", 1, 0, 10),
    VxFloatParam("mainOffset", 0, -10, 10),
    VxFloatParam("redOffset", 0, -10, 10),
    VxFloatParam("greenOffset", 0, -10, 10),
    VxFloatParam("blueOffset", 0, -10, 10),
    VxFloatParam("shadowSaturation", 1, 0, 10),
    VxFloatParam("shadowContrast", 1, 0, 10),
    VxFloatParam("shadowBalanceHue", 0, 0, 3600000),
    VxFloatParam("shadowBalanceStrength", 0, 0, 10),
    VxFloatParam("shadowMainGain", 1, 0, 10),
    VxFloatParam("shadowRedGain", 1, 0, 10),
    VxFloatParam("shadowGreenGain", 1, 0, 10),
    VxFloatParam("shadowBlueGain", 1, 0, 10),
    VxFloatParam("shadowMainOffset", 0, -10, 10),
    VxFloatParam("shadowRedOffset", 0, -10, 10),
    VxFloatParam("shadowGreenOffset", 0, -10, 10),
    VxFloatParam("shadowBlueOffset", 0, -10, 10),
    VxFloatParam("midtoneSaturation", 1, 0, 10),
    VxFloatParam("midtoneContrast", 1, 0, 10),
    VxFloatParam("midtoneBalanceHue", 0, 0, 3600000),
    VxFloatParam("midtoneBalanceStrength", 0, 0, 10),
    VxFloatParam("midtoneMainGain", 1, 0, 10),
    VxFloatParam("midtoneRedGain", 1, 0, 10),
    VxFloatParam("midtoneGreenGain", 1, 0, 10),
    VxFloatParam("midtoneBlueGain", 1, 0, 10),
    VxFloatParam("midtoneMainOffset", 0, -10, 10),
    VxFloatParam("midtoneRedOffset", 0, -10, 10),
    VxFloatParam("midtoneGreenOffset", 0, -10, 10),
    VxFloatParam("midtoneBlueOffset", 0, -10, 10),
    VxFloatParam("highlightSaturation", 1, 0, 10),
    VxFloatParam("highlightContrast", 1, 0, 10),
    VxFloatParam("highlightBalanceHue", 0, 0, 3600000),
    VxFloatParam("highlightBalanceStrength", 0, 0, 10),
    VxFloatParam("highlightMainGain", 1, 0, 10),
    VxFloatParam("highlightRedGain", 1, 0, 10),
    VxFloatParam("highlightGreenGain", 1, 0, 10),
    VxFloatParam("highlightBlueGain", 1, 0, 10),
    VxFloatParam("highlightMainOffset", 0, -10, 10),
    VxFloatParam("highlightRedOffset", 0, -10, 10),
    VxFloatParam("highlightGreenOffset", 0, -10, 10),
    VxFloatParam("highlightBlueOffset", 0, -10, 10),
    VxBooleanParam("processTones", false),
};

// VxFloatParam stores { 32, 0, 64, 0 }, and declare() passes the first three on as default,
// minimum and maximum. An animated radius of 100 is therefore clamped to 64.
const SVxBuiltinParam kFastBlurParams[] = {
    VxFloatParam("radius", 32, 0, 64),
};

// Names are unique only within one definition, so this radius has a range of its own: 100 stays
// 100 here, unlike in fastBlur.
const SVxBuiltinParam kGaussianBlurParams[] = {
    VxFloatParam("radius", 5, 0, 1000),
};

// An angle of 720 or -90 is kept as written, while a length of -5 becomes 0.
const SVxBuiltinParam kDirBlurParams[] = {
    VxFloatParam("length", 50, 0, 500),
    VxFloatParam("angle", 0, -3600000, 3600000),
    VxBooleanParam("mipmap", false),
};

// The centre is limited to -1 to 1, so a value in pixels such as 540 would end up as 1.
const SVxBuiltinParam kZoomBlurParams[] = {
    VxFloatParam("length", 50, 0, 500),
    VxFloatParam("centerX", 0, -1, 1),
    VxFloatParam("centerY", 0, -1, 1),
    VxBooleanParam("mipmap", false),
};

// The centre range is the same whatever coordinateSystemType says, because a definition holds one
// fixed range per float and does not look at other parameters. Two names contain a space, and
// descriptions must write them that way, as the lookup compares whole names.
const SVxBuiltinParam kSpiralBlurParams[] = {
    VxFloatParam("centerX", 0, -10000, 10000),
    VxFloatParam("centerY", 0, -10000, 10000),
    VxFloatParam("radius", 2000, 0, 10000),
    VxFloatParam("angle", 10, -3600000, 3600000),
    VxFloatParam("rotation angle", 0, -3600000, 3600000),
    VxBooleanParam("full screen", true),
    VxBooleanParam("mipmap", false),
    VxStringParam("coordinateSystemType", 0, "ndc"),
};

// The schema treats orientation as plain text: DeclareStringParam checks it against no list of
// accepted words.
const SVxBuiltinParam kBoxBlurParams[] = {
    VxFloatParam("radius", 5, 0, 1000),
    VxStringParam("orientation", 0, "default"),
};

const SVxBuiltinParam kColorRemapParams[] = {
    VxStringParam("curveRGB", 0, "(0,0),(0,0),(0.333333,0),(1,0),(0.666667,0),(1,0)"),
    VxStringParam("curveRed", 0, "(0,0),(0,0),(0.333333,0),(1,0),(0.666667,0),(1,0)"),
    VxStringParam("curveGreen", 0, "(0,0),(0,0),(0.333333,0),(1,0),(0.666667,0),(1,0)"),
    VxStringParam("curveBlue", 0, "(0,0),(0,0),(0.333333,0),(1,0),(0.666667,0),(1,0)"),
    VxFloatParam("minInputRGB", 0, 0, 1),
    VxFloatParam("maxInputRGB", 1, 0, 1),
    VxFloatParam("minOutputRGB", 0, 0, 1),
    VxFloatParam("maxOutputRGB", 1, 0, 1),
    VxFloatParam("minInputRed", 0, 0, 1),
    VxFloatParam("maxInputRed", 1, 0, 1),
    VxFloatParam("minOutputRed", 0, 0, 1),
    VxFloatParam("maxOutputRed", 1, 0, 1),
    VxFloatParam("minInputGreen", 0, 0, 1),
    VxFloatParam("maxInputGreen", 1, 0, 1),
    VxFloatParam("minOutputGreen", 0, 0, 1),
    VxFloatParam("maxOutputGreen", 1, 0, 1),
    VxFloatParam("minInputBlue", 0, 0, 1),
    VxFloatParam("maxInputBlue", 1, 0, 1),
    VxFloatParam("minOutputBlue", 0, 0, 1),
    VxFloatParam("maxOutputBlue", 1, 0, 1),
    VxFloatParam("saturation", 1, 0, 10),
};

// The curve is a single string, so it is set as a whole and no range applies to the points in it.
const SVxBuiltinParam kDistortionParams[] = {
    VxStringParam(
        "curve", 0, "(0,0),(0,0),(0.118,0.118),(0.5,0),(0.382,0.118),(0.618,-0.118)(1,0),(0.882,-0.118),(1,0)"),
    VxBooleanParam("isVertical", false),
    VxFloatParam("intensity", 1, -100, 100),
    VxStringParam("warpMode", 0, "repeat"),
};

// The left limits default to the low end of their range and the right limits to the high end, so
// by default the pairs span everything, -180 to 180 or 0 to 100. Narrowing such a range without
// moving the default inside it makes the row disappear.
const SVxBuiltinParam kHueColorCorrectionParams[] = {
    VxFloatParam("hueGain", 0, -180, 180),
    VxFloatParam("saturationGain", 0, -100, 100),
    VxFloatParam("valueGain", 0, -100, 100),
    VxFloatParam("rGain", 1, 0, 2),
    VxFloatParam("gGain", 1, 0, 2),
    VxFloatParam("bGain", 1, 0, 2),
    VxFloatParam("rOffset", 0, -1, 1),
    VxFloatParam("gOffset", 0, -1, 1),
    VxFloatParam("bOffset", 0, -1, 1),
    VxFloatParam("softLeft", -180, -180, 180),
    VxFloatParam("softRight", 180, -180, 180),
    VxFloatParam("hardLeft", -180, -180, 180),
    VxFloatParam("hardRight", 180, -180, 180),
    VxFloatParam("satSoftLeft", 0, 0, 100),
    VxFloatParam("satSoftRight", 100, 0, 100),
    VxFloatParam("satHardLeft", 0, 0, 100),
    VxFloatParam("satHardRight", 100, 0, 100),
};

// The default width is also the minimum, so a key of 0 becomes 1. The colour has no range, since
// DeclareColorParam takes only a default.
const SVxBuiltinParam kEdgeParams[] = {
    VxStringParam("type", 0, "Sobel"),
    VxFloatParam("strength", 0.5, 0, 1),
    VxFloatParam("width", 1, 1, 10),
    VxFloatParam("threshold", 0, 0, 1),
    VxBooleanParam("keepRGB", false),
    VxColorParam("color", 1, 1, 1, 1),
    VxBooleanParam("smoothEdge", false),
    VxFloatParam("sharpIntensity", 0.5, 0, 1),
    VxBooleanParam("edgeShining", false),
};

const SVxBuiltinParam kEdgeGlowParams[] = {
    VxFloatParam("blurRadius", 0, 0, 1000),
    VxFloatParam("intensity", 0, 0, 1),
};

// This blurRadius ends at 1 but the one in edgeGlow and alphaGlow at 1000, so a value of 20 copied
// from either is cut to 1.
const SVxBuiltinParam kOuterGlowParams[] = {
    VxFloatParam("blurRadius", 0, 0, 1),
    VxFloatParam("intensity", 0, 0, 1),
    VxFloatParam("threshold", 0.5, 0, 1),
    VxColorParam("color", 1, 1, 1, 1),
    VxStringParam("blendingMode", 4, "add"),
};

const SVxBuiltinParam kAlphaGlowParams[] = {
    VxFloatParam("blurRadius", 0, 0, 1000),
    VxFloatParam("intensity", 0, 0, 1),
    VxFloatParam("inflation", 0, 0, 1),
    VxColorParam("color", 1, 1, 1, 1),
    VxFloatParam("threshold", 0, 0, 1),
};

const SVxBuiltinParam kLiquefactionParams[] = {
    VxStringParam("type", 0, "in"),
    VxFloatParam("radius", 0.25, 0, 1),
    VxFloatParam("pointX", 0.5, 0, 1),
    VxFloatParam("pointY", 0.5, 0, 1),
};

// Clamping does not wrap: an angle of 540 becomes 360, not 180.
const SVxBuiltinParam kVortexParams[] = {
    VxFloatParam("radius", 0.5, 0, 1),
    VxFloatParam("angle", 0, -360, 360),
};

const SVxBuiltinParam kScaleWipeParams[] = {
    VxFloatParam("stretch", 0, -100, 100),
    VxFloatParam("direction", 0, -360, 360),
    VxFloatParam("centerX", 0, -10000, 10000),
    VxFloatParam("centerY", 0, -10000, 10000),
    VxStringParam("coordinateSystemType", 0, "ndc"),
};

// Both distances have a minimum of 0.01, which keeps 0 and negative values out. Nine rows put this
// definition past the scanning limit of eight, so a CVxStringRef lookup goes through the hash
// index.
const SVxBuiltinParam kKaleidoParams[] = {
    VxFloatParam("centerX", 0, -5000, 5000),
    VxFloatParam("centerY", 0, -5000, 5000),
    VxFloatParam("rotation", 0, -360, 360),
    VxFloatParam("zDist", 1, 0.01, 1000),
    VxFloatParam("insideZDist", 1, 0.01, 1000),
    VxFloatParam("insideShiftX", 0, -5000, 5000),
    VxFloatParam("insideShiftY", 0, -5000, 5000),
    VxFloatParam("insideRotate", 0, -360, 360),
    VxStringParam("wrapMode", 0, "clamp"),
};

// The table has no integer kind, so slices is a float: 6.5 lies within 2 to 24 and the schema does
// not round it. What kaleido calls rotation is rotateKaleido here, and the lookup knows no
// aliases.
const SVxBuiltinParam kKaleidoRadialParams[] = {
    VxFloatParam("slices", 6, 2, 24),
    VxFloatParam("centerX", 0, -5000, 5000),
    VxFloatParam("centerY", 0, -5000, 5000),
    VxFloatParam("rotateKaleido", 0, -360, 360),
    VxFloatParam("zDist", 1, 0.01, 1000),
    VxFloatParam("insideShiftX", 0, -5000, 5000),
    VxFloatParam("insideShiftY", 0, -5000, 5000),
    VxFloatParam("insideRotate", 0, -360, 360),
    VxStringParam("wrapMode", 0, "clamp"),
};

const SVxBuiltinParam kHdrParams[] = {
    VxFloatParam("luminance", 500, 0, 10000),
    VxStringParam("type", 0, "st2084"),
};

// The schema does not tie fillMode, color and gradientDesc together: a description may set a
// gradient while fillMode stays "color".
const SVxBuiltinParam kLineRefinerParams[] = {
    VxBooleanParam("transparentBackground", false),
    VxColorParam("color", 0, 0, 0, 1),
    VxFloatParam("widthGain", 0, -1, 1),
    VxStringParam("fillMode", 4, "color"),
    VxStringParam("gradientDesc", 0),
};

// Four rows repeat those of lineRefiner in another order. That matters only to code that walks
// paramDefs(), since lookup is by name.
const SVxBuiltinParam kLineColorParams[] = {
    VxStringParam("fillMode", 4, "color"),
    VxColorParam("color", 0, 0, 0, 1),
    VxStringParam("gradientDesc", 0),
    VxBooleanParam("transparentBackground", false),
    VxStringParam("postprocessType", 4, "none"),
};

// The light colour is three floats, so each component has its own name and a 0 to 1 range, and
// there is no alpha. A curlingRadius of 0 becomes 0.01, and a light rotation of -90 becomes 0
// rather than 270.
const SVxBuiltinParam kPageCurlParams[] = {
    VxStringParam("curlMode", 0, "curling"),
    VxFloatParam("progress", 0, 0, 1),
    VxFloatParam("curlingAngle", 70, 0, 360),
    VxFloatParam("curlingRadius", 0.5, 0.01, 1),
    VxFloatParam("lightColorRed", 1, 0, 1),
    VxFloatParam("lightColorGreen", 1, 0, 1),
    VxFloatParam("lightColorBlue", 1, 0, 1),
    VxFloatParam("lightStrength", 0.4, 0, 10),
    VxFloatParam("lightRotationX", 0, 0, 360),
    VxFloatParam("lightRotationY", 0, 0, 360),
    VxFloatParam("lightRotationZ", 0, 0, 360),
    VxBooleanParam("lightIsVisible", true),
};

// Kind 2 marks the text as a file name. The definition only carries that mark; declaring it does
// not open or check the file.
const SVxBuiltinParam kLutParams[] = {
    VxStringParam("dataFileName", 2),
    VxFloatParam("intensity", 1, 0, 4),
};

const SVxBuiltinParam kSharpenParams[] = {
    VxFloatParam("radius", 5.1, 0, 10),
    VxFloatParam("amount", 1, 0, 5),
};

// One definition serves every type text, so a parameter is found whether or not the chosen type
// uses it. Ranges are far wider than in wrapping: transX 200 stays 200 here and is cut to 10
// there.
const SVxBuiltinParam kShapeParams[] = {
    VxStringParam("type", 0, "rectangle"),
    VxFloatParam("anchorX", 0, -100000, 100000),
    VxFloatParam("anchorY", 0, -100000, 100000),
    VxFloatParam("scaleX", 1, -1000, 1000),
    VxFloatParam("scaleY", 1, -1000, 1000),
    VxFloatParam("rotationZ", 0, -3600000, 3600000),
    VxFloatParam("transX", 0, -100000, 100000),
    VxFloatParam("transY", 0, -100000, 100000),
    VxFloatParam("centerX", 0, -100000, 100000),
    VxFloatParam("centerY", 0, -100000, 100000),
    VxFloatParam("width", 0, 0, 100000),
    VxFloatParam("height", 0, 0, 100000),
    VxFloatParam("borderRadius", 0, 0, 100000),
    VxStringParam("pathDesc", 0),
    VxStringParam("fillMode", 0, "color"),
    VxColorParam("color", 1, 1, 1, 1),
    VxStringParam("gradientDesc", 0),
    VxBooleanParam("antialiasing", true),
};

const SVxBuiltinParam kLineParams[] = {
    VxStringParam("style", 0),
    VxFloatParam("angle", 0, 0, 360),
    VxFloatParam("progress", 0, 0, 1),
    VxFloatParam("sheerAngle", 0, -90, 90),
};

// The two alpha limits are clamped separately and not against each other.
const SVxBuiltinParam kVignetteParams[] = {
    VxFloatParam("degree", 0, 0, 1),
    VxColorParam("color", 0, 0, 0, 1),
    VxFloatParam("minAlpha", 0, 0, 1),
    VxFloatParam("maxAlpha", 1, 0, 1),
};

// The six k values start at their maximum of 1, so animation can only lower them.
const SVxBuiltinParam kCameraDistortionParams[] = {
    VxFloatParam("intensity", 0.5, 0, 1),
    VxStringParam("wrapMode", 0, "mirror"),
    VxFloatParam("centerX", 0, -1, 1),
    VxFloatParam("centerY", 0, -1, 1),
    VxFloatParam("k1X", 1, -1, 1),
    VxFloatParam("k2X", 1, -1, 1),
    VxFloatParam("k3X", 1, -1, 1),
    VxFloatParam("k1Y", 1, -1, 1),
    VxFloatParam("k2Y", 1, -1, 1),
    VxFloatParam("k3Y", 1, -1, 1),
};

const SVxBuiltinParam kOpticalCompensationParams[] = {
    VxFloatParam("fov", 45, 0, 180),
    VxBooleanParam("invert", false),
    VxStringParam("fovAxis", 0, "x"),
    VxStringParam("wrapMode", 0, "mirror"),
    VxBooleanParam("enableAxisX", true),
    VxBooleanParam("enableAxisY", true),
    VxFloatParam("centerX", 0, -1, 1),
    VxFloatParam("centerY", 0, -1, 1),
    VxStringParam("compensationMode", 0, "wild"),
};

const SVxBuiltinParam kSignalGeneratorParams[] = {
    VxFloatParam("startTime", 0, 0, 1000000),
    VxFloatParam("period", 0.5, 0, 1000000),
    VxFloatParam("amplitude", 0.025, 0, 1000000),
    VxFloatParam("amplitudeThresh", 0, 0, 1000000),
    VxFloatParam("angle", 90, 0, 360),
    VxBooleanParam("repeat", true),
    VxStringParam("coordinateSystemType", 0, "ndc"),
};

// Here texScale may reach 0, whereas in pointNet it stops at 0.001.
const SVxBuiltinParam kTextureStyleParams[] = {
    VxFloatParam("intensity", 0.5, 0, 1),
    VxStringParam("texFilePath", 2),
    VxFloatParam("texScale", 1, 0, 1000),
};

// Only the X shift has a non-zero default, so 0.05 applies in X when a description sets neither.
const SVxBuiltinParam kTextureWarpParams[] = {
    VxStringParam("texFilePath", 2),
    VxFloatParam("shiftXByLuma", 0.05, -1, 1),
    VxFloatParam("shiftYByLuma", 0, -1, 1),
};

const SVxBuiltinParam kEmptinessParams[] = {
    VxFloatParam("length", 40, 0, 1000),
};

// The gains are signed around 0, not around 1 as in hueColorCorrection, so rGain 1 is the upper
// limit here and the default there.
const SVxBuiltinParam kNoiseParams[] = {
    VxFloatParam("intensity", 0.5, 0, 1),
    VxFloatParam("density", 0.5, 0, 1),
    VxBooleanParam("grayscale", false),
    VxStringParam("texFilePath", 2),
    VxFloatParam("texIntensity", 1, 0, 1),
    VxFloatParam("texScale", 1, 0, 1000),
    VxFloatParam("rGain", 0, -1, 1),
    VxFloatParam("gGain", 0, -1, 1),
    VxFloatParam("bGain", 0, -1, 1),
    VxFloatParam("blurRadius", 0, 0, 10),
    VxFloatParam("noiseSize", 1, 1, 10),
};

// An interval of 0 is allowed and is also the default, so code that reads it has to cope with 0.
const SVxBuiltinParam kStaticFrameParams[] = {
    VxFloatParam("startTime", 0, 0, 1000000),
    VxFloatParam("interval", 0, 0, 1000000),
    VxFloatParam("frameInterval", 80, 0, 1000000),
};

// Alpha defaults to 0 here, while the default colour of vignette or lineColor has alpha 1.
const SVxBuiltinParam kFillColorParams[] = {
    VxColorParam("color", 0, 0, 0, 0),
    VxBooleanParam("fillLuma", false),
    VxBooleanParam("ignoreTexture", false),
};

// Each channel can be animated by its own name, with a clamp that a colour definition does not
// have: colorR 1.5 becomes 1.
const SVxBuiltinParam kFillColorChannelParams[] = {
    VxFloatParam("colorR", 0, 0, 1),
    VxFloatParam("colorG", 0, 0, 1),
    VxFloatParam("colorB", 0, 0, 1),
    VxFloatParam("colorA", 0, 0, 1),
    VxBooleanParam("fillLuma", false),
    VxBooleanParam("ignoreTexture", false),
    VxBooleanParam("inverse", false),
};

// The offset travels as a colour, so this table sets no limits on its components.
const SVxBuiltinParam kColorOffsetParams[] = {
    VxColorParam("color", 0, 0, 0, 0),
    VxStringParam("offsetSpace", 4, "YUV"),
};

const SVxBuiltinParam kGridParams[] = {
    VxFloatParam("amplitude", 1, 0, 3),
    VxStringParam("mode", 4),
};

const SVxBuiltinParam kWaterRippleParams[] = {
    VxStringParam("patternPath", 2),
};

const SVxBuiltinParam kBrokenParams[] = {
    VxStringParam("cgeFile", 2),
};

// The quantity is a fraction and not a count: 50 would be clamped to 1.
const SVxBuiltinParam kGlitterParams[] = {
    VxStringParam("sourceFile", 2),
    VxFloatParam("quantity", 0.5, 0, 1),
    VxFloatParam("glitterSize", 0.5, 0, 1),
};

// The regionData row carries the parser that makes its object from text, and declare() gives it a
// null default object. DeclareObjectParam would drop the row without a parser. The region text is
// a separate parameter, and the schema sets no precedence between the two.
const SVxBuiltinParam kMaskGeneratorParams[] = {
    VxObjectParam("regionData", parseMaskRegionInfoJson),
    VxStringParam("region", 0),
    VxFloatParam("featherWidth", 0, 0, 1000),
    VxFloatParam("intensity", 1, 0, 1),
    VxBooleanParam("keepRGB", false),
    VxBooleanParam("inverseRegion", false),
    VxStringParam("coordinateSystem", 0),
    VxBooleanParam("featherCompensation", true),
    VxBooleanParam("fixedFeatherWidth", false),
};

// As in maskGenerator, a parsed object and a region text stand side by side. A value of -20 is
// kept for expansionWidth, which is signed, but becomes 0 for either feather width.
const SVxBuiltinParam kBezierMaskParams[] = {
    VxObjectParam("pathInfo", parseBezierPathInfoJson),
    VxStringParam("region", 0),
    VxBooleanParam("applyMask", false),
    VxBooleanParam("inverse", false),
    VxBooleanParam("disableAntialiasing", false),
    VxFloatParam("featherWidthX", 0, 0, 100000),
    VxFloatParam("featherWidthY", 0, 0, 100000),
    VxFloatParam("expansionWidth", 0, -100000, 100000),
    VxFloatParam("alpha", 1, 0, 1),
};

// The capital in RshiftX and the lower-case blendingmode, unlike blendingMode in outerGlow, are
// part of the names descriptions must use. Respelling a row would make existing descriptions miss
// it.
const SVxBuiltinParam kChromaticAberrationParams[] = {
    VxFloatParam("RshiftX", 0, -1, 1),
    VxFloatParam("RshiftY", 0, -1, 1),
    VxFloatParam("GshiftX", 0, -1, 1),
    VxFloatParam("GshiftY", 0, -1, 1),
    VxFloatParam("BshiftX", 0, -1, 1),
    VxFloatParam("BshiftY", 0, -1, 1),
    VxStringParam("blendingmode", 0),
    VxStringParam("variationMode", 0),
    VxStringParam("wrapMode", 0, "clamp"),
    VxFloatParam("blurRadius", 0, 0, 100),
    VxBooleanParam("grayscale", false),
};

const SVxBuiltinParam kMosaicParams[] = {
    VxFloatParam("unitSize", 0.05, 0, 1),
    VxBooleanParam("alignCenter", false),
};

const SVxBuiltinParam kFlyingDotParams[] = {
    VxFloatParam("progress", 0, 0, 1),
    VxFloatParam("dotAlpha", 1, 0, 1),
};

// The minimum of 0.001 keeps texScale above zero.
const SVxBuiltinParam kPointNetParams[] = {
    VxStringParam("texFilePath", 2),
    VxFloatParam("texScale", 0.01, 0.001, 1000),
    VxFloatParam("intensity", 1, 0, 1),
};

const SVxBuiltinParam kSegmentationParams[] = {
    VxStringParam("segmentType", 0, "background"),
    VxBooleanParam("inverseSegment", false),
    VxBooleanParam("outputMask", false),
    VxFloatParam("detectInterval", 0, 0, 60),
};

const SVxBuiltinParam kSegmentationEdgeParams[] = {
    VxFloatParam("width", 5, 0, 1000),
    VxColorParam("color", 1, 1, 1, 1),
};

const SVxBuiltinParam kParticleBlurParams[] = {
    VxFloatParam("radius", 50, 0, 100),
    VxFloatParam("angle", 45, 0, 360),
};

// A frameCount of 1 becomes 2 and 30 becomes 22. The arrays are strings because there is no list
// kind, and the schema does not compare their length with frameCount.
const SVxBuiltinParam kVideoEchoParams[] = {
    VxFloatParam("frameCount", 15, 2, 22),
    VxFloatParam("frameInterval", 1, 1, 5),
    VxStringParam("opacityArray", 0),
    VxStringParam("colorArray", 0),
};

// A count of 2.5 passes the 1 to 3 range, so rounding is left to the code that reads it.
const SVxBuiltinParam kMultiShotsParams[] = {
    VxFloatParam("horizontalShotCount", 1, 1, 3),
    VxFloatParam("verticalShotCount", 1, 1, 3),
};

const SVxBuiltinParam kNoiseWaveParams[] = {
    VxFloatParam("waveLength", 0.05, 0, 0.5),
    VxFloatParam("waveAmplify", 0.01, 0, 0.1),
    VxFloatParam("noiseMagnitude", 0.01, 0, 0.5),
    VxFloatParam("waveFrequency", 1, 0, 50),
};

// Both gray limits default to 0, so the default interval is the single value 0 until a description
// raises grayMax.
const SVxBuiltinParam kMidtonesParams[] = {
    VxFloatParam("colorTolerance", 0, 0, 1),
    VxFloatParam("grayMin", 0, 0, 1),
    VxFloatParam("grayMax", 0, 0, 1),
    VxBooleanParam("inverse", false),
};

// The description can come as a file name (kind 2) or as text (kind 1); the schema accepts both at
// once and prefers neither.
const SVxBuiltinParam kFaceMeshParams[] = {
    VxStringParam("descFilePath", 2),
    VxStringParam("descString", 1),
    VxFloatParam("pitch", 0, -180, 180),
    VxFloatParam("yaw", 0, -180, 180),
    VxFloatParam("roll", 0, -180, 180),
    VxStringParam("controlPointsString", 0),
};

const SVxBuiltinParam kDisplaceParams[] = {
    VxStringParam("texFilePath", 2),
    VxBooleanParam("grayscalePreprocess", false),
    VxFloatParam("horizontalScale", 10, -1000, 1000),
    VxFloatParam("verticalScale", 10, -1000, 1000),
    VxStringParam("wrapMode", 0, "mirror"),
};

// With no float row, nothing in this definition is clamped.
const SVxBuiltinParam kLinePaintingParams[] = {
    VxStringParam("texFilePath", 2),
    VxStringParam("wrapMode", 0, "mirror"),
    VxStringParam("descFilePath", 2),
    VxStringParam("descString", 1),
    VxBooleanParam("noDescFileCache", false),
};

// The minimum of 1 keeps a clamped framerate from being 0 or negative. An opacity of 50 becomes 1,
// since the range is a fraction and not a percentage.
const SVxBuiltinParam kPixelMotionBlurParams[] = {
    VxFloatParam("framerate", 25, 1, 999),
    VxFloatParam("shutterAngle", 360, 0, 720),
    VxFloatParam("shutterPhase", 0, -360, 360),
    VxBooleanParam("refImageCenter", false),
    VxFloatParam("anchorX", 0, -100000, 100000),
    VxFloatParam("anchorY", 0, -100000, 100000),
    VxFloatParam("transX", 0, -100000, 100000),
    VxFloatParam("transY", 0, -100000, 100000),
    VxFloatParam("scaleX", 1, -1000, 1000),
    VxFloatParam("scaleY", 1, -1000, 1000),
    VxFloatParam("rotation", 0, -3600000, 3600000),
    VxFloatParam("opacity", 1, 0, 1),
};

// This is the one file row in these tables that passes a default text of its own, so a description
// that names no file still carries a path.
const SVxBuiltinParam kCartoonParams[] = {
    VxBooleanParam("grayScale", false),
    VxBooleanParam("strokeOnly", false),
    VxStringParam("lutFilePath", 2, ":/videoeffect/assets/cartoon.zvlut"),
};

// Each minimum except that of intensity is above 0, so a key of 0 is raised: fillRadius to 3,
// iterations to 1, downsampledRows to 8. The counts are floats and are not rounded here.
const SVxBuiltinParam kMatteParams[] = {
    VxFloatParam("intensity", 0, 0, 1),
    VxFloatParam("fillRadius", 15, 3, 30),
    VxFloatParam("spatialSigma", 0.1, 0.1, 10),
    VxFloatParam("rangeSigma", 0.5, 0.1, 10),
    VxFloatParam("iterations", 4, 1, 10),
    VxFloatParam("downsampledRows", 8, 8, 128),
    VxFloatParam("downsampledCols", 8, 8, 128),
    VxFloatParam("grayscaleBins", 4, 2, 32),
};

// The index, not the position, identifies an entry: findBuiltinEffect searches for it, and 66
// follows 62 here. A new entry needs an unused index below kBuiltinIndexCount and a place in
// kSharedRegistrationOrder, or the registry constructor will not register it. As that order is
// shared, 2D and 3D registries both get these filters. The row count comes from the array type, so
// kWrappingParams gives 8; horror and pixelGapFill use the constructor without an array and keep a
// count of 0, so the loop that declares rows does nothing for them.
const SVxBuiltinEffect kFilterEntries[] = {
    { 18, VxStoryboardFilter, "wrapping", kWrappingParams },
    { 19, VxStoryboardFilter, "basicCC", kBasicCCParams },
    { 20, VxStoryboardFilter, "fastBlur", kFastBlurParams },
    { 21, VxStoryboardFilter, "gaussianBlur", kGaussianBlurParams },
    { 22, VxStoryboardFilter, "dirBlur", kDirBlurParams },
    { 23, VxStoryboardFilter, "zoomBlur", kZoomBlurParams },
    { 24, VxStoryboardFilter, "spiralBlur", kSpiralBlurParams },
    { 25, VxStoryboardFilter, "boxBlur", kBoxBlurParams },
    { 26, VxStoryboardFilter, "horror" },
    { 27, VxStoryboardFilter, "colorRemap", kColorRemapParams },
    { 28, VxStoryboardFilter, "distortion", kDistortionParams },
    { 29, VxStoryboardFilter, "hueColorCorrection", kHueColorCorrectionParams },
    { 30, VxStoryboardFilter, "edge", kEdgeParams },
    { 31, VxStoryboardFilter, "edgeGlow", kEdgeGlowParams },
    { 32, VxStoryboardFilter, "outerGlow", kOuterGlowParams },
    { 33, VxStoryboardFilter, "alphaGlow", kAlphaGlowParams },
    { 34, VxStoryboardFilter, "liquefaction", kLiquefactionParams },
    { 35, VxStoryboardFilter, "pixelGapFill" },
    { 36, VxStoryboardFilter, "vortex", kVortexParams },
    { 37, VxStoryboardFilter, "scaleWipe", kScaleWipeParams },
    { 38, VxStoryboardFilter, "kaleido", kKaleidoParams },
    { 39, VxStoryboardFilter, "kaleidoRadial", kKaleidoRadialParams },
    { 40, VxStoryboardFilter, "hdr", kHdrParams },
    { 41, VxStoryboardFilter, "lineRefiner", kLineRefinerParams },
    { 42, VxStoryboardFilter, "lineColor", kLineColorParams },
    { 43, VxStoryboardFilter, "pageCurl", kPageCurlParams },
    { 44, VxStoryboardFilter, "lut", kLutParams },
    { 45, VxStoryboardFilter, "sharpen", kSharpenParams },
    { 46, VxStoryboardFilter, "shape", kShapeParams },
    { 47, VxStoryboardFilter, "line", kLineParams },
    { 48, VxStoryboardFilter, "vignette", kVignetteParams },
    { 49, VxStoryboardFilter, "cameraDistortion", kCameraDistortionParams },
    { 50, VxStoryboardFilter, "opticalCompensation", kOpticalCompensationParams },
    { 51, VxStoryboardFilter, "signalGenerator", kSignalGeneratorParams },
    { 52, VxStoryboardFilter, "textureStyle", kTextureStyleParams },
    { 53, VxStoryboardFilter, "textureWarp", kTextureWarpParams },
    { 54, VxStoryboardFilter, "emptiness", kEmptinessParams },
    { 55, VxStoryboardFilter, "noise", kNoiseParams },
    { 56, VxStoryboardFilter, "staticFrame", kStaticFrameParams },
    { 57, VxStoryboardFilter, "fillColor", kFillColorParams },
    { 58, VxStoryboardFilter, "fillColorChannel", kFillColorChannelParams },
    { 59, VxStoryboardFilter, "colorOffset", kColorOffsetParams },
    { 60, VxStoryboardFilter, "grid", kGridParams },
    { 61, VxStoryboardFilter, "waterRipple", kWaterRippleParams },
    { 62, VxStoryboardFilter, "broken", kBrokenParams },
    { 66, VxStoryboardFilter, "glitter", kGlitterParams },
    { 67, VxStoryboardFilter, "maskGenerator", kMaskGeneratorParams },
    { 68, VxStoryboardFilter, "bezierMask", kBezierMaskParams },
    { 70, VxStoryboardFilter, "chromaticAberration", kChromaticAberrationParams },
    { 71, VxStoryboardFilter, "mosaic", kMosaicParams },
    { 72, VxStoryboardFilter, "flyingDot", kFlyingDotParams },
    { 73, VxStoryboardFilter, "pointNet", kPointNetParams },
    { 74, VxStoryboardFilter, "segmentation", kSegmentationParams },
    { 75, VxStoryboardFilter, "segmentationEdge", kSegmentationEdgeParams },
    { 76, VxStoryboardFilter, "particleBlur", kParticleBlurParams },
    { 77, VxStoryboardFilter, "videoEcho", kVideoEchoParams },
    { 78, VxStoryboardFilter, "multiShots", kMultiShotsParams },
    { 79, VxStoryboardFilter, "noiseWave", kNoiseWaveParams },
    { 80, VxStoryboardFilter, "midtones", kMidtonesParams },
    { 81, VxStoryboardFilter, "faceMesh", kFaceMeshParams },
    { 82, VxStoryboardFilter, "displace", kDisplaceParams },
    { 83, VxStoryboardFilter, "linePainting", kLinePaintingParams },
    { 84, VxStoryboardFilter, "pixelMotionBlur", kPixelMotionBlurParams },
    { 85, VxStoryboardFilter, "cartoon", kCartoonParams },
    { 86, VxStoryboardFilter, "matte", kMatteParams },
};

} // namespace

// The returned list points into the static table, so the caller frees nothing and may keep the
// pointers.
SVxBuiltinEffectList VxBuiltinFilterEffects()
{
    // Dividing the array's size by that of one entry gives the count, now 65, and follows when a
    // row is added. It works only on the array itself; on a pointer the result would be wrong.
    return { kFilterEntries, int(sizeof kFilterEntries / sizeof kFilterEntries[0]) };
}
