#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxSettingsMap.h"
#include "SProjectInfo.h"
#include "STNAssetItemInfo.h"
#include "STNCopyData.h"
#include "STNFootageConvertTask.h"
#include "STNFootageResInfo.h"
#include "STNMaskInfo.h"
#include "STNMaterialUrlInfo.h"
#include "STNUploadCertificate.h"
#include "SVxProjTimelineSettings.h"
#include "SVxRational.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class CTNClip;
class CTNFilter;
class CTNGrabImageFromTimeline;
class CTNTemplateFootage;
class CTNTemplatePackage;
class CTNTimeline;
class CTNTrack;
class CTNTimelineCaption;
class CTNTimelineCompoundCaption;
class CTNTimelineFilter;
class CTNTimelineSticker;
class CTNVideoClip;
class CTNVideoClipFilter;
class CVxMaskGeneratorRegionInfo;
class CVxMediaFileConvertor;
class CVxAppFxInstance;
class CVxAssetPackageManager;
class CVxProjAppFx;
class CVxProjTimeline;
class CVxProjTrack;
class CVxProjVideoClip;
class CVxProjTimelineAnimatedSticker;
class CVxProjTimelineCaption;
class CVxProjTimelineCompoundCaption;
class CVxProjTrackAnimatedSticker;
class CVxProjTrackCaption;
class CVxProjTrackCompoundCaption;
class CVxStreamingContext;
class IVxStreamingContextCallback;
struct SVxAssetPackageManagerCallback;
struct SVxTemplatePackageCallback;
struct SVxAVFileInfo;
struct SVxVideoStreamInfo;

// The application's one way into the SDK: constructing it starts the SDK, destroying it shuts the
// SDK down. It keeps the streaming context, the application timelines it keeps alive (each SDK
// timeline is removed from the context before its wrapper is dropped), the saved project document
// of each aspect ratio of the open project, the grab callback and the project state that the
// project document reads and writes.
//
// The timeline wrappers and the project document live above this library: it reaches them through
// the services that they install (ITNTimelineWrappers, ITNProjectDocument). Without a streaming
// context every operation answers its failure value without calling the SDK.
//
// Topics: start-up, shut-down and callbacks (CTNEngineManager.cpp), timelines
// (_timelines.cpp), aspect ratios (_ratios.cpp), playback, seeking, export and live windows
// (_playback.cpp), image grabs (_grab.cpp), project documents and cloud projects (_documents.cpp),
// placeholder media (_placeholders.cpp), clip masks and lookups (_masks.cpp), the editor's rows
// (_layers.cpp), the upgrade of track-level captions and stickers (_trackObjects.cpp), the
// snapshots of copy and paste and their clipboard (_copyData.cpp), material packages (_assets.cpp),
// template and project timelines (_templates.cpp) and re-editing (_reedit.cpp), the packages of a
// timeline (_packages.cpp) and their exports (_packageExport.cpp), small queries (_queries.cpp),
// the uploaded project's description (_interact.cpp) and the transfers' results (_transfers.cpp).
//
// Threads: GUI thread only, the instance getter included.
class CTNEngineManager : public QObject {
    Q_OBJECT

public:
    struct RatioTimelineData {
        QString ratioName;
        bool isDefault = false;
        QByteArray projectXml;
    };
    struct ClipBaseData {
        std::int64_t inPoint = 0;
        std::int64_t trimIn = 0;
        std::int64_t trimOut = 0;
        QString filePath;
    };
    struct TrackBaseData {
        bool isVideo = false;
        std::int64_t duration = 0;
        int trackIndex = 0;
        int clipCount = 0;
        QList<ClipBaseData> clips;
    };
    struct TimelineBaseData {
        std::int64_t duration = 0;
        QList<TrackBaseData> videoTracks;
        QList<TrackBaseData> audioTracks;
    };
    // The timeline editor's view of the open project, kept in the project document's root.
    struct RulerState {
        std::int64_t rulerDuration = 0;
        std::int64_t rulerSliderValue = 0;
        std::int64_t lastSeekPos = 0;
        int lastScrollBarValue = 0;
    };

    // The description of an uploaded project for the cloud server.
    struct InteractFootage {
        QString footageId;
        QString path;
        QString type;
        QString extraData;
    };
    struct InteractProjectInfo {
        QString projectUrl;
        QString projectUuid;
        QString aspectRatio;
        std::int32_t sizeLevel = 0;
        QStringList assetIds;
        QList<InteractFootage> footages;
    };

    // Where a clip is: its track's kind (kVideoTrackType, kAudioTrackType) and index, and its index
    // there.
    struct ClipLocation {
        int trackType = 0;
        int trackIndex = 0;
        int clipIndex = 0;
    };
    static constexpr int kVideoTrackType = 0;
    static constexpr int kAudioTrackType = 1;

    // The trim out of a clip that has to cover any length: the largest 64-bit time less ten
    // seconds, so that an in point plus the length still fits.
    static constexpr std::int64_t kLongClipTrimOut = 9223372036844775807;

    // The bridge, constructed (and the SDK started) by the first call after none existed.
    static CTNEngineManager* instance();
    // Deletes the bridge when there is one; the next instance() starts the SDK again.
    static void destroyInstance();

