#pragma once

#include "CTNMaterialListWidgetBase.h"

#include <QList>
#include <QMap>
#include <QSize>

class CTNListWdigetItemTemplate;

// The material centre's templates, one tile each, made one per tick of the list's timer. A tile
// fetches its cover, creator icon and preview video as it is made; a click fetches the package,
// unpacks it, writes the template's "info.json" beside the template file it holds and hands that
// file over for installation. A tile whose template file is there is clicked through at once.
//
// Threads: GUI thread only; the service answers on it.
class CTNTemplateListWidget : public CTNMaterialListWidgetBase {
    Q_OBJECT

public:
    // The size of a template's tile, here and in the page's local list.
    static constexpr QSize kTileSize { 260, 195 };

    explicit CTNTemplateListWidget(QWidget* parent);

    // The tile of the record; null while it is queued or unknown.
    CTNListWdigetItemTemplate* tileOf(const QString& id) const { return m_tiles.value(id); }
    int queuedCount() const { return m_pendingInfos.size(); }

signals:
    // A template file ready to install.
    void signaleInstallTemplate(QString path);
    // A tile whose template file is ready was clicked.
    void itemClicked(QListWidgetItem* item);

public slots:
    void slotDownLoadAssetFinish(QString struuid, bool flag, QString msg) override;
    void slotLoadEffectBagFinish(QString strUuid, bool bSuccess, QString msg) override;
    void slotDownLoadCreatorIconFinish(QString struuid, bool flag, QString msg);
    void slotDownLoadPreViewFinish(QString struuid, bool flag, QString msg);
    void slotItemClicked();
    void slotTimerAddTemplateItem();

protected:
    void appendMaterials(const QList<STNEffectInfo>& effectInfos) override;
    // Whatever the server said, a page that did not come is a network exception here.
    QString pageFailureText(const QString& message, int replyTotal) const override;

private:
    void addTemplateTile(const STNEffectInfo& info);
    // A record received again, in the bought or the user's own view.
    void updateEffectInfo(STNEffectInfo info);
    QListWidgetItem* itemOf(const CTNListWdigetItemTemplate* tile) const;
    // The tile's template file: its "srcPath" and the item's data follow it.
    void setTemplateFile(CTNListWdigetItemTemplate* tile, const QString& path);

    QMap<QString, CTNListWdigetItemTemplate*> m_tiles;
    QList<STNEffectInfo> m_pendingInfos;
};
