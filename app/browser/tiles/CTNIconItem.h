#pragma once

#include "CTNBaseItem.h"
#include "CVxRefCountedObjBase.h"
#include "ITNPreviewTile.h"
#include "SResourceInfo.h"
#include "STNEffectInfo.h"

#include <QPixmap>

class CTNIconToolBtn;
class CTNLabelCover;
class CTNLabelIcon;
class CTNThumbnailReceiver;
class QLabel;
class QListWidgetItem;
class QMovie;
class QStackedLayout;
class QVBoxLayout;

// The tile of one thing the user can pick in the browser's grids: the import tile of the media
// page, media files with their cover, duration, use mark and add button, the option tiles of the
// effect lists, the adjustment tile, and the materials of the material server with their download
// state, of which the default caption and the built-in transitions need none. A video tile asks the icon engine for its
// thumbnail; what arrives after the tile is gone is dropped.
//
// Threads: GUI thread only.
class CTNIconItem : public CTNBaseItem, public ITNPreviewTile {
    Q_OBJECT

public:
    // listItem carries the tile in its grid and follows its selection (null for the import tile).
    // A video's thumbnail is asked for at once unless the owner asks for it later (a page still
    // probing the files of an import keeps the decoders off the probes' cores).
    CTNIconItem(QListWidgetItem* listItem, const STNAssetItemInfo& info, QWidget* parent, bool thumbnailNow = true);
    ~CTNIconItem() override;

    void setSelected(bool selected, bool silent) override;
    STNAssetItemInfo itemInfo() const override { return m_assetInfo; }
    STNAssetItemInfo getItemInfo() const override { return m_assetInfo; }
    const STNAssetItemInfo& assetInfo() const { return m_assetInfo; }
    // A relinked file: the tile takes the record and its kind (the layout stays).
    void setAssetInfo(const STNAssetItemInfo& info);

    QListWidgetItem* listItem() const { return m_listItem; }
    // Asks the icon engine for a video's thumbnail; other kinds have none.
    void requestThumbnail();
    // Shows a delivered thumbnail; a null picture changes nothing.
    void setThumbnail(const QPixmap& pixmap);
    // Shows an image file, or the still of an animated one (played under the pointer); nothing for
    // a file that is not there.
    void setCoverFile(const QString& path);
    QString coverPath() const { return m_coverPath; }
    // Whether the package or file is there: a material without it offers its download button.
    void setUsable(bool usable);
    bool isUsable() const { return m_usable; }
    void setDownloading(bool downloading);
    // The download button offers a new try.
    void showDownloadFailed();
    void setAddEnabled(bool enabled);
    void setNameText(const QString& text);
    void setNameVisible(bool visible);
    void setImportHint(const QString& text);
    void setDurationText(const QString& text);
    void setCaptionText(const QString& text);
    void setEffectInfo(const STNEffectInfo& info) { m_effectInfo = info; }
    const STNEffectInfo& effectInfo() const { return m_effectInfo; }
    void setResourceInfo(const SResourceInfo& info) { m_resourceInfo = info; }
    SResourceInfo& resourceInfo() { return m_resourceInfo; }

    // How many clips of the timeline use the tile's media; the "Added" mark shows while any do.
    int addedCount() const { return m_addedCount; }
    void changeAddedCount(bool added);

    // The preview range starts at the needle; the play line shows the position within it.
    void setPreviewStart(std::int64_t start) override { m_previewStart = start; }
    void showPreviewPosition(qint64 position, qint64 end);

signals:
    void signalbtnDownLoadClicked();
    void signalbtnAddClicked();
    void itemSelected(bool selected);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildImportTile();
    void buildMediaTile();
    void buildOptionTile();
    void buildAdjustTile();
    // A material's cover, add button under the pointer, and download button unless built in.
    void buildMaterialTile();
    QWidget* addCover(const QSize& size, const QString& name);
    void paintCover(const QPixmap& pixmap, double radius);
    // The cover's border: the highlight while the tile shows itself chosen, else transparent.
    void showCoverBorder();
    void loadHoverAnimation();
    QLabel* addNameRow(const QString& style);
    QWidget* makeMusicOverlay();
    QLabel* makeLoadingLabel(QWidget* parent);
    void requestThumbnailAt(std::int64_t time);
    void dropThumbnailReceiver();
    bool isMediaTile() const;
    void showAddButton(bool shown);
    void showCoverStill();

    QListWidgetItem* m_listItem;
    STNAssetItemInfo m_assetInfo;
    int m_addedCount = 0;
    bool m_usable = false;
    bool m_pressed = false;
    bool m_addEnabled = true;
    bool m_selected = false;
    bool m_coverHighlighted = false;
    bool m_hovered = false;
    qint64 m_previewStart = 0;

    QLabel* m_nameLabel = nullptr;
    QLabel* m_importHintLabel = nullptr;
    QLabel* m_captionLabel = nullptr;
    QLabel* m_loadingLabel = nullptr;
    QLabel* m_buyLabel = nullptr;
    CTNLabelIcon* m_iconLabel = nullptr;
    QMovie* m_coverMovie = nullptr;
    QMovie* m_loadingMovie = nullptr;
    QString m_coverPath;
    STNEffectInfo m_effectInfo;
    SResourceInfo m_resourceInfo;
    CTNLabelCover* m_coverLabel = nullptr;
    QWidget* m_musicOverlay = nullptr;
    QLabel* m_addedLabel = nullptr;
    QLabel* m_durationLabel = nullptr;
    CTNIconToolBtn* m_addButton = nullptr;
    CTNIconToolBtn* m_downloadButton = nullptr;
    QStackedLayout* m_stack = nullptr;
    // A material's marks and buttons, kept on the painted picture.
    QVBoxLayout* m_materialOverlayLayout = nullptr;
    QWidget* m_playheadLine = nullptr;
    CVxRefPtr<CTNThumbnailReceiver> m_thumbnailReceiver;
};