    ~CTNEngineManager() override;

    // 0x86666001 for a null callback, 0x86666006 without a streaming context, else 0.
    std::int32_t setStreamingContextCallback(IVxStreamingContextCallback* callback);
    std::int32_t setImageGrabberCallback(CTNGrabImageFromTimeline* callback);
    std::int32_t setAssetPackageManagerCallback(SVxAssetPackageManagerCallback* callback);
    std::int32_t setTemplatePackageCallback(SVxTemplatePackageCallback* callback);
    // Takes back whichever of the two is still the registered one, so that an owner going away
    // leaves the package manager no pointer to it; a later owner's registration stays.
    void withdrawAssetPackageCallbacks(
        const SVxAssetPackageManagerCallback* callback, const SVxTemplatePackageCallback* templateCallback);
    // Made on first use.
    CVxMediaFileConvertor* getMediaFileConvertor();
    // Installs a material package synchronously as the asset type (CTNEngineManager_assets.cpp):
    // its package id, also when it was installed already; empty for an empty path, without a
    // context, or when the installation fails.
    QString installAsset(const QString& packageFile, int assetType);
    // Installs a template (asset type 13) or, afresh, a project (22) package in the background:
    // the package id of a template installed already, an empty id when the installation callback
    // brings the result, nothing when the installation cannot start.
    std::optional<QString> installTemplatePackage(const QString& packageFile, bool isProject);
    // One inner asset of a cloud project, installed as the type its type name gives and copied
    // into the effect cache (under its type and package id, named with the installed version);
    // false when it cannot be installed or copied, or when its type names no plain folder.
    bool installAssetPackage(const STNInnerAssetInfo& asset);
    // Each of the list; one that fails is logged and the others go on, so the answer is always
    // true. A non-empty list replaces the inner-asset table with its effects and compound captions.
    bool installAssetPackages(const std::vector<STNInnerAssetInfo>& assets);
    // Silent when there is no such package.
    void unInstallAsset(const QString& packageId, int assetType);
    // The family of a font file, which the text engine takes on for the captions; empty without
    // a context or for a file it cannot read.
    QString familyOfFontFile(const QString& path);
    // The folder of the installed package of that id and type; empty for any other.
    QString getAssetPackagePath(const QString& packageId, int assetType) const;
    // The oldest SDK version the installed package of that id reads, by its type's folder name (an
    // inner asset's type); empty when the package or its version is unknown.
    QString getAssetPackageMinSdkVersion(const QString& packageId, const QString& typeName) const;
    // The folder that holds the installed packages of the type; empty without a context.
    QString installedPackagesFolder(int assetType) const;

    // Export resources (CTNEngineManager_exportResources.cpp). The folder of the installed package
    // of the type that the type folder name (an inner asset's type) gives; empty for empty names.
    QString getAssetTypeByFolderName(const QString& packageId, const QString& folderName) const;
    // Copies the picture a built-in effect draws ("Water Ripple", "Noise") into the folder under its
    // file name, replacing one there; sourcePath gets the picture's path. True without copying for
    // a packaged effect and, after the error record, for an effect without picture; false for a
    // null effect, an empty folder, or a failed copy.
    bool copyEffectImage(CTNTimelineFilter* fx, const QString& folder, QString& sourcePath) const;
    // The copy tasks of the draft's own footage files of the ratio whose expected names are among
    // the names, each trimmed to 4 seconds, at most one per name. A name that is not one file name
    // is refused and logged. Empty without a draft.
    std::vector<STNFootageConvertTask> getInternalFootageTasks(
        const QString& ratioName, const QHash<QString, QString>& names) const;
    // Made on first use, kept for the bridge's life; null, and not made, without a streaming context.
    CTNTemplatePackage* getTemplatePackage();
    // Timelines from installed templates (CTNEngineManager_templates.cpp), above a placeholder
    // video track 0, so that template track n is video track n + 1. The template timeline the user
    // fills, which replaces the bridge's: replaceable footage shows the black picture, the
    // template's clip slots, captions and compound captions are linked to its objects. Null, after
    // the error record, when it cannot be built or its items cannot be listed (the new timeline
    // stays the template timeline then).
    QSharedPointer<CTNTimeline> createTemplateTimeline(const QString& templateId, std::int32_t flags);
    QSharedPointer<CTNTimeline> getTemplateTimeline() const { return m_templateTimeline; }
    // Template re-editing (CTNEngineManager_reedit.cpp): whether a clip of the template timeline
    // holds a timeline of its own, which re-editing does not take.
    bool templateTimelineHasTimelineClip() const;
    // The template timeline made an ordinary one: the black picture under it, the rows numbered,
    // the clips of media tracks given their effects' wrappers (the materials of their raw and
    // listed effects' packages asked of the material server first, which changes nothing without
    // one), and compound captions, timeline effects and transitions the names the template keeps.
    // False, after the error record, when a step fails.
    bool prepareTemplateTimelineForReedit();
    // An ordinary project timeline, the caller's, from an installed project whose footage
    // (getProjectFootageInfos) was downloaded into the folder: downloaded internal pictures take
    // the names the package expects (a name that is not one plain file name, or a file outside
    // the folder, is skipped and logged), packaged timeline effects their names from the inner
    // assets, empty tracks go, clips get their footage's public address and the rows are
    // numbered. Null for an empty id, folder or footage list, or when it cannot be built.
    QSharedPointer<CTNTimeline> createProjectTimelineFromTemplate(
        const QString& templateId, const QString& resourceFolder, std::int32_t flags);
    bool needsDefaultRulerZoom() const { return m_needsDefaultRulerZoom; }

