#include "CTNTimelineWidgetManager.h"

#include "CTNClipData.h"
#include "CTNEngineManager.h"
#include "SVxAVFileInfo.h"

#include <QTransform>

std::unique_ptr<CTNTimelineWidgetManager> CTNTimelineWidgetManager::s_instance;

CTNTimelineWidgetManager* CTNTimelineWidgetManager::getInstance()
{
    if (!s_instance)
        s_instance.reset(new CTNTimelineWidgetManager);
    return s_instance.get();
}

void CTNTimelineWidgetManager::destroyInstance()
{
    s_instance.reset();
}

CTNTimelineWidgetManager::~CTNTimelineWidgetManager() = default;

QList<CTNClipData*> CTNTimelineWidgetManager::selection() const
{
    QList<CTNClipData*> views;
    for (const QPointer<CTNClipData>& view : m_selection)
        if (view)
            views.append(view.data());
    return views;
}

bool CTNTimelineWidgetManager::isClipDataSelected(const CTNClipData* view) const
{
    return view && selection().contains(const_cast<CTNClipData*>(view));
}

void CTNTimelineWidgetManager::addSelectedClipData(CTNClipData* view)
{
    if (!view || isClipDataSelected(view))
        return;
    view->selected = true;
    m_selection.append(view);
}

void CTNTimelineWidgetManager::removeSelectedClipData(CTNClipData* view)
{
    if (!view || !m_selection.removeOne(view))
        return;
    view->selected = false;
}

void CTNTimelineWidgetManager::clearSelection()
{
    for (const QPointer<CTNClipData>& view : qAsConst(m_selection))
        if (view)
            view->selected = false;
    m_selection.clear();
}

void CTNTimelineWidgetManager::setTimelineAllTrackIsEmpty(bool empty)
{
    m_allTracksEmpty = empty;
    emit timelineAllTrackIsEmpty(empty);
}

const QStringList& CTNTimelineWidgetManager::keyframeParamNames(int kind)
{
    static const QStringList none;
    static const QStringList video { "Trans X", "Trans Y", "Scale X", "Scale Y", "Rotation", "Opacity", "Right Gain",
        "Left Gain", "Region Info", "Feather Width", "Filter Intensity" };
    static const QStringList audio { "Right Gain", "Left Gain" };
    static const QStringList caption { "Caption TransY", "Caption TransX", "Caption ScaleY", "Caption ScaleX",
        "Caption RotZ", "Track Opacity" };
    static const QStringList compoundCaption = caption.mid(0, caption.size() - 1);
    static const QStringList sticker { "Sticker TransY", "Sticker TransX", "Sticker Scale", "Sticker RotZ" };
    static const QStringList effect { "Filter Intensity" };
    switch (kind) {
    case STNClipViewFields::kVideoClip:
        return video;
    case STNClipViewFields::kAudioClip:
        return audio;
    case STNClipViewFields::kCompoundCaption:
        return compoundCaption;
    case STNClipViewFields::kSticker:
        return sticker;
    case STNClipViewFields::kTimelineEffect:
    case STNClipViewFields::kTimelineFilter:
        return effect;
    default:
        return kind >= STNClipViewFields::kFirstCaption && kind <= STNClipViewFields::kLastCaption ? caption : none;
    }
}

void CTNTimelineWidgetManager::registerFootageId(const QString& ratioName, const QString& footageId)
{
    QStringList& ids = m_footageIds[ratioName];
    if (!ids.contains(footageId))
        ids.append(footageId);
}

void CTNTimelineWidgetManager::unregisterFootageId(const QString& ratioName, const QString& footageId)
{
    m_footageIds[ratioName].removeAll(footageId);
}

void CTNTimelineWidgetManager::retainImageThumbnail(const QString& path)
{
    if (const auto held = m_imageThumbnails.find(path); held != m_imageThumbnails.end()) {
        ++held->references;
        return;
    }
    SVxAVFileInfo info {};
    if (!CTNEngineManager::instance()->getAVFileInfo(path, &info) || info.avFileType != VxAVFileTypeImage)
        return;
    QImage picture(path);
    if (picture.isNull())
        return;
    if (info.videoStreamInfo.displayRotation % 2 == 1)
        picture = picture.transformed(QTransform().rotate(90.0 * info.videoStreamInfo.displayRotation));
    // The middle of the picture in the thumbnail's proportions (to the pixel), made small.
    const QSize middle = QSize(kThumbnailWidth, kThumbnailHeight).scaled(picture.size(), Qt::KeepAspectRatio);
    picture = picture.copy(QRect(QPoint((picture.width() - middle.width()) / 2, (picture.height() - middle.height()) / 2), middle));
    m_imageThumbnails.insert(
        path, { picture.scaled(kThumbnailWidth, kThumbnailHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 1 });
}

void CTNTimelineWidgetManager::releaseImageThumbnail(const QString& path)
{
    const auto held = m_imageThumbnails.find(path);
    if (held != m_imageThumbnails.end() && --held->references <= 0)
        m_imageThumbnails.erase(held);
}
