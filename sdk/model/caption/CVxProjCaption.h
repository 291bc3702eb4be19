#pragma once

#include "CVxAppFxInstance.h"
#include "CVxPointF.h"
#include "CVxString.h"
#include "CVxTransform.h"
#include "IVxCaptionRenderCache.h"
#include "SVxColor.h"
#include "SVxProjTimelineSettings.h"
#include "SVxRect.h"
#include "SVxTextTrackDesc.h"
#include "VxCaptionConstraints.h"
#include "VxCaptionPackageDescriptions.h"
#include "VxCaptionSpanListWriter.h"
#include "VxCaptionTransform.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// What a caption's bounds measure. The text box is the laid-out text grown by the style's padding;
// a frame caption's text frame and frame come from its style, and a style's "frameBounding"
// expressions derive the frame from the text box. The unmapped text frame is a frame caption's text
// frame as the style gives it, without the caption transform (zero for other captions).
enum EVxCaptionBounds {
    VxCaptionBoundsText = 0,
    VxCaptionBoundsTextFrame = 1,
    VxCaptionBoundsFrame = 2,
    VxCaptionBoundsUnmappedTextFrame = 3,
};

// What a caption's owner finds for one caption package (asset types 8 to 12).
struct SVxCaptionPackage {
    CVxString description; // for the timeline's aspect ratio; may be empty
    CVxString folder;
    std::int32_t referenceDuration = 0; // animations: milliseconds they were made for
    std::int32_t referenceFontSize = 0; // renderers: the font height they were made for
};

// The packages of a modular caption; an ordinary caption uses only the renderer.
struct SVxCaptionPackageIds {
    CVxString context;
    CVxString renderer;
    CVxString animation; // a looping animation; the in and out animations are then not used
    CVxString inAnimation;
    CVxString outAnimation;
};

// One styled range of a caption as the application edits it: name "rendererId" for a complex
// render (value: a renderer package id or an internal complex render key), else the span type's
// name. Outline widths and "normalText" values are in canvas units.
struct SVxCaptionComplexRenderParam {
    CVxString name;
    std::int32_t start = 0;
    std::int32_t end = 0;
    CVxVariant value;
};

class CVxProjCaption;

// Marks every property as changed for its lifetime, so that a style applied meanwhile keeps them
// all; the text colour is kept only when the style's complex render does not fix it, and is put
// back when the guard ends. The mask is restored then.
class CVxCaptionStyleChangeGuard {
public:
    explicit CVxCaptionStyleChangeGuard(CVxProjCaption& caption);
    ~CVxCaptionStyleChangeGuard();
    CVxCaptionStyleChangeGuard(const CVxCaptionStyleChangeGuard&) = delete;
    CVxCaptionStyleChangeGuard& operator=(const CVxCaptionStyleChangeGuard&) = delete;

private:
    CVxProjCaption& m_caption;
    std::optional<SVxColor> m_savedTextColor;
};

// The caption mixin: the second base of the timeline's, a track's and a clip's captions. The caption
// is drawn by a "Storyboard" effect instance from its "Description String"; the mixin keeps the text
// and every style property as fields, mirrors each change into the description, keeps a parsed copy
// of the description (the style info) and records which properties the user changed
// (EVxCaptionStyleChange.h). Sizes and positions cross the interface in canvas units and are kept in
// the style's scene units; the scale factor converts. Every setter does nothing without an effect
// instance. GUI thread; the engine reads only the effect instance, which locks itself.
class CVxProjCaption {
public:
    // What the owning class supplies.
    virtual ~CVxProjCaption();

    const CVxRefPtr<CVxAppFxInstance>& captionEffect() const { return m_effect; }

    void setVideoResolution(const SVxProjVideoSettings& video);
    void setRecordStyleChanges(bool record) { m_recordStyleChanges = record; }
    std::uint32_t styleChangeMask() const { return m_styleChangeMask; }
    // Negative: transform operations use the static values.
    void setCurrentKeyFrameTime(std::int64_t time) { m_keyFrameTime = time; }
    std::int64_t currentKeyFrameTime() const { return m_keyFrameTime; }
    void setRenderCache(IVxCaptionRenderCache* cache);

