#pragma once

#include <QStringList>
#include <QWidget>

class CTNIconPushBtn;
class CTNListWidget;
class QLabel;

// The list of the user's media on the cloud-project server (or the public media there), pages of
// 20 resources shown as media tiles, with a refresh button above and a waiting bar below. The
// network services answer no resource list yet, so that the list stays empty: a request asks
// nothing and says so.
//
// Threads: GUI thread only.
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
    // Whether the page was asked for: never yet, since the services offer no resource list.
    bool requestResources(int pageSize, bool restart);
    quint8 isPublic() const { return m_isPublic; }
    CTNListWidget* grid() const { return m_grid; }
    bool isWaiting() const;

public slots:
    void on_refreshClicked();

private:
    const quint8 m_isPublic;
    CTNListWidget* m_grid = nullptr;
    QWidget* m_waitingWidget = nullptr;
    QStringList m_addedPaths;
};