    // Small queries (CTNEngineManager_queries.cpp). The footages of the installed template that the
    // user cannot replace and that have a file, as footage records of that file ("local"); false,
    // with none, for an empty id, without template package, or, after the error record, when the
    // template's footages cannot be listed.
    bool getAllCannotReplaceFootages(const QString& templateId, QList<STNFootageResInfo>& footages);
    // The main timeline's video settings; false without one.
    bool getMainTimelineVideoResolution(SVxProjVideoSettings& video) const;
    // The drafts folder, the parent of the public exports' staging folders ("/interflow" in it),
    // and where templates are exported: the setting "TemplateExportPath" when it names an existing
    // absolute folder, else the drafts folder + "/templates". None of them is made.
    static QString getProjectsDir();
    static QString getInterflowDir();
    static QString getTemplateExportDir();
    // The title of the draft's last save (or open).
    const QString& getDraftTitle() const { return m_projectName; }
    // The first family of the font file, registered with the application on first use; empty for
    // an empty path, without a context, or for a file that holds none.
    QString getFontFamilyFromFile(const QString& fontFile);

    // Timelines (CTNEngineManager_timelines.cpp). A new wrapper over a new SDK timeline with
    // z-order on; null, after the error record, without a context or when the SDK refuses.
    QSharedPointer<CTNTimeline> createTimeline(const SVxProjVideoSettings& video, const SVxRational& frameRate,
        const SVxProjAudioSettings& audio, std::int32_t flags);
    // The main timeline, made when there is none: 1280 x 720, 25/1, 48000 Hz stereo, with the black
    // picture on its first video track when asked for.
    QSharedPointer<CTNTimeline> createMainTimeline(bool withBlackTrack);
    QSharedPointer<CTNTimeline> getMainTimeline() const { return m_mainTimeline; }
    // Removes the timeline's SDK timeline from the context; the wrapper then holds none.
    bool destroyVxsTimeline(CTNTimeline* timeline);
    void releaseMainTimeline();
    // The bridge's preview timeline (the template panel's for the second) replaced, the engine
    // stopped first, by one of the file's whole video or picture, still and named as the item, on
    // a timeline of its size (rounded up to a multiple of 4 by 2; above 1280 x 720 pixels, with a
    // short side of 720), or of its sound on an audio track. Null, after the error record, when the
    // timeline cannot be made or the file not probed (the empty timeline then stays in the slot).
    QSharedPointer<CTNTimeline> createPreviewTimeline(const STNAssetItemInfo& item);
    QSharedPointer<CTNTimeline> createTemplatePreviewTimeline(const STNAssetItemInfo& item);
    QSharedPointer<CTNTimeline> getPreviewTimeline() const { return m_previewTimeline; }
    // The music preview's timeline replaced (the engine stopped first) by one audio track holding
    // the record's whole file; null when it cannot be made. The first live
    // window given is the one the music preview keeps while it lives.
    QSharedPointer<CTNTimeline> createMusicPreviewTimeline(const STNAssetItemInfo& item, QWidget* liveWindow);
    QSharedPointer<CTNTimeline> getMusicPreviewTimeline() const { return m_musicPreviewTimeline; }
    // The crop dialog's timeline replaced (the engine stopped first) by one video track holding
    // the whole file, its picture still; null, after the error record, when it cannot be made.
    QSharedPointer<CTNTimeline> createCropTimeline(const QString& path);
    QWidget* musicPreviewLiveWindow() const { return m_musicPreviewLiveWindow; }
    // Stops the engine first.
    void releasePreviewTimeline();
    void releaseTemplateTimeline();
    // The draft's media type decides the bit depth: high unless it is 0.
    void updateTimelineBitDepth(CTNTimeline* timeline);
    // The main timeline's, or that of a timeline built for the moment from the ratio's saved
    // document (no SDK timeline of it stays behind). False without such a timeline.
    bool getTimelineBaseData(TimelineBaseData& data, bool mainTimeline, const QString& ratioName);

