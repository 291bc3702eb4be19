#pragma once

#include "CTNMaterialListWidgetBase.h"

#include <QList>
#include <QMap>
#include <QSize>

class CTNIconItem;

// The material list of effects, filters, transitions, caption styles and animations, stickers and
// compound captions, in the browser's pages and in the edit panels (apply mode). The records of a
// page queue up and become tiles one per tick; a tile's cover is fetched when it is made, its
// package when the user asks for it, and a downloaded ".zip" is unpacked beside it. A usable tile
// clicked goes to its panel (apply mode) or is previewed at the needle.
//
// Threads: GUI thread only.
class CTNEffectListWidget : public CTNMaterialListWidgetBase {
    Q_OBJECT

public:
    CTNEffectListWidget(const STNMaterialType& key, QWidget* parent, bool showNames, bool applyMode);

    bool downloadMaterial(CTNIconItem* tile);
    void activateTile(CTNIconItem* tile);
    // The tile made for the material; null while it is queued or unknown.
    CTNIconItem* tileOf(const QString& uuid) const { return m_tiles.value(uuid); }
    int queuedCount() const { return m_queue.size(); }

signals:
    void signalApplyEffect(STNAssetItemInfo info);
    // Apply mode: the queue has run empty.
    void signalGetAssetsFinish();

public slots:
    void slotDownLoadAssetFinish(QString struuid, bool flag, QString msg) override;
    void slotLoadEffectBagFinish(QString strUuid, bool bSuccess, QString msg) override;
    void slotbtnLoadClicked();
    void slotItemClicked();
    void slotTimerItem();

protected:
    void appendMaterials(const QList<STNEffectInfo>& effectInfos) override;

private:
    void addNoneTile();
    void makeTile(const STNEffectInfo& info);
    // A material received again, in the bought or the user's own view.
    void updateKnownMaterial(STNEffectInfo info);
    int rowOf(const CTNIconItem* tile) const;
    // The tile's package file (or the file found in a ".zip"'s folder), usable when there is one.
    void takePackageFile(CTNIconItem* tile, const QString& file);

    const bool m_applyMode;
    const bool m_showNames;
    bool m_activateAfterDownload = false;
    QSize m_tileSize { 90, 100 };
    QMap<QString, CTNIconItem*> m_tiles;
    QList<STNEffectInfo> m_queue;
};
