#pragma once

#include "CVxAppFxInstance.h"
#include "CVxPointF.h"
#include "CVxProjCaption.h"
#include "CVxString.h"
#include "CVxTransform.h"
#include "SVxColor.h"
#include "SVxRect.h"
#include "SVxTextTrackDesc.h"
#include "VxCaptionConstraints.h"

#include <cstdint>
#include <vector>

class CVxAssetPackageManager;
class CVxProjTimeline;
class IVxProjTimelineHost;

// One caption of a compound caption, drawn by its own "Storyboard" instance from its own
// description. Bounds are kinds 0 to 3 of EVxCaptionBounds in scene units, y up. Copies share the
// instance.
struct SVxCompoundCaptionItem {
    CVxString text;
    std::int32_t renderOrder = 0;
    CVxRefPtr<CVxAppFxInstance> effect;
    SVxRectF bounds[4] {};
    SVxTextTrackDesc styleInfo;
    CVxTransform textTransform;
    std::uint32_t changeMask = 0; // EVxCompoundItemChange bits of what the user changed
    bool drawOutline = false;
    SVxColor outlineColor { 0, 0, 0, 1 };
    float outlineWidth = 0; // scene units
    SVxColor backgroundColor { 0, 0, 0, 1 };
};

enum EVxCompoundItemChange : std::uint32_t {
    VxCompoundItemChangedFont = 0x1,
    VxCompoundItemChangedTextColor = 0x2,
    VxCompoundItemChangedDrawOutline = 0x4,
    VxCompoundItemChangedOutlineColor = 0x8,
    VxCompoundItemChangedOutlineWidth = 0x10,
    VxCompoundItemChangedBackgroundColor = 0x20,
};

// Where an item comes from: the package's description file for the timeline's shape, its
// placeholder text and render order, and the item id its instance gets.
struct SVxCompoundCaptionItemDesc {
    CVxString descriptionPath;
    CVxString placeholderText;
    std::int32_t renderOrder = 0;
    std::int64_t itemId = 0;
};

// A frame bounding text that replaces the package's for one aspect ratio code.
struct SVxFrameBoundingAlternative {
    CVxString text;
    std::int32_t aspectRatioCode = 0;
};

// The code of the first aspect ratio name ("16v9", "1v1", "3v4", "4v3", "18v9", "9v18", "9v16", in
// that order) found in text; 0 for none.
std::int32_t VxAspectRatioCodeFromName(const CVxString& text);

// The compound caption mixin: the second base of the timeline's, a track's and a clip's compound
// captions. A group of captions from one package that move, scale, rotate and fade as one, each
// keeping its own text, font, colours and outline. Every transform setter writes all items; getters
// read the first. Anchor and translation cross the interface in canvas units. GUI thread; the
// engine reads only the items' instances, which lock themselves.
class CVxProjCompoundCaption {
public:
    virtual ~CVxProjCompoundCaption() = default;

    const CVxString& packageId() const { return m_packageId; }
    const std::vector<SVxCompoundCaptionItem>& items() const { return m_items; }
    int getCaptionCount() const { return int(m_items.size()); }
    float scaleFactor() const { return m_scaleFactor; }
    const CVxString& frameBoundingText() const { return m_frameBounding; }
    void setCurrentKeyFrameTime(std::int64_t time) { m_keyFrameTime = time; }

    void getAnchorPoint(float* x, float* y) const;
    // Static values, never keyframes.
    void setAnchorPoint(float x, float y);
    void getCaptionTranslation(float* x, float* y) const;
    void setCaptionTranslation(float x, float y);
    void translateCaption(float dx, float dy);
    float getRotationZ() const;
    void setRotationZ(float degrees);
    float getScaleX() const;
    void setScaleX(float scale);
    float getScaleY() const;
    void setScaleY(float scale);
    // About a canvas point that stays where it is.
    void rotateCaption(float degrees, const CVxPointF& pivot);
    void scaleCaption(float factor, const CVxPointF& pivot);
    float getOpacity() const;
    void setOpacity(float opacity);
    // On every item in order, stopping at the first that fails.
    bool removeParamKeyframeAtTime(const CVxByteArray& name, std::int64_t time);

    // Four corners, canvas units; four zero points for an index or kind out of range.
    void getItemBoundingVertices(
        int index, int kind, const SVxCaptionTransform* transform, std::vector<CVxPointF>& out) const;
    void getCompoundBoundingVertices(int kind, const SVxCaptionTransform* transform, std::vector<CVxPointF>& out) const;
    // The group's box of a kind through the items' text transforms, scene units.
    SVxRectF getCompoundBoundingRect(int kind) const;