    // Aspect ratios (CTNEngineManager_ratios.cpp).
    const QMap<QString, RatioTimelineData>& getRatioTimelineData() const { return m_ratioTimelineData; }
    // The inner video effects and compound captions of the last template or project installed,
    // by uuid: their display name and material type (-1 when unknown), the rest empty.
    const QMap<QString, STNMaterialUrlInfo>& getInnerAssets() const { return m_innerAssets; }
    // A timeline rebuilt from a saved project document (the ratio name is not used); null for an
    // empty document or one without a timeline.
    QSharedPointer<CTNTimeline> createAspectRatioTimelineByData(const QString& ratioName, const QByteArray& xml);
    // The main timeline afterwards: rebuilt from the ratio's saved document, or unchanged for a
    // ratio without one. The outgoing timeline is not saved.
    QSharedPointer<CTNTimeline> switchRatioTimeline(const QString& ratioName);
    void saveRatioTimelineData(const QString& ratioName, CTNTimeline* timeline, std::int64_t rulerDuration,
        const QStringList& footages, const QStringList& audioFootages);
    void removeRatioTimelineData(const QString& ratioName);
    // A ratio's document as a draft holds it, under its ratio name.
    void setRatioTimelineData(const RatioTimelineData& data) { m_ratioTimelineData.insert(data.ratioName, data); }
    void clearRatioTimelineData();
    void setDefaultRatio(const QString& ratio);
    const QString& getDefaultRatio() const { return m_defaultRatio; }
    // The aspect ratio the editor shows, which the timeline panel sets when it switches.
    const QString& getCurrentRatio() const { return m_currentRatio; }
    void setCurrentRatio(const QString& ratio) { m_currentRatio = ratio; }
    // The draft being edited: its folder's name under the drafts root (empty until its first save or
    // open), the name of its last save, and whether its document was read only in part, so that a
    // save does not write what was left over it until the user chooses to.
    const QString& getDraftId() const { return m_draftId; }
    void setDraftId(const QString& draftId) { m_draftId = draftId; }
    const QString& getProjectName() const { return m_projectName; }
    void setProjectName(const QString& name) { m_projectName = name; }
    bool isDraftReadInPart() const { return m_draftReadInPart; }
    void setDraftReadInPart(bool inPart) { m_draftReadInPart = inPart; }
    // The footage of the aspect ratio being built from a cloud project, and the font files by
    // family that caption styles take along; an empty one leaves the one held.
    const QList<STNFootageInfo>& getProjectFootageInfos() const { return m_projectFootageInfos; }
    void setProjectFootageInfos(const QList<STNFootageInfo>& infos)
    {
        if (!infos.isEmpty())
            m_projectFootageInfos = infos;
    }
    const QMap<QString, QString>& getFontPathMap() const { return m_fontPathMap; }
    void setFontPathMap(const QMap<QString, QString>& fonts)
    {
        if (!fonts.isEmpty())
            m_fontPathMap = fonts;
    }
    // The ratio code (0 to 9) of the template or the main timeline; with fitting, a timeline that
    // matches no ratio is resized to the nearest one's size and that one's code returned.
    int getTimelineRatioType(bool templateTimeline, bool fitMainTimeline);
    // The code and name of the standard ratio nearest to the value; a tie goes to the later one in
    // the order of comparison.
    static int getNearestRatioType(float ratio, QString& name);
    // The size a timeline is fitted to for the code; code 0 keeps the given size, any other 0 x 0.
    static QSize getRatioVideoSize(int ratioCode, const QSize& currentSize);

    // Playback, seeking, export and live windows (CTNEngineManager_playback.cpp). Times in
    // microseconds; false, 0 or -1 without a context or timeline.
    bool playbackTimeline(CTNTimeline* timeline, std::int64_t start, std::int64_t end, std::int32_t videoSizeMode,
        std::int32_t option, std::int32_t flags);
    bool seekTimeline(CTNTimeline* timeline, std::int64_t time, std::int32_t videoSizeMode, std::int32_t flags);
    void stop(std::int32_t flags);
    std::int32_t getStreamingEngineState() const;
    // Whether this machine encodes or decodes video in hardware: the encoders' availability checks
    // and the decode path's. Without them an export or a reader asked for hardware runs in software.
    static bool isHardwareEncodingAvailable();
    static bool isHardwareDecodingAvailable();
    // Whether the face model registered at start-up loaded. Without it no face is found: the face
    // shape warps and the smart cut-out pass their pictures through unchanged.
    bool isFaceModelLoaded() const { return m_faceModelLoaded; }
    // Whether the person-segmentation model registered at start-up has loaded (its loader threads
    // read it after start-up). Without it Smart cutout finds no person to keep.
    bool isSegmentationModelLoaded() const;
    std::int64_t getTimelineCurrentPos(CTNTimeline* timeline);
    // The progress and the result come through the streaming-context callback.
    bool compileTimeline(CTNTimeline* timeline, std::int64_t start, std::int64_t end, const QString& outputPath,
        std::int32_t outputHeight, const CVxSettingsMap& configuration, std::int32_t flags);
    bool connectTimelineWithLiveWindow(CTNTimeline* timeline, QWidget* liveWindow);
    void disconnectLiveWindow(QWidget* liveWindow);
    bool getAVFileInfo(const QString& path, SVxAVFileInfo* info);
    std::int32_t getAVFileType(const QString& path);

    // Image grabs (CTNEngineManager_grab.cpp). The frame at the time, waited for in a nested event
    // loop for at most 3 seconds; null on failure or when the bridge goes during the wait.
    QImage grabImageFromTimeline(CTNTimeline* timeline, std::int64_t timestamp, std::int32_t proxyScaleNum,
        std::int32_t proxyScaleDen, std::int32_t flags);
    // Starts a grab whose frame is saved as the desktop's "test.jpg"; does not wait.
    bool grabImageFromTimeline_test(CTNTimeline* timeline, std::int64_t timestamp, std::int32_t proxyScaleNum,
        std::int32_t proxyScaleDen, std::int32_t flags);
    // The grab callback's frames, on the GUI thread; frames of other times are ignored.
    void onImageGrabbed(const QImage& image, std::int64_t timestamp);