    bool isModular() const { return m_isModular; }
    bool isPanoramic() const { return m_isPanoramic; }
    std::int32_t getCaptionRole() const { return m_captionRole; }
    void setCaptionRole(std::int32_t role) { m_captionRole = role; }
    float scaleFactor() const { return m_scaleFactor; }
    // 0 the default description, 1 a caption style package, 2 the timeline's theme.
    std::int32_t getStyleKind() const { return m_styleKind; }
    // Empty unless the last style came from a package.
    const CVxString& getCaptionStylePackageId() const { return m_captionStylePackageId; }
    const SVxTextTrackDesc& styleInfo() const { return m_styleInfo; }

    const CVxString& getText() const { return m_text; }
    void setText(const CVxString& text);
    const CVxString& getFontFilePath() const { return m_fontFilePath; }
    void setFontFilePath(const CVxString& path);
    const CVxString& getFontFamily() const { return m_styleInfo.fontFamily; }
    // The font file's first face as "Family [Style]"; empty without a readable font file.
    CVxString getFontDisplayName() const;
    void setFontFamily(const CVxString& family);
    float getFontSize() const;
    void setFontSize(float size);
    // CSS weights, 100 to 900.
    int getWeight() const;
    void setWeight(int cssWeight);
    bool isBold() const { return m_styleInfo.weight > 57; }
    void setBold(bool bold);
    bool isItalic() const { return m_styleInfo.italic; }
    void setItalic(bool italic);
    bool isUnderline() const { return m_styleInfo.underline; }
    void setUnderline(bool underline);
    bool isVerticalLayout() const { return m_styleInfo.verticalLayout; }
    void setVerticalLayout(bool vertical);

    bool isLetterSpacingAbsolute() const { return m_styleInfo.letterSpacingAbsolute != 0; }
    void setLetterSpacingType(bool absolute);
    float getLetterSpacing() const;
    void setLetterSpacing(float spacing);
    float getLineSpacing() const { return m_styleInfo.lineSpacing * m_scaleFactor; }
    void setLineSpacing(float spacing);
    // EVxTextTrackAlignment codes.
    int getTextAlignment() const;
    void setTextAlignment(int alignment);
    int getTextVerticalAlignment() const;
    void setTextVerticalAlignment(int alignment);
    float getPaddingFontSizeRatio() const;
    void setPaddingFontSizeRatio(float ratio);

