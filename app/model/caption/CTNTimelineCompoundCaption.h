#pragma once

#include "CTNTimelineFxFilter.h"
#include "CTNTimelineObj.h"
#include "CVxPointF.h"
#include "CVxRefCountedObjBase.h"
#include "SVxColor.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <cstdint>

class CVxProjTimelineCompoundCaption;

// A compound caption of the timeline: a package's captions moved, turned and scaled as one. The
// rule of CTNTimelineCaption holds: getters answer from the SDK object while one is held, else
// from the copy; setters change nothing without one. Each item's text, font and colour are kept
// from the first binding that saw the item.
//
// Threads: GUI thread only.
class CTNTimelineCompoundCaption : public CTNTimelineObj, public CTNTimelineFxFilter {
    Q_OBJECT

public:
    struct Item {
        QString text;
        QString fontFamily;
        SVxColor textColor;
    };

    CTNTimelineCompoundCaption(std::int64_t inPoint, std::int64_t duration, const QString& packageId);
    ~CTNTimelineCompoundCaption() override;

    void setVxsCompoundCaption(CVxProjTimelineCompoundCaption* caption);
    void getVxsCompoundCaption(CVxRefPtr<CVxProjTimelineCompoundCaption>* out) const;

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
    // The whole caption about the pivot.
    void rotateCaption(float degrees, const CVxPointF& pivot);
    void scaleCaption(float factor, const CVxPointF& pivot);
    CVxPointF getCaptionTranslation() const;
    void setCaptionTranslation(const CVxPointF& translation);
    void translateCaption(const CVxPointF& offset);
    float getOpacity() const;
    void setOpacity(float opacity);
    void setCurrentKeyFrameTime(std::int64_t time);
    // Kinds 0 to 3 of bounding shape.
    void getBoundingVertices(int kind, QVector<CVxPointF>* points) const;
    void getItemBoundingVertices(int index, int kind, QVector<CVxPointF>* points) const;
    // From every item's effect, stopping at the first that refuses.
    bool removeKeyframeAtTime(const char* name, std::int64_t time);

    // An empty key reads ""; an empty key or value is not written.
    QString getAttachment(const QString& key) const;
    void setAttachment(const QString& key, const QString& value);

    // The name the panels show, and the editor's row of the caption; set by the draft reader and
    // the track list.
    QString displayName;
    int uiIndex = 0;

private:
    CVxRefPtr<CVxProjTimelineCompoundCaption> m_caption;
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