    // Project documents and cloud projects (CTNEngineManager_documents.cpp). The whole project
    // document of the timeline.
    QByteArray getTimelineXmlData(CTNTimeline* timeline, std::int64_t rulerDuration, const QStringList& footages,
        const QStringList& audioFootages);
    // Reads a project document into the timeline (see ITNProjectDocument::readProject).
    QSharedPointer<CTNTimeline> readProject(const QByteArray& xml, const QSharedPointer<CTNTimeline>& timeline,
        QStringList* footages, QStringList* audioFootages);
    // Remembers the uuid as current and the id under it; an empty uuid empties the ratio data.
    void setCloudProjectIds(const QString& cloudProjectUuid, const QString& cloudProjectId);
    const QString& getCurrentCloudProjectUuid() const { return m_currentCloudProjectUuid; }
    // Empty for an empty or unknown uuid.
    QString getCloudProjectId(const QString& cloudProjectUuid) const;
    // The highest of the dotted versions by their first three numbers, the first of equals;
    // empty when none is above 0.0.0.
    static QString getHighestVersion(const QStringList& versions);
    const RulerState& getRulerState() const { return m_rulerState; }
    void setRulerState(const RulerState& state) { m_rulerState = state; }
    // A project that keeps its own zoom needs none fitted.
    void clearDefaultRulerZoom() { m_needsDefaultRulerZoom = false; }
    // The draft settings: 0 standard dynamic range, 1 HLG, 2 PQ; whether media are kept in place.
    int getMediaType() const { return m_mediaType; }
    void setMediaType(int mediaType) { m_mediaType = mediaType; }
    bool getImportType() const { return m_importType; }
    void setImportType(bool keepOriginal) { m_importType = keepOriginal; }

    // Packages of a timeline (CTNEngineManager_packages.cpp). The packages its timeline-level
    // objects use (timeline effects, captions, compound captions, stickers) and the pictures its
    // built-in effects and stickers read; the adjustment groups' effects tagged "ZVTemplate-FxGroup"
    // by the group's place in name order, and with templateTagging the effects' display names.
    // False only for a null timeline.
    bool collectTimelinePackages(
        CTNTimeline* timeline, QSet<QString>& packageIds, QSet<QString>& imageFiles, bool templateTagging) const;
    // Adds the packages of its tracks (their objects, transitions and video clips' effects), tags
    // the clips under track objects as fixed footage with new ids of the key (footageIdSource), and
    // copies into the folder the clips' background pictures, their built-in effects' pictures and,
    // for track objects, the transparent picture. False for a null timeline, an empty key or folder,
    // or when the transparent picture cannot be copied.
    bool processTrackPackages(
        CTNTimeline* timeline, QSet<QString>& packageIds, const QString& footageKey, const QString& folder) const;

    // Package exports (CTNEngineManager_packageExport.cpp). For a template export of the ratio:
    // the timeline tagged, its pictures copied flat into the inner-asset folder, and the files of
    // its installed packages copied from the effect cache into the folder's type folders; the ids
    // copied and the folders they are installed in. A package that is not installed, or whose file
    // the cache does not hold, is left out. False when a step fails (what was copied stays).
    bool processTimelineAllPackages(CTNTimeline* timeline, const QString& ratioName, const QString& innerAssetFolder,
        QStringList& packagePaths, QStringList& packageIds);
    // For a published draft of the ratio: its pictures copied flat into the staging folder, its
    // installed packages described (uuid, version, type folder) and the convert tasks of its clip
    // backgrounds and internal pictures, by source path. False when a picture cannot be copied or
    // a step fails.
    bool processTimelinePackagesForPublic(CTNTimeline* timeline, const QString& ratioName,
        QList<STNInnerAssetInfo>& assets, std::vector<STNFootageConvertTask>& tasks, const QString& stagingFolder);

    // The project's "interactpro" XML file (CTNEngineManager_interact.cpp): the root's project
    // address, ratio, size level and uuid, the non-empty asset ids and the footages with an id
    // (type and extra data for "internal" ones only). Written whole or not at all; false for an
    // empty address or path, a record holding text XML cannot hold, or a file that cannot be
    // written.
    static bool writeInteractProjectXml(const QString& filePath, const InteractProjectInfo& info);

    // Footage lists (CTNEngineManager_footages.cpp): an entry is one compact JSON text holding
    // {"footages": [...]} (the media list) or {"audioFootages": [...]} (audio), each footage an
    // object of the string members "path", "publicPath", "displayName" and "resType". The entry
    // of the records ("audioFootages" when isAudio); an empty list for none.
    static QStringList getJsonStrByFootageInfo(const QList<STNFootageResInfo>& footages, bool isAudio);
    // The records of the list's first entry ("footages" when isVideo); a member that is no string
    // keeps the record's first value. False for an empty list and, after the error record, for a
    // text that is no JSON; true, with no records, when the entry holds no such array.
    static bool getFootageInfoByJsonStr(const QStringList& list, QList<STNFootageResInfo>& footages, bool isVideo);

