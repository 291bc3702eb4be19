#pragma once

#include "STNAssetItemInfo.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <QWidget>

class CTNDownLoadStateWidget;
class CTNIconItem;
class CTNListWidget;
class QLabel;
struct SResourceInfo;

namespace HTTP {
class CTNHttpGetResourceOutput;
}

// The list of the user's media on the cloud-project server (or the public media there): pages of
// 20 resources as media tiles, new ones first after a refresh, with a refresh button above and a
// waiting bar below. A tile's file is downloaded when it is clicked and previewed once it is
// there. Asking needs a logged-in user; the login prompt is offered first.
//
// Threads: GUI thread only; the service answers on it.
class CTNResourceListWidget : public QWidget {
    Q_OBJECT

public:
    // isPublic: 0 for the user's resources, 1 for the public ones.
    CTNResourceListWidget(quint8 isPublic, QWidget* parent);

    // Asks for the first page when the list holds no tile.
    void loadIfEmpty();
    // The media on the timeline, whose tiles show the use mark.
    void setAddedPaths(const QStringList& paths) { m_addedPaths = paths; }
    const QStringList& addedPaths() const { return m_addedPaths; }
    // Whether the page was asked for.
    bool requestResources(int pageSize, bool restart);
    quint8 isPublic() const { return m_isPublic; }
    CTNListWidget* grid() const { return m_grid; }
    bool isWaiting() const;
    int total() const { return m_total; }
    CTNIconItem* tileOf(const QString& id) const { return m_tilesById.value(id); }

public slots:
    void slotBarValueChange(int value);
    void slotGetResourceFinish(QString taskId, HTTP::CTNHttpGetResourceOutput& output, QString message, bool success);
    void slotLoadResourceFileFinish(QString task, QString strPath, bool bsuccess, QString msg);
    void slotItemClicked();
    void on_refreshClicked();

private:
    void setWaiting(bool waiting);
    void addResource(const SResourceInfo& resource);
    // The file a resource's tile plays: the picture of a picture, else the media file.
    static QString localFileOf(const SResourceInfo& resource);

    const quint8 m_isPublic;
    int m_total = 0;
    CTNListWidget* m_grid = nullptr;
    QWidget* m_waitingWidget = nullptr;
    CTNDownLoadStateWidget* m_stateWidget = nullptr;
    bool m_insertAtFront = false;
    QSet<QString> m_pendingTaskIds;
    QMap<QString, CTNIconItem*> m_tilesById;
    QStringList m_addedPaths;
};
