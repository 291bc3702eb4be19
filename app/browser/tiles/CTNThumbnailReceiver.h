#pragma once

#include "CVxIconGetter.h"

#include <QPointer>

#include <mutex>

class CTNIconItem;

// Takes a video tile's thumbnail from the icon engine. The engine holds the receiver until it has
// answered, which may be after the tile is gone: the tile detaches itself when it is destroyed,
// and a later thumbnail goes nowhere.
class CTNThumbnailReceiver : public CVxIconGetter {
public:
    explicit CTNThumbnailReceiver(CTNIconItem* tile);

    void onIconReady(SVxIcon* icon) override;
    void onIconReady(SVxIcon* icon, std::int64_t requestId) override;
    void detach();

protected:
    ~CTNThumbnailReceiver() override;

private:
    void deliver(SVxIcon* icon);

    QPointer<CTNIconItem> m_tileRef;
    CTNIconItem* m_tile;
    std::mutex m_mutex;
};
