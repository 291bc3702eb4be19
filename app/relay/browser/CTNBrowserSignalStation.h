#pragma once

#include "STNAssetItemInfo.h"

#include <QObject>
#include <QString>

#include <memory>

// The relay of the material browser's pages: what they preview, add, reload or upload, for the
// monitor, the timeline and the panels, which do not know the pages. One of the process, made on
// first use; the start window destroys it when it closes.
//
// Threads: GUI thread only, the instance getter included.
class CTNBrowserSignalStation : public QObject {
    Q_OBJECT

public:
    static CTNBrowserSignalStation* getInstance();
    static void destroyInstance();
    ~CTNBrowserSignalStation() override;

signals:
    void signalPreview(STNAssetItemInfo* info);
    void assetPreview(const STNAssetItemInfo* info);
    void signalAssetAudioClicked();
    void reloadAsset(const STNAssetItemInfo* info, QString srcPath);
    void noItemSelected();
    void uploadAsset(QString path);
    void noTimelineItemSelected();
    void signalAssetAdd(const STNAssetItemInfo* info);
    void signalClipAddCancel(TNItemType itemType);
    void signalIdentifyCaption(bool identifying);
    void signalStopPreview();

private:
    CTNBrowserSignalStation() = default;

    static std::unique_ptr<CTNBrowserSignalStation> s_instance;
};
