#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxStoryboardCaptionComplexRender.h"
#include "CVxString.h"
#include "CVxVariant.h"
#include "SVxRect.h"

#include <cstdint>
#include <vector>

// Text alignments of caption descriptions; their words are "left", "center", "right", "top",
// "bottom", "vcenter".
enum EVxTextTrackAlignment : std::int32_t {
    VxTextAlignLeft = 0,
    VxTextAlignCenter = 1,
    VxTextAlignRight = 2,
    VxTextAlignTop = 3,
    VxTextAlignBottom = 4,
    VxTextAlignVCenter = 5,
};

// One style span over the characters [start, end) (UTF-16 units) of a caption's text. The span
// type codes and their words are those of VxCaptionSpanList.h. Plain value; it holds a reference
// on its complex render.
struct SVxCaptionTextSpan {
    std::int32_t type = -1; // -1: a type word that is not known
    std::int32_t start = 0;
    std::int32_t end = 0;
    CVxVariant value; // invalid when the span gave none
    CVxRefPtr<CVxStoryboardCaptionComplexRender> complexRender; // complexRender spans only
};

// A caption's text-track style as plain data, read from its storyboard description
// (VxTextTrackDescReader.h). Rectangles have y up. Plain value.
struct SVxTextTrackDesc {
    std::int32_t sceneWidth = 1280;
    std::int32_t sceneHeight = 720;
    CVxString fontFamily;
    bool disableElegantTextHeight = false;
    bool hasConstraint = false;
    bool useTypographicConstraint = false;
    bool frameCaption = false;
    float height = 72; // scene units, always whole
    float paddingFontSizeRatio = 0.15f;
    float posX = 0;
    float posY = 0;
    std::int32_t alignX = 0; // 1 left, 2 right, 0 centre
    std::int32_t alignY = 0; // 1 bottom, 2 top, 0 centre
    CVxString frameBounding;
    SVxRectF frame { -200, 50, 200, -50 };
    SVxRectF textFrame { -200, 50, 200, -50 };
    bool verticalLayout = false;
    std::int32_t textAlign = VxTextAlignLeft;
    std::int32_t textVertAlign = VxTextAlignVCenter;
    std::int32_t innerTextAlign = VxTextAlignLeft;
    bool lockTextAlign = false;
    std::int32_t weight = 50; // Qt's 0-99 scale
    bool italic = false;
    bool underline = false;
    std::int32_t letterSpacingAbsolute = 0;
    float letterSpacing = 100; // percent, or scene units when absolute
    float lineSpacing = 0;
    bool posSensitive = false;
    bool charAnimation = false;
    CVxRefPtr<CVxStoryboardCaptionComplexRender> complexRender; // the track's own
    std::vector<SVxCaptionTextSpan> spans;
};