    // Placeholder media (CTNEngineManager_placeholders.cpp): files in the application-data folder,
    // copied there from the resources when missing.
    static QString getDefaultBlackImagePath();
    static QString getDefaultTransparentImagePath();
    static QString getDefaultMissingImagePath();
    static QString getDefaultMissingVideoPath();
    static QString getDefaultMissingAudioPath();
    // The built-in clip background pictures: for a path of "/clipbackground/" in the
    // application-data folder, the local file that stands for it once the asset installation
    // downloaded it; empty for any other path, and for all while none was downloaded.
    QString getBackgroundImageFile(const QString& keyPath) const { return m_backgroundImages.value(keyPath); }
    void setBackgroundImagePath(const QString& keyPath, const QString& file)
    {
        m_backgroundImages.insert(keyPath, file);
    }
    // The built-in background pictures (CTNEngineManager_backgrounds.cpp): records both tables and
    // fetches the pictures that are missing, one after the other, on the HTTP workers; the GUI thread
    // never waits. False, asking nothing, while no material server ("Network/MaterialServer") is
    // configured; the end comes as signal_backgroundImagesDownloaded. A failed download stops the
    // walk: the later pictures stay out of both tables.
    bool downloadBackgroundImage();
    // The server address a downloaded background picture came from, also when the file is named in
    // another folder than the downloads' (a draft made elsewhere) and a file of its name is among
    // them; empty for any other file.
    QString getBackgroundImageUrl(const QString& file) const;

    // Clip masks and lookups (CTNEngineManager_masks.cpp); null for a null clip or timeline. A mask
    // is a "Mask Generator" of the clip's raw effect list; the default one was put there by a
    // template or preset (its attachment "default" is "true"), any other is the user's. Searches
    // go from index 0 up.
    static CTNVideoClipFilter* getUserMaskFilter(CTNVideoClip* clip);
    static CTNVideoClipFilter* getDefaultMaskFilter(CTNVideoClip* clip);
    // A new one, marked "forMask", goes into the raw list at index 5 (at its end when shorter).
    static CTNVideoClipFilter* getOrCreateUserMaskFilter(CTNVideoClip* clip);
    // The user's mask's description; info itself when the clip has no user's mask.
    static STNMaskInfo getUserMaskInfo(const STNMaskInfo& info, CTNVideoClip* clip);
    // The regions of a timeline or clip effect's parameter, at the time (microseconds, -1 for
    // none) when the parameter has keyframes.
    static CVxRefPtr<CVxMaskGeneratorRegionInfo> getMaskRegionInfo(
        const QString& name, CTNFilter* fx, std::int64_t time);
    // The first effect with a "TagFilter" attachment, of the raw list before the effect list.
    static CTNVideoClipFilter* getTagFilter(CTNVideoClip* clip);
    // disableAmbiguousCrop first switches the clip's own crop off.
    static CTNVideoClipFilter* getClipPropertyFx(CTNVideoClip* clip, bool disableAmbiguousCrop);
    // Null for another track type, or past the last track or clip.
    static CTNClip* getClipByLocation(CTNTimeline* timeline, const ClipLocation& location);
    static CTNClip* getClipByLocation(CTNTimeline* timeline, int clipIndex, int trackIndex, int trackType);
    // The template name of a mask type of the clip panel (0 none, 1 line, 2 mirror, 3 circle, 4
    // rectangle, 5 star, 6 heart); empty for another code. By name, exactly, 0 when none has it.
    static QString getMaskTypeName(int code);
    static int getMaskTypeByName(const QString& name);

    // Snapshots (CTNEngineManager_copyData.cpp). The record's "copydata" document, in place of its
    // xml: a clip's element ("video" for kind 0, "audio" for the others) written from the track's
    // clip at the index; for the timeline effect kinds a "timelineVideoFxs" root with the effects of
    // the main timeline at the record's position on its row, and for captions (compound captions,
    // stickers) the "caption" ("compoundCaption", "sticker") elements of those items there in a
    // "copydata" root. False, the record unchanged, for a
    // missing track or clip, a "video" element of an audio clip, or a timeline-level kind without
    // position or row.
    bool writeCopyData(STNCopyData* record, CTNTrack* track, unsigned clipIndex);
    // The same, the clip's element chosen by its row's kind; the record then replaces the
    // clipboard's, which a failure leaves as it was.
    bool copyToClipboard(STNCopyData record, CTNTrack* track, unsigned clipIndex, bool isVideoTrack);
    // Several items copied at once, their documents written: the records replace the clipboard's
    // content, which an empty list leaves as it was.
    void copyRecordsToClipboard(const QList<STNCopyData>& records);
    // Gives the clip the settings and effects of the record's clip element; its media, trims and
    // place stay. Nothing for a null record or clip, or a document without a clip element.
    void applyClipCopyData(const STNCopyData* record, CTNClip* clip);
    // Give the item the look and settings of the document's first element of its kind, not its
    // text, times or attachments. Nothing for a null record or item, or without such an element.
    void applyCaptionCopyData(const STNCopyData* record, CTNTimelineCaption* caption);
    // A caption made whole on the timeline from the document's first caption element: its kind,
    // text, look, times and attachments. Null for a null record, without such an element or codec.
    CTNTimelineCaption* createCaptionFromCopyData(const STNCopyData* record, CTNTimeline& timeline);
    void applyCompoundCaptionCopyData(const STNCopyData* record, CTNTimelineCompoundCaption* compoundCaption);
    void applyStickerCopyData(const STNCopyData* record, CTNTimelineSticker* sticker);
    // Each effect of the document goes to the first of the effects of its name; an effect whose
    // name is not in the document keeps its settings.
    void applyTimelineFxCopyData(const STNCopyData* record, const std::vector<CTNTimelineFilter*>& fxs);
    // The copied records; empty until the first copy.
    const QList<STNCopyData>& copyDataList() const { return m_copyDataList; }
    bool hasCopyData() const { return !m_copyDataList.isEmpty(); }

