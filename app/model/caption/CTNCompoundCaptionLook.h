#pragma once

#include "CVxPointF.h"
#include "SVxColor.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <cstdint>

class CVxProjCompoundCaption;

// The items and transform of a compound caption of the timeline or of a track, over the SDK
// compound caption its owner holds a count of: getters answer from the SDK object while one is
// bound, else from the copy kept at binding and by the setters here; setters change nothing
// without one. Each item's text, font and colour are kept from the first binding that saw the
// item, and an item setter changes the copy only when the SDK took the value.
//
// Threads: GUI thread only.
class CTNCompoundCaptionLook {
public:
    struct Item {
        QString text;
        QString fontFamily;
        SVxColor textColor;
    };

    QString getPackageId() const;
    int getItemCount() const;
    // "" or the zero colour for an item neither held nor kept.
    QString getItemText(int index) const;
    QString getItemFontFamily(int index) const;
    SVxColor getItemTextColor(int index) const;
    bool setItemText(int index, const QString& text);
    bool setItemFontFamily(int index, const QString& family);
    bool setItemTextColor(int index, const SVxColor& color);

    CVxPointF getAnchorPoint() const;
    void setAnchorPoint(const CVxPointF& anchor);
    float getScaleX() const;
    void setScaleX(float scale);
    float getScaleY() const;
    void setScaleY(float scale);
    float getRotationZ() const;
    void setRotationZ(float degrees);
    CVxPointF getCaptionTranslation() const;
    void setCaptionTranslation(const CVxPointF& translation);
    float getOpacity() const;
    void setOpacity(float opacity);
    // Kinds 0 to 3 of bounding shape, of the whole caption or of one item.
    void getBoundingVertices(int kind, QVector<CVxPointF>* points) const;
    void getItemBoundingVertices(int index, int kind, QVector<CVxPointF>* points) const;
    // The time in the caption the transform is read and written at.
    void setCurrentKeyFrameTime(std::int64_t time);

    // The name the panels show; set by the draft reader.
    QString displayName;

protected:
    explicit CTNCompoundCaptionLook(const QString& packageId);
    ~CTNCompoundCaptionLook();

    // Null forgets the SDK object and keeps the copy.
    void bindLook(CVxProjCompoundCaption* caption);
    CVxProjCompoundCaption* compoundCaption() const { return m_caption; }
    // The copy of the transform read again after the owner changed it past the setters here.
    void keepTransform();

private:
    CVxProjCompoundCaption* m_caption = nullptr;
    QString m_createdPackageId;
    CVxPointF m_anchor;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    CVxPointF m_translation;
    QString m_packageId;
    float m_opacity = 0.0f;
    QMap<int, Item> m_items;
};