    const SVxColor& getTextColor() const { return m_textColor; }
    void setTextColor(const SVxColor& color);
    // None: forgets the user's colour and brings back the style's; markOnly only clears the explicit
    // mark in the description.
    void changeTextColor(const std::optional<SVxColor>& color, bool markOnly);
    bool isTextColorChanged() const { return (m_styleChangeMask & 0x100) != 0; }
    const SVxColor& getSecondaryColor() const { return m_secondaryColor; }
    void setSecondaryColor(const SVxColor& color);
    bool isDrawOutline() const { return m_drawOutline; }
    void setDrawOutline(bool draw);
    const SVxColor& getOutlineColor() const { return m_outlineColor; }
    void setOutlineColor(const SVxColor& color);
    // None: forgets the user's outline; markOnly only clears the explicit mark in the description.
    void changeOutlineColor(const std::optional<SVxColor>& color, bool markOnly);
    float getOutlineWidth() const { return m_outlineWidth * m_scaleFactor; }
    void setOutlineWidth(float width);
    const SVxColor& getSecondaryOutlineColor() const { return m_secondaryOutlineColor; }
    void setSecondaryOutlineColor(const SVxColor& color);
    bool isDrawShadow() const { return m_drawShadow; }
    void setDrawShadow(bool draw);
    const SVxColor& getShadowColor() const { return m_shadowColor; }
    void setShadowColor(const SVxColor& color);
    void getShadowOffset(float* x, float* y) const;
    void setShadowOffset(float x, float y);
    float getShadowFeather() const { return m_shadowFeather; }
    void setShadowFeather(float feather);
    const SVxColor& getBackgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const SVxColor& color);
    float getBackgroundRadius() const { return m_backgroundRadius * m_scaleFactor; }
    void setBackgroundRadius(float radius);
    float getOpacity() const;
    void setOpacity(float opacity);

    // Anchor and translation in canvas units; panoramic captions give identity values and ignore
    // the setters.
    void getAnchorPoint(float* x, float* y) const;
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
    bool isRefImageCenter() const;
    void setRefImageCenter(bool refImageCenter);
    // At the current keyframe time; anchor and translation points in canvas units.
    bool getTransformKeyFrameControlPoint(const CVxByteArray& name, double backward[2], double forward[2]) const;
    bool setTransformKeyFrameControlPoint(const CVxByteArray& name, const double backward[2], const double forward[2]);

    // Panoramic placement, static values; 0 and nothing for other captions.
    float getCenterAzimuthAngle() const { return panoramicValue("Caption Center Azimuth Angle"); }
    void setCenterAzimuthAngle(float value) { setPanoramicValue("Caption Center Azimuth Angle", value); }
    float getCenterPolarAngle() const { return panoramicValue("Caption Center Polar Angle"); }
    void setCenterPolarAngle(float value) { setPanoramicValue("Caption Center Polar Angle", value); }
    float getPolarAngleRange() const { return panoramicValue("Caption Polar Angle Range"); }
    void setPolarAngleRange(float value) { setPanoramicValue("Caption Polar Angle Range", value); }
    float getPanoramicRotation() const { return panoramicValue("Panoramic Caption Rotation"); }
    void setPanoramicRotation(float value) { setPanoramicValue("Panoramic Caption Rotation", value); }
    float getPanoramicScaleX() const { return panoramicValue("Panoramic Caption ScaleX"); }
    void setPanoramicScaleX(float value) { setPanoramicValue("Panoramic Caption ScaleX", value); }
    float getPanoramicScaleY() const { return panoramicValue("Panoramic Caption ScaleY"); }
    void setPanoramicScaleY(float value) { setPanoramicValue("Panoramic Caption ScaleY", value); }

    // A modular caption refuses styles.
    bool applyCaptionStyle(const CVxString& packageId, bool keepChanges);
    // False when the owner cannot resolve the package; the caption then keeps its style.
    bool applyCaptionStylePackage(const CVxString& packageId, bool keepChanges);
    // keepChanges keeps the properties whose change bits are set, and the caption's apparent size
    // and box centre when its scale or translation was changed.
    bool applyCaptionStyleDescription(std::int32_t styleKind, const CVxString& packageId,
        const CVxString& styleDescription, const CVxString& resourceFolder, bool keepChanges);
    // The current style again, keeping every current property (after the canvas changed); a
    // modular caption is rebuilt from its packages.
    void reapplyCaptionStyle();

    // The style's styled ranges; empty without effect instance.
    void getComplexRenderParams(std::vector<SVxCaptionComplexRenderParam>& out) const;
    // Replaces the styled ranges (kept over later style applications); a range whose complex render
    // cannot be made is dropped. False without effect instance.
    bool setComplexRenderParams(const std::vector<SVxCaptionComplexRenderParam>& params);

    // The packages a modular caption is assembled from (asset types 8 context, 9 renderer, 10
    // period, 11 in and 12 out animation); an empty id leaves that package out. Each id is kept
    // only when the rebuild with it succeeded. A caption that is not modular refuses all but the
    // renderer, which it applies to its style.
    const SVxCaptionPackageIds& captionPackageIds() const { return m_packages; }
    bool applyCaptionContext(const CVxString& id);
    bool applyCaptionRenderer(const CVxString& id);
    bool applyCaptionAnimation(const CVxString& id);
    bool applyCaptionInAnimation(const CVxString& id);
    bool applyCaptionOutAnimation(const CVxString& id);
    // Milliseconds; the setters work on modular captions only and rebuild them.
    std::int32_t getAnimationPeriod() const;
    std::int32_t getInAnimationDuration() const;
    std::int32_t getOutAnimationDuration() const;
    void setAnimationPeriod(std::int32_t milliseconds);
    void setInAnimationDuration(std::int32_t milliseconds);
    void setOutAnimationDuration(std::int32_t milliseconds);
    // Assembles the modular description from the packages and applies it keeping the user's
    // changes; false (description unchanged) when a package cannot be used or there is no
    // description to start from. The animation durations are first fitted to the caption's.
    bool rebuildModularDescription(const SVxCaptionPackageIds& ids);
    // The complex render descriptions of the applied styles by internal key; it only grows.
    const VxComplexRenderMap& complexRenderMap() const { return m_complexRenders; }

    // The render-resolution boost that follows the largest "Caption ScaleY" keyframe.
    void updateCaptionScaleFactor();
    // The scene-to-canvas factor of the timeline's video settings and the effect's fill mode.
    void recomputeScaleFactor();
    // After the owner's in or out point changed: the description follows the new duration (a
    // modular caption is rebuilt from its packages).
    void onDurationChanged();
    // Marks the text rectangles stale and drops what the renderer cached; constrained and panoramic
    // captions lay out again at once.
    void invalidateLayout();
    bool isLayoutDirty() const { return m_layoutDirty; }
    // Lays the text out again when it is stale; a constrained caption rewrites its constraint
    // attributes, a panoramic one its content size.
    void updateTextBounds();
    // Text rectangle (typographic) and text bounding rectangle (the glyphs' ink), scene units.
    const SVxRectF& textRect() const { return m_textRect; }
    const SVxRectF& textBoundingRect() const { return m_textBoundingRect; }

    // Scene units, before the caption transform.
    SVxRectF getBoundingRect(int kind);
    // The corners (left, top), (left, bottom), (right, bottom), (right, top) of a kind's rectangle
    // through the style's text transform and the caption transform (the given one, or the effect's at
    // the keyframe time), in canvas units.
    void getCaptionBoundingVertices(int kind, const SVxCaptionTransform* transform, std::vector<CVxPointF>& out);
    // The axis-aligned box of those corners, scene units.
    SVxRectF getBoundingBox(int kind);

