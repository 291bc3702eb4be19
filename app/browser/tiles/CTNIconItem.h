#pragma once

#include "CTNBaseItem.h"
#include "CVxRefCountedObjBase.h"
#include "ITNPreviewTile.h"

#include <QPixmap>

class CTNIconToolBtn;
class CTNLabelCover;
class CTNThumbnailReceiver;
class QLabel;
class QListWidgetItem;
class QStackedLayout;

// The tile of one thing the user can pick in the browser's grids: the import tile of the media
// page and the tiles of media files with their cover, duration, use mark and add button. A video
// tile asks the icon engine for its thumbnail; what arrives after the tile is gone is dropped.
//
// Threads: GUI thread only.
class CTNIconItem : public CTNBaseItem, public ITNPreviewTile {
    Q_OBJECT

public:
    // listItem carries the tile in its grid and follows its selection (null for the import tile).
    CTNIconItem(QListWidgetItem* listItem, const STNAssetItemInfo& info, QWidget* parent);
    ~CTNIconItem() override;

    void setSelected(bool selected, bool silent) override;
    STNAssetItemInfo itemInfo() const override { return m_assetInfo; }
    STNAssetItemInfo getItemInfo() const override { return m_assetInfo; }

    QListWidgetItem* listItem() const { return m_listItem; }
    // Shows a delivered thumbnail; a null picture changes nothing.
    void setThumbnail(const QPixmap& pixmap);
    void setAddEnabled(bool enabled);
    void setNameText(const QString& text);
    void setNameVisible(bool visible);
    void setImportHint(const QString& text);
    void setDurationText(const QString& text);

    // How many clips of the timeline use the tile's media; the "Added" mark shows while any do.
    int addedCount() const { return m_addedCount; }
    void changeAddedCount(bool added);

    // The preview range starts at the needle; the play line shows the position within it.
    void setPreviewStart(std::int64_t start) override { m_previewStart = start; }
    void showPreviewPosition(qint64 position, qint64 end);

signals:
    void signalbtnAddClicked();
    void itemSelected(bool selected);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildImportTile();
    void buildMediaTile();
    void buildPlainTile();
    QWidget* addCover(const QSize& size, const QString& name);
    QLabel* addNameRow(const QString& style);
    QWidget* makeMusicOverlay();
    void requestThumbnail();
    void requestThumbnailAt(std::int64_t time);
    bool isMediaTile() const;
    void showAddButton(bool shown);

    QListWidgetItem* m_listItem;
    STNAssetItemInfo m_assetInfo;
    int m_addedCount = 0;
    bool m_usable = false;
    bool m_pressed = false;
    bool m_addEnabled = true;
    qint64 m_previewStart = 0;

    QLabel* m_nameLabel = nullptr;
    QLabel* m_importHintLabel = nullptr;
    CTNLabelCover* m_coverLabel = nullptr;
    QWidget* m_musicOverlay = nullptr;
    QLabel* m_addedLabel = nullptr;
    QLabel* m_durationLabel = nullptr;
    CTNIconToolBtn* m_addButton = nullptr;
    CTNIconToolBtn* m_downloadButton = nullptr;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_playheadLine = nullptr;
    CVxRefPtr<CTNThumbnailReceiver> m_thumbnailReceiver;
};