    // The editor's rows numbered afresh (CTNEngineManager_layers.cpp), from 1 at the top: the
    // timeline effects by z value (sortByZValue) or by in point, the highest first, those of one z
    // value, and the members of one effect group, sharing a row; then the video tracks from the
    // last down to index 1, those that carry captions and stickers first, and the audio tracks in
    // their order. False only for a null timeline.
    bool resetTimelineUiIndex(CTNTimeline* timeline, bool sortByZValue);
    // Takes a draft's captions, compound captions and stickers from the tracks of their own, whose
    // first clip carries them, to the timeline (CTNEngineManager_trackObjects.cpp): z order on, the
    // objects of the n-th such track made at timeline level with its look and z value n, the
    // timeline effects above them all, those tracks removed, the rows numbered by in point.
    // changed tells whether any track went. False, after the error record, when a step fails:
    // what was made stays and no track goes.
    bool changeTrackEffectToTimelineEffect(CTNTimeline* timeline, bool* changed);
    // The look of one object copied between its track and its timeline form, toTimeline from the
    // track's (CTNEngineManager_styleCopies.cpp). A caption's font goes by its file to the
    // timeline, and to the track by the file the font files give its family (left as it is for a
    // family they do not name). False for a null object.
    bool switchCaptionStyle(
        CVxProjTrackCaption* trackCaption, CVxProjTimelineCaption* timelineCaption, bool toTimeline);
    bool switchCompoundCaptionStyle(CVxProjTrackCompoundCaption* trackCompoundCaption,
        CVxProjTimelineCompoundCaption* timelineCompoundCaption, bool toTimeline);
    bool switchStickerStyle(
        CVxProjTrackAnimatedSticker* trackSticker, CVxProjTimelineAnimatedSticker* timelineSticker, bool toTimeline);
    // The font files by family, which the main window gives.
    void setFontFiles(const QMap<QString, QString>& fontFiles);

    // Transfers that report to the bridge (CTNEngineManager_transfers.cpp) name the upload key and
    // the download task they start before they start, and connect their results to the slots
    // below; keys and ids are compared exactly.
    void setAwaitedUploadKey(const QString& key) { m_awaitedUploadKey = key; }
    void setAwaitedDownloadTaskId(const QString& taskId) { m_awaitedDownloadTaskId = taskId; }
    // -1 until a result came, then kUploadFinished once the awaited upload finished, or
    // kUploadEmpty after an empty result; the address is the object's host + "/" + its path.
    static constexpr int kUploadFinished = 1;
    static constexpr int kUploadEmpty = 2;
    int getUploadState() const { return m_uploadState; }
    const QString& getUploadedObjectAddress() const { return m_uploadedObjectAddress; }
    const QString& getUploadedProjectId() const { return m_uploadedProjectId; }
    // The last result of the awaited download.
    bool getDownloadResult() const { return m_downloadResult; }

signals:
    void signal_saveCurrentOperation();
    void signal_defaultRatioChanged(QString ratio);
    void signal_finishDownloadFile();
    void signal_grabbImageFinished();
    void signal_releadAssetFile(QString path);
    void signal_backgroundImagesDownloaded(bool success);

private slots:
    // The first entry of the awaited key sets the upload's results; an empty result sets the
    // state only, any other leaves everything.
    void receiveUploadResults(map_upload_task result);
    // The awaited task's result, then signal_finishDownloadFile; another task's is logged only.
    void receiveDowloadResults(QString taskId, bool result, QString errMsg);

private:
    // Only instance() makes one, so that the grab callback finds the bridge it belongs to.
    CTNEngineManager();

