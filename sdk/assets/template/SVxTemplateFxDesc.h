#pragma once

#include "CVxString.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// One shape of an effect's mask region: "polygon" and "cubicCurve" by their points, "ellipse" by
// centre, semi-axes and angle, "mirror" by centre, distance and angle; each with a transform.
struct SVxTemplateMaskShapeDesc {
    CVxString shapeType;
    std::vector<std::pair<float, float>> vertices;
    float centerX = 0;
    float centerY = 0;
    float a = 0;
    float b = 0;
    float distance = 0;
    float angle = 0;
    float anchorX = 0;
    float anchorY = 0;
    float tx = 0;
    float ty = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;

    bool operator==(const SVxTemplateMaskShapeDesc& other) const;
};

// The points a particle emitter follows: time in microseconds, position.
struct SVxTemplateEmitterPathDesc {
    struct SPoint {
        std::int64_t time = 0;
        float x = 0;
        float y = 0;

        bool operator==(const SPoint& other) const { return time == other.time && x == other.x && y == other.y; }
    };

    CVxString emitterName;
    std::vector<SPoint> points;

    bool operator==(const SVxTemplateEmitterPathDesc& other) const;
};

// One child of an effect's "fxParams": a parameter value ("fxParam"), a keyframed parameter
// ("paramKeyframe", its keyframes as text in list) or the expression variables ("exprVarMap",
// type and key empty).
struct SVxTemplateFxParamDesc {
    CVxString type;
    CVxString key;
    bool boolValue = false;
    // "int" and "menu" (the item index).
    int intValue = 0;
    double floatValue = 0;
    float colorValue[4] = {};
    CVxString stringValue;
    std::vector<SVxTemplateMaskShapeDesc> maskShapes;
    std::vector<SVxTemplateEmitterPathDesc> emitterPaths;
    std::vector<std::pair<CVxString, CVxString>> exprVars;
    CVxString list;
    // By keyframe time; the first shapes of a time stay.
    std::map<std::int64_t, std::vector<SVxTemplateMaskShapeDesc>> maskKeyframes;

    bool operator==(const SVxTemplateFxParamDesc& other) const;
};

using VxTemplateFxParams = std::vector<SVxTemplateFxParamDesc>;

// A video effect of a clip (raw ones apply before the clip's transform), a track or the timeline:
// built-in or plug-in by name, or packaged by id.
struct SVxTemplateFxDesc {
    enum EThemeRole { ThemeRoleNone = 0, ThemeRoleTitle = 1, ThemeRoleTail = 2 };

    std::int64_t inPoint = 0;
    std::int64_t duration = 0;
    int themeRole = ThemeRoleNone;
    bool fillTimeline = false;
    CVxString defType = CVxString("builtin");
    CVxString defName;
    float intensity = 1;
    bool isRegional = false;
    bool isIgnoreBackground = false;
    bool isInverseRegion = false;
    float regionalFeatherWidth = 0;
    CVxString regionCoordinateSystemType = CVxString("NDC");
    int zValue = 0;
    CVxString replaceId;
    VxTemplateFxParams params;
    bool isRaw = false;
    int rawImgWidth = -1;
    int rawImgHeight = -1;
    CVxString fxGroup;
    CVxString maskType;
    CVxString displayName;

    bool operator==(const SVxTemplateFxDesc& other) const;
};

// A graph compositor of the timeline; its description text comes from a side file of the template.
struct SVxTemplateCompositorDesc {
    std::int64_t inPoint = 0;
    std::int64_t duration = 0;
    int themeRole = SVxTemplateFxDesc::ThemeRoleNone;
    bool fillTimeline = false;
    CVxString description;
    int buddyTrackIndex = 0;
    CVxString displayName;
    VxTemplateFxParams params;

    bool operator==(const SVxTemplateCompositorDesc& other) const;
};

// A clip's property effect: placement, pan and scan (-2: not given), background and, "advanced",
// packaged in and out effects (-1: not given) and a mask.
struct SVxTemplatePositionerDesc {
    bool present = false;
    CVxString defType = CVxString("basic");
    float pan = -2;
    float scan = -2;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    float tx = 0;
    float ty = 0;
    float anchorX = 0;
    float anchorY = 0;
    CVxString bgMode = CVxString("color");
    float bgBlurRadius = 30;
    float bgColor[4] = {};
    CVxString bgImageName;
    float bgImagePan = 0;
    float opacity = 1;
    CVxString packageId;
    CVxString postPackageId;
    CVxString package2Id;
    CVxString postPackage2Id;
    float packageEffectIn = -1;
    float packageEffectOut = -1;
    float package2EffectIn = -1;
    float package2EffectOut = -1;
    VxTemplateFxParams params;

    bool operator==(const SVxTemplatePositionerDesc& other) const;
};
