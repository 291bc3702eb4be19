#pragma once

#include "CTNFilter.h"

#include <QPointF>
#include <QSharedPointer>

#include <cstdint>

class CVxAppFxInstance;

// The parameters of a timeline item's own effect instance, which panels and commands read and
// key-frame by display name ("Caption TransX", "Sticker Scale"). The second base of the caption,
// compound caption and sticker wrappers; its filter is made once and never replaced.
class CTNTimelineFxFilter {
public:
    CTNTimelineFxFilter();

    CTNFilter* getFilter() const { return m_filter.data(); }

    bool hasKeyframes(const char* name) const;
    bool removeParamKeyframeAtTime(const char* name, std::int64_t time);
    void setFloatValAtTime(const char* name, double value, std::int64_t time);
    bool getKeyFrameControlPoint(const char* name, std::int64_t time, QPointF* first, QPointF* second) const;
    bool setKeyFrameControlPoint(const char* name, std::int64_t time, const QPointF& first, const QPointF& second);
    void getParamKeyframes(const char* name, VxFxKeyframeMap* out) const;

    // Both do nothing for a null instance.
    void loadSettings(CVxAppFxInstance* instance);
    void setInstance(CVxAppFxInstance* instance);

protected:
    // The instance's settings, then the instance itself: what every binding does.
    void bindInstance(CVxAppFxInstance* instance);

private:
    QSharedPointer<CTNFilter> m_filter;
};