    // Index out of range: the defaults (empty, white, black, false, 0) and false or nothing.
    CVxString getItemText(int index) const;
    bool setItemText(int index, const CVxString& text);
    CVxString getItemFontFamily(int index) const;
    bool setItemFontFamily(int index, const CVxString& family);
    SVxColor getItemTextColor(int index) const;
    bool setItemTextColor(int index, const SVxColor& color);
    bool getItemDrawOutline(int index) const;
    void setItemDrawOutline(int index, bool draw);
    SVxColor getItemOutlineColor(int index) const;
    void setItemOutlineColor(int index, const SVxColor& color);
    float getItemOutlineWidth(int index) const;
    void setItemOutlineWidth(int index, float width);
    SVxColor getItemBackgroundColor(int index) const;
    void setItemBackgroundColor(int index, const SVxColor& color);
    // Microseconds; every item's description follows.
    void setDuration(std::int64_t duration);

protected:
    // ownEffect carries the expression variables every item receives; the owner holds it.
    CVxProjCompoundCaption(CVxAppFxInstance* ownEffect, const CVxString& packageId, const CVxString& packageFolder,
        const std::vector<SVxFrameBoundingAlternative>& frameBoundings);

    // A new "Storyboard" instance for an item; null when none can be made.
    virtual CVxRefPtr<CVxAppFxInstance> createItemEffect() = 0;
    // The owner's timeline; null outside one.
    virtual CVxProjTimeline* compoundTimeline() const = 0;

    // The items of the descriptions, up to the first that cannot be loaded, then the frame
    // bounding, the constraints and the scale factor.
    void buildItems(const std::vector<SVxCompoundCaptionItemDesc>& descs, const CVxString& frameBounding);
    // The items again from the package's files for the aspect ratio, keeping the user's changes;
    // nothing when the package cannot be used.
    void reloadItems(CVxAssetPackageManager* manager, int aspectRatioCode);
    // Detaches every item's instance through the streaming context and forgets the items.
    void detachItems(IVxProjTimelineHost* context);
    // count items that get their instance from their first load, and the package's frame bounding.
    void reserveItems(int count, const CVxString& frameBounding);
    // Item index (in range) from the description file: the file's style with the item's text and
    // the user's changes, or, the first time, with the placeholder text on a new instance. A file
    // that cannot be read (logged) changes nothing but the render order.
    void loadItemAt(const SVxCompoundCaptionItemDesc& desc, int index);
    // The frame bounding for the aspect ratio and the constraints it sets on the items.
    void refreshFrame(int aspectRatioCode);
    void setScaleFactor(float factor) { m_scaleFactor = factor; }

private:
    void loadItem(const SVxCompoundCaptionItemDesc& desc, SVxCompoundCaptionItem& item);
    void updateItemBounds(SVxCompoundCaptionItem& item) const;
    void updateFrameConstraints();
    void updateScaleFactor();
    void selectFrameBounding(const CVxString& text, int aspectRatioCode);
    // The item's description changed by writer, stored back.
    template <typename Writer> void rewriteItem(SVxCompoundCaptionItem& item, const Writer& writer);
    void writeItemOutline(SVxCompoundCaptionItem& item);
    SVxCompoundCaptionItem* item(int index);
    const SVxCompoundCaptionItem* item(int index) const;
    // The first item's instance; null without items.
    CVxAppFxInstance* firstEffect() const;
    float transformValue(const char* name) const;
    void setTransformValue(const char* name, float value);
    void mapRectToVertices(const SVxRectF& rect, const CVxTransform& first, const SVxCaptionTransform* transform,
        std::vector<CVxPointF>& out) const;
    // The group transform of the first item with a rotation and scale of its own.
    CVxTransform groupTransform(float rotation, float scaleX, float scaleY) const;
    // Moves the group so that the canvas point stays under the new rotation and scale.
    void keepPivot(const CVxPointF& pivot, float rotation, float scaleX, float scaleY);

    CVxAppFxInstance* m_ownEffect;
    float m_scaleFactor = 1.0f;
    std::vector<SVxCompoundCaptionItem> m_items;
    std::vector<SVxFrameBoundingAlternative> m_frameBoundings;
    CVxString m_packageId;
    CVxString m_packageFolder;
    CVxString m_frameBounding;
    VxConstraintExpressions m_frameExpressions;
    std::int64_t m_keyFrameTime = -1;
};