    void startSdk();
    void shutDownSdk();
    static constexpr std::int64_t kPreviewPixelLimit = 1280 * 720;
    static QSize previewVideoSize(const SVxVideoStreamInfo& stream);
    QSharedPointer<CTNTimeline> createOneClipPreview(QSharedPointer<CTNTimeline>& slot, const STNAssetItemInfo& item);
    // Removes the member's SDK timeline (when there is a context) and drops the wrapper.
    void releaseKeptTimeline(QSharedPointer<CTNTimeline>& member);
    // Starts the grab after the common preparation; false when the SDK refuses.
    bool startGrab(CTNTimeline* timeline, std::int64_t timestamp, std::int32_t proxyScaleNum,
        std::int32_t proxyScaleDen, std::int32_t flags, bool testMode);
    void saveTestGrab(const QImage& image) const;
    void continueBackgroundImages(int index);
    void onBackgroundImageDownloaded(const QString& taskId, bool success, const QString& message);
    void collectTransitionIds(
        const CTNTrack& track, const CVxProjTrack& sdkTrack, QSet<QString>& packageIds, bool tagDisplayNames) const;
    // False when the clip's background picture cannot be copied; its effects are then not walked.
    static bool collectClipPackages(CVxProjVideoClip& clip, QSet<QString>& packageIds, const QString& folder);
    // The four package ids a clip's property effect names.
    static void collectPropertyPackageIds(const CVxAppFxInstance& settings, QSet<QString>& packageIds);
    // The packages of a clip's effects, raw and packaged; an effect without a package has its
    // picture copied into the folder, noted by file name with its source path.
    static void collectClipEffectPackages(const CVxProjVideoClip& clip, const QString& folder,
        QSet<QString>& packageIds, QHash<QString, QString>& copiedImages);
    // The picture a built-in effect draws ("Water Ripple", "Noise"); empty for any other.
    static QString builtinEffectImage(const CVxProjAppFx& fx);
    // copyEffectImage's work on the SDK effect.
    static bool copyAppFxImage(const CVxProjAppFx* fx, const QString& folder, QString& sourcePath);
    CVxAssetPackageManager* packageManager() const;
    static bool isImageFile(const QString& path);
    void collectPublicClip(CVxProjVideoClip& clip, int trackIndex, const QString& ratioName,
        const QString& stagingFolder, QSet<QString>& ids, std::map<QString, STNFootageConvertTask>& table) const;
    // The template roads' shared steps: the footage cache refilled; the placeholder track put
    // under the content (null, after the error record, when the SDK refuses); the wrapper.
    bool prepareTemplateFootages(const QString& templateId, std::vector<CTNTemplateFootage*>& footages);
    static CVxRefPtr<CVxProjTimeline> placeholderTrackTimeline(
        const CVxRefPtr<CVxProjTimeline>& timeline, const QString& picture, std::int64_t trimOut);
    static QSharedPointer<CTNTimeline> wrapTemplateTimeline(
        const CVxRefPtr<CVxProjTimeline>& timeline, std::int32_t flags, bool forProject);
    bool linkTemplateItems(const QString& templateId, CTNTimeline& timeline);
    void nameProjectTimelineFxs(CTNTimeline& timeline) const;
    void dropEmptyTracks(CTNTimeline& timeline) const;
    void setPublicAddresses(CTNTimeline& timeline, const QHash<QString, QString>& addresses) const;
    // Nothing when a check fails.
    std::optional<QByteArray> snapshotDocument(
        const STNCopyData& record, CTNTrack* track, unsigned clipIndex, bool videoElement) const;

    QMap<QString, RatioTimelineData> m_ratioTimelineData;
    QMap<QString, STNMaterialUrlInfo> m_innerAssets;
    QMap<QString, QString> m_backgroundImages;
    QMap<QString, QString> m_backgroundImageUrls;
    QString m_backgroundBaseAddress;
    // The picture being fetched; -1 while none is.
    int m_backgroundDownloadIndex = -1;
    bool m_backgroundDownloadConnected = false;
    QList<STNCopyData> m_copyDataList;
    QMap<QString, QString> m_fontFiles;
    // The SDK's singleton, not owned; null when start-up failed.
    CVxStreamingContext* m_streamingContext = nullptr;
    bool m_faceModelLoaded = false;
    CVxRefPtr<CVxMediaFileConvertor> m_mediaFileConvertor;
    CVxRefPtr<CTNGrabImageFromTimeline> m_grabCallback;
    std::unique_ptr<CTNTemplatePackage> m_templatePackage;
    QSharedPointer<CTNTimeline> m_previewTimeline;
    QSharedPointer<CTNTimeline> m_mainTimeline;
    QSharedPointer<CTNTimeline> m_templateTimeline;
    QSharedPointer<CTNTimeline> m_templatePreviewTimeline;
    QSharedPointer<CTNTimeline> m_musicPreviewTimeline;
    QSharedPointer<CTNTimeline> m_cropTimeline;
    // Not owned: the music preview panel's window; reads as null once it is gone.
    QPointer<QWidget> m_musicPreviewLiveWindow;
    QString m_currentCloudProjectUuid;
    QHash<QString, QString> m_cloudProjectIds;
    RulerState m_rulerState;
    bool m_needsDefaultRulerZoom = true;
    int m_mediaType = 0;
    bool m_importType = true;
    QString m_defaultRatio;
    QString m_currentRatio;
    QString m_draftId;
    QString m_projectName;
    bool m_draftReadInPart = false;
    QList<STNFootageInfo> m_projectFootageInfos;
    QMap<QString, QString> m_fontPathMap;
    QString m_awaitedUploadKey;
    QString m_uploadedObjectAddress;
    QString m_uploadedProjectId;
    int m_uploadState = -1;
    QString m_awaitedDownloadTaskId;
    bool m_downloadResult = false;
    std::int64_t m_grabTimestamp = 0;
    QImage m_grabbedImage;
    bool m_grabTestMode = false;
};
