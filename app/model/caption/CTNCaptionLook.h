#pragma once

#include "CVxPointF.h"
#include "SVxColor.h"

#include <QPointF>
#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>

class CVxProjCaption;

// The text, look, packages and transform of a caption of the timeline or of a track, over the SDK
// caption its owner holds a count of, with the copy kept at binding and by the setters here:
// getters answer from the SDK caption while one is bound, else from the copy; setters change
// nothing without one. A quiet owner (the timeline's captions) keeps its outline and spacing
// changes out of the caption's record of the user's style changes and turns a percentage letter
// spacing absolute after a package.
//
// Threads: GUI thread only.
class CTNCaptionLook {
public:
    // Packages; false without an SDK caption or when it refuses. For a quiet owner, context, renderer
    // and style turn a percentage letter spacing into an absolute one whatever the SDK answered.
    bool applyCaptionAnimation(const QString& id);
    bool applyCaptionContext(const QString& id);
    bool applyCaptionInAnimation(const QString& id);
    bool applyCaptionOutAnimation(const QString& id);
    bool applyCaptionRenderer(const QString& id);
    bool applyCaptionStyle(const QString& id);
    QString getCaptionAnimationId() const;
    QString getCaptionContextId() const;
    QString getCaptionInAnimationId() const;
    QString getCaptionOutAnimationId() const;
    QString getCaptionRendererId() const;
    QString getCaptionStyleId() const;
    // Percent becomes the absolute spacing of 60 units per 100 % above 100 %, not recorded as the
    // user's change; the line spacing stays.
    void convertLetterSpacing();

    QString getText() const;
    void setText(const QString& text);
    bool isModular() const;
    QString getFontFamily() const;
    void setFontFamily(const QString& family);
    QString getFontFilePath() const;
    void setFontFilePath(const QString& path);
    void setFontSize(float size);
    SVxColor getTextColor() const;
    void setTextColor(const SVxColor& color);
    // Forgets the colour the user chose, so that a style package's own shows.
    void clearTextColor();
    bool isBold() const;
    void setBold(bool bold);
    bool isItalic() const;
    void setItalic(bool italic);
    bool isUnderline() const;
    void setUnderline(bool underline);
    bool isVerticalLayout() const;
    void setVerticalLayout(bool vertical);
    int getTextAlignment() const;
    void setTextAlignment(int alignment);
    void setDrawShadow(bool draw);
    void setShadowColor(const SVxColor& color);
    void setShadowOffset(const CVxPointF& offset);
    void setShadowFeather(float feather);
    // A quiet owner's outline and letter spacing are not recorded as the user's changes of the style.
    bool isDrawOutline() const;
    void setDrawOutline(bool draw);
    SVxColor getOutlineColor() const;
    void setOutlineColor(const SVxColor& color);
    // Null clears the colour the user chose; flag: mark the change only.
    void setOutlineColorEx(const SVxColor* color, bool markOnly);
    float getOutlineWidth() const;
    void setOutlineWidth(float width);
    // 1 absolute, 0 percentage.
    int getLetterSpacingType() const;
    void setLetterSpacingType(int type);
    float getLetterSpacing() const;
    void setLetterSpacing(float spacing);
    float getLineSpacing() const;
    void setLineSpacing(float spacing);
    float getOpacity() const;
    void setOpacity(float opacity);
    SVxColor getBackgroundColor() const;
    void setBackgroundColor(const SVxColor& color);
    float getBackgroundRadius() const;
    void setBackgroundRadius(float radius);
    void setAnchorPoint(const CVxPointF& anchor);
    float getScaleX() const;
    void setScaleX(float scale);
    float getScaleY() const;
    void setScaleY(float scale);
    float getRotationZ() const;
    void setRotationZ(float degrees);
    CVxPointF getCaptionTranslation() const;
    void setCaptionTranslation(const CVxPointF& translation);
    void translateCaption(const CVxPointF& offset);
    int getAnimationPeriod() const;
    void setAnimationPeriod(int milliseconds);
    int getInAnimationDuration() const;
    void setInAnimationDuration(int milliseconds);
    int getOutAnimationDuration() const;
    void setOutAnimationDuration(int milliseconds);

    void setRecordStyleChanges(bool record);
    void setCurrentKeyFrameTime(std::int64_t time);
    bool getTransformKeyFrameControlPoint(const char* name, QPointF* first, QPointF* second) const;
    bool setTransformKeyFrameControlPoint(const char* name, const QPointF& first, const QPointF& second);
    void getBoundingVertices(QVector<CVxPointF>* points) const;

protected:
    CTNCaptionLook(const QString& text, bool quietStyle);
    // Null forgets the caption and keeps the copy.
    void bindLook(CVxProjCaption* caption);

private:
    void quietly(const std::function<void()>& change);

    CVxProjCaption* m_look = nullptr;
    const bool m_quietStyle;
    bool m_modular = false;
    QString m_text;
    CVxPointF m_anchor;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    CVxPointF m_translation;
    QString m_fontFamily;
    QString m_fontFilePath;
    float m_fontSize = 0.0f;
    SVxColor m_textColor;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_verticalLayout = false;
    int m_textAlignment = 0;
    int m_verticalAlignment = 0;
    bool m_drawShadow = false;
    SVxColor m_shadowColor;
    CVxPointF m_shadowOffset;
    float m_shadowFeather = 0.0f;
    bool m_drawOutline = false;
    SVxColor m_outlineColor;
    float m_outlineWidth = 0.0f;
    int m_letterSpacingType = 0;
    float m_letterSpacing = 0.0f;
    float m_lineSpacing = 0.0f;
    QString m_captionStyleId;
    QString m_contextId;
    QString m_rendererId;
    QString m_animationId;
    QString m_inAnimationId;
    QString m_outAnimationId;
    int m_animationPeriod = 0;
    int m_inAnimationDuration = 0;
    int m_outAnimationDuration = 0;
    float m_opacity = 1.0f;
    SVxColor m_backgroundColor;
    float m_backgroundRadius = 0.0f;
    bool m_recordStyleChanges = true;
};