protected:
    CVxProjCaption(CVxAppFxInstance* effect, const CVxString& text, bool isModular, bool isPanoramic);

    // The owner's timeline must drop the engine's copy.
    virtual void notifyChanged() = 0;
    // The family name of a font file; empty when it cannot be known.
    virtual CVxString getFontFamilyOfFile(const CVxString& path) = 0;
    // The caption's duration in milliseconds, at least 1.
    virtual std::int32_t getDurationMs() const = 0;
    // A style's description, the folder its paths resolve against and its kind (see
    // getStyleKind); false when the package cannot be used.
    virtual bool resolveCaptionStyle(const CVxString& packageId, CVxString* description,
        CVxString* resourceFolder, std::int32_t* styleKind)
        = 0;
    // The asset packages' root; empty when it cannot be known.
    virtual CVxString getAssetPackageRootPath() const = 0;
    // The default modular description for modular captions, else the default caption description.
    virtual CVxString getDefaultDescription() = 0;
    // False when the package cannot be used (an empty id silently).
    virtual bool resolveCaptionPackage(const CVxString& packageId, int assetType, SVxCaptionPackage& out) = 0;

    void markChanged(std::uint32_t bit);
    CVxString description() const;
    void storeDescription(const CVxString& description);
    void writeOutline();
    void writeShadow();
    void writeTextColor();

