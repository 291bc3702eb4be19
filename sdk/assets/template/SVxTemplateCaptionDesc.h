#pragma once

#include "CVxString.h"
#include "SVxTemplateFxDesc.h"

#include <cstdint>
#include <variant>
#include <vector>

// One text span of a caption: the property of its "type" for the characters start to end.
struct SVxTemplateSpanDesc {
    // Empty (std::monostate) for a type the reader does not know.
    using Value = std::variant<std::monostate, float, int, bool, CVxString>;

    CVxString type;
    int start = 0;
    int end = 0;
    Value value;

    bool operator==(const SVxTemplateSpanDesc& other) const;
};

// One caption of a template, on the timeline, a track or a clip. -1 in a number or colour means
// that the template does not give it.
struct SVxTemplateCaptionDesc {
    enum EThemeRole { ThemeRoleNone = 0, ThemeRoleTitle = 1, ThemeRoleTail = 2 };

    // Set by getCaptions for the captions of tracks and clips.
    int trackIndex = -1;
    int clipIndex = -1;
    bool fillClip = false;
    int themeRole = ThemeRoleNone;
    bool fillTimeline = false;
    CVxString defType;
    CVxString text;
    std::int64_t inPoint = 0;
    std::int64_t duration = 0;
    float anchorX = 0;
    float anchorY = 0;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    float tx = 0;
    float ty = 0;
    int zValue = 0;
    CVxString font;
    float fontSize = -1;
    float color[4] = { -1, -1, -1, -1 };
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool verticalLayout = false;
    // 0 left, 1 center, 2 right.
    int align = -1;
    bool shadow = false;
    float shadowColor[4] = { 0.5f, 0.5f, 0.5f, 0.5f };
    float shadowOffsetX = -1;
    float shadowOffsetY = -1;
    float shadowFeather = -1;
    bool outline = false;
    float outlineColor[4] = { 0, 0, 0, 1 };
    float outlineWidth = -1;
    float secondaryOutlineColor[4] = { 0, 0, 0, 1 };
    // 0 percentage, 1 absolute.
    int letterSpacingType = -1;
    float letterSpacing = -1;
    float lineSpacing = -1;
    CVxString defStyleId;
    CVxString defContextId;
    CVxString defRendererId;
    CVxString defAnimationId;
    CVxString defInAnimationId;
    CVxString defOutAnimationId;
    int animationPeroid = 0;
    int inAnimationDuration = 0;
    int outAnimationDuration = 0;
    float opacity = 1;
    float bgColor[4] = {};
    float bgRadius = -1;
    bool clipAffinity = true;
    bool isLyrics = false;
    CVxString replaceId;
    CVxString fxGroup;
    bool refImgCenter = false;
    std::int64_t bestSeekTime = -1;
    CVxString displayName;
    std::vector<SVxTemplateSpanDesc> spans;
    VxTemplateFxParams params;
    // Only in the record that stands for a timeline clip's nested template (trackIndex and
    // clipIndex of that clip): the nested template's captions, for the replacement lists.
    std::vector<SVxTemplateCaptionDesc> nestedCaptions;

    bool operator==(const SVxTemplateCaptionDesc& other) const;
};

// One text item of a compound caption.
struct SVxTemplateCaptionItemDesc {
    CVxString text;
    CVxString font;
    float color[4] = { 1, 1, 1, 1 };

    bool operator==(const SVxTemplateCaptionItemDesc& other) const;
};

// A compound caption of a template, placed like a caption; its look comes from its package.
struct SVxTemplateCompoundCaptionDesc {
    bool fillClip = false;
    int themeRole = SVxTemplateCaptionDesc::ThemeRoleNone;
    bool fillTimeline = false;
    // Set by getCompoundCaptions for those of tracks and clips.
    int trackIndex = -1;
    int clipIndex = -1;
    std::int64_t inPoint = 0;
    std::int64_t duration = 0;
    float anchorX = 0;
    float anchorY = 0;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    float tx = 0;
    float ty = 0;
    int zValue = 0;
    CVxString defStyleId;
    float opacity = 1;
    bool clipAffinity = true;
    CVxString replaceId;
    CVxString fxGroup;
    std::int64_t bestSeekTime = -1;
    CVxString displayName;
    std::vector<SVxTemplateCaptionItemDesc> captionItems;
    VxTemplateFxParams params;
    // As a caption's nestedCaptions.
    std::vector<SVxTemplateCompoundCaptionDesc> nestedCompoundCaptions;

    bool operator==(const SVxTemplateCompoundCaptionDesc& other) const;
};

// An animated sticker of a template, placed like a caption: from its package, or a custom image
// ("custom") named by customSource.
struct SVxTemplateStickerDesc {
    bool fillClip = false;
    int themeRole = SVxTemplateCaptionDesc::ThemeRoleNone;
    bool fillTimeline = false;
    CVxString defType = CVxString("general");
    std::int64_t inPoint = 0;
    std::int64_t duration = 0;
    float scale = 1;
    float seperatedScaleX = 1;
    float seperatedScaleY = 1;
    float rotation = 0;
    float tx = 0;
    float ty = 0;
    int zValue = 0;
    bool horizontalFlip = false;
    bool verticalFlip = false;
    CVxString defPackageId;
    CVxString customSource;
    float volume = 1;
    float opacity = 1;
    bool clipAffinity = true;
    CVxString replaceId;
    CVxString fxGroup;
    CVxString defAnimationId;
    CVxString defInAnimationId;
    CVxString defOutAnimationId;
    int animationPeroid = 0;
    int inAnimationDuration = 0;
    int outAnimationDuration = 0;
    std::int64_t bestSeekTime = -1;
    CVxString displayName;
    VxTemplateFxParams params;

    bool operator==(const SVxTemplateStickerDesc& other) const;
};
