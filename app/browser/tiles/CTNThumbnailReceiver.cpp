#include "CTNThumbnailReceiver.h"

#include "CTNIconItem.h"
#include "SVxIcon.h"

CTNThumbnailReceiver::CTNThumbnailReceiver(CTNIconItem* tile)
    : m_tileRef(tile)
    , m_tile(tile)
{
}

CTNThumbnailReceiver::~CTNThumbnailReceiver() = default;

void CTNThumbnailReceiver::onIconReady(SVxIcon* icon)
{
    deliver(icon);
}

void CTNThumbnailReceiver::onIconReady(SVxIcon* icon, std::int64_t)
{
    deliver(icon);
}

void CTNThumbnailReceiver::detach()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_tileRef.clear();
    m_tile = nullptr;
}

void CTNThumbnailReceiver::deliver(SVxIcon* icon)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (icon && m_tileRef && m_tile)
        m_tile->setThumbnail(QPixmap::fromImage(icon->image));
}
