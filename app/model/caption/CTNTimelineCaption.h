#pragma once

#include "CTNCaptionLook.h"
#include "CTNTimelineFxFilter.h"
#include "CTNTimelineObj.h"
#include "CVxPointF.h"
#include "CVxRefCountedObjBase.h"
#include "SVxColor.h"
#include "TNClipTag.h"

#include <QMap>
#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>

class CVxProjTimelineCaption;

// A caption of the timeline: the SDK caption it holds a count of, and a copy of its values kept at
// binding and by the setters here. Getters answer from the SDK caption while one is held, else
// from the copy; setters change nothing without one. Made with its text and times, bound at once
// by its maker; owned by the timeline through a QSharedPointer.
//
// Captions bound to a clip carry "clipTag" (the clip they follow) and "isAllApply" (the caption
// panel's apply-to-all switch).
//
// Threads: GUI thread only.
class CTNTimelineCaption : public CTNTimelineObj, public CTNTimelineFxFilter, public CTNCaptionLook {
    Q_OBJECT

public:
    CTNTimelineCaption(const QString& text, std::int64_t inPoint, std::int64_t duration);
    ~CTNTimelineCaption() override;

    // Null lets the held one go and keeps the copy.
    void setVxsCaption(CVxProjTimelineCaption* caption);
    // out receives the SDK caption with a count of its own; left alone without one.
    void getVxsCaption(CVxRefPtr<CVxProjTimelineCaption>* out) const;
    bool isBound() const { return bool(m_caption); }

    // "" without an SDK caption.
    QString getAttachment(const QString& key) const;
    void setAttachment(const QString& key, const QString& value);
    // Every attachment; none without an SDK caption.
    QMap<QString, QString> getAttachments() const;
    QString getClipTag() const;
    void clearClipTag();
    void setClipTag(int clipIndex, int trackIndex, int trackType);
    void setClipTag(const TNClipLocation& location);
    TNClipLocation getClipTagInfo() const;

    // The editor's row of the caption, and the kinds of views it makes for it (1 and 2 for the
    // views of kinds 7 and 8); kept as the draft and the track list set them.
    int uiIndex = 0;
    int uiType = 0;

private:
    // The SDK caption's recording of the user's style changes is off around the change.

    CVxRefPtr<CVxProjTimelineCaption> m_caption;
};