private:
    friend class CVxCaptionStyleChangeGuard;

    // The attributes of the user's changes, for a style whose description is newDescription.
    std::vector<std::pair<CVxString, CVxString>> styleOverrides(const CVxString& newDescription) const;
    // Scales both axes so that a style of another font height keeps the caption's apparent size.
    void keepApparentSize();
    // The colours, outline and shadow fields from the description.
    void readBackStyle();
    // A position-sensitive style places the caption itself.
    void resetTransform();
    // Every keyframe's value changed, or the static value without keyframes.
    void changeEveryValue(const char* name, const std::function<double(double)>& change);
    // axis 0 x, 1 y.
    void multiplyScaleParam(int axis, float factor);
    void keepBoxCenter(int axis, const SVxRectF& oldBox, float oldScaleFactor);
    SVxRectF staticBoundingBox(int kind);
    // The style's "frameBounding" text compiled; text that does not compile is cleared.
    void parseFrameBounding();
    float transformValue(const char* name) const;
    void setTransformValue(const char* name, float value);
    float panoramicValue(const char* name) const;
    void setPanoramicValue(const char* name, float value);
    void updateTextTransform();
    // The style's text transform, then the caption transform; the identity for the unmapped kind.
    CVxTransform captionTransform(int kind, const SVxCaptionTransform* transform);
    // The description with the user's styled ranges written as its span list.
    CVxString writeSpanList(const CVxString& description, const CVxString& resourceFolder,
        const std::vector<SVxCaptionTextSpan>& spans);
    // The style's spans whose complex render can still be made, for a style applied over them.
    std::vector<SVxCaptionTextSpan> keptSpans() const;
    // A render package's complex render for a caption whose paths resolve against resourceFolder
    // (ordinary captions) or the root (modular ones); empty (logged) when it cannot be used.
    CVxString getRendererDescription(const CVxString& resourceFolder, const CVxString& rendererId);
    // The description with an ordinary caption's renderer package as its complex render.
    CVxString applyRendererToDescription(
        const CVxString& description, const CVxString& resourceFolder, const CVxString& rendererId);
    // The renderer's description fitted to the caption's folders; false when it cannot be used.
    bool adaptedRenderer(const CVxString& resourceFolder, const CVxString& rendererId, CVxString& out);
    // The map's render under an internal key, or a renderer package's.
    CVxString complexRenderDescription(const CVxString& value, const CVxString& resourceFolder);
    // Fits the period and the in and out durations into the caption's duration.
    void fitAnimationDurations();
    // One package of a modular caption, fitted; false (logged) when it cannot be used.
    bool modularAnimationPiece(const CVxString& id, int kind, const CVxString& root, CVxString& piece,
        SVxCaptionAnimationMarks& marks);
    // The rebuild with one package id replaced, keeping it when the rebuild succeeded.
    bool applyModularPackage(CVxString SVxCaptionPackageIds::*slot, const CVxString& id, const char* refusal);
    bool alignmentLocked() const { return m_styleInfo.lockTextAlign && m_styleInfo.frameCaption; }

    CVxRefPtr<CVxAppFxInstance> m_effect;
    SVxProjVideoSettings m_video;
    const bool m_isModular;
    const bool m_isPanoramic;
    std::int32_t m_styleKind = 1;
    std::int32_t m_captionRole = 0;
    CVxString m_captionStylePackageId;
    SVxCaptionPackageIds m_packages;
    std::int64_t m_keyFrameTime = -1;
    CVxString m_text;
    CVxString m_fontFilePath;
    SVxColor m_textColor;
    bool m_drawOutline = false;
    SVxColor m_outlineColor;
    SVxColor m_secondaryOutlineColor;
    float m_outlineWidth = 0;
    bool m_drawShadow = false;
    SVxColor m_shadowColor;
    float m_shadowOffsetX = 0;
    float m_shadowOffsetY = 0;
    float m_shadowFeather = 5.0f;
    SVxColor m_backgroundColor;
    float m_backgroundRadius = 0;
    SVxColor m_secondaryColor { 0, 0, 1, 1 };
    VxComplexRenderMap m_complexRenders;
    SVxRectF m_textRect {};
    SVxRectF m_textBoundingRect {};
    SVxRectF m_frameRect {};
    bool m_layoutDirty = true;
    CVxRefPtr<IVxCaptionRenderCache> m_renderCache;
    float m_scaleFactor = 1.0f;
    bool m_recordStyleChanges = true;
    std::uint32_t m_styleChangeMask = 0;
    std::vector<std::uint32_t> m_maskStack;
    float m_styleFontHeight = 0; // |static "Caption ScaleY"| x font height when a style was applied
    SVxTextTrackDesc m_styleInfo;
    VxConstraintExpressions m_frameBounding;
    CVxTransform m_textTransform;
};
