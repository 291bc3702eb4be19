#pragma once

#include "CVxAspectRatioFileTable.h"
#include "CVxAssetPackage.h"
#include "CVxPlatformEventHandler.h"
#include "CVxString.h"
#include "CVxUuid.h"
#include "IVxPackageFileLookup.h"
#include "SVxAssetPackageManagerCallback.h"
#include "SVxTemplatePackageCallback.h"
#include "VxUuidHash.h"

#include <array>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CVxARSceneAssetPackage;
class CVxAnimatedStickerAnimationAssetPackage;
class CVxAnimatedStickerAssetPackage;
class CVxAnimatedStickerInOutAnimationAssetPackage;
class CVxAssetPackageManagerWorker;
class CVxProjTimeline;
class IVxTemplateXmlGenerator;
class CVxAvatarModelAssetPackage;
class CVxCaptionAnimationAssetPackage;
class CVxCaptionContextAssetPackage;
class CVxCaptionInOutAnimationAssetPackage;
class CVxCaptionRendererAssetPackage;
class CVxCaptionStyleAssetPackage;
class CVxCaptureSceneAssetPackage;
class CVxCompoundCaptionAssetPackage;
class CVxFaceMeshAssetPackage;
class CVxMakeupAssetPackage;
class CVxExtractAssetPackageCompletionEvent;
class CVxGenerateTemplatePackageCompletionEvent;
class CVxTemplateAssetPackage;
class CVxThemeAssetPackage;
struct SVxTemplateCaptionDesc;
struct SVxTemplateCompoundCaptionDesc;
struct SVxTemplateFootageDesc;
class CVxThread;
class CVxVideoFxAssetPackage;
class CVxVideoTransitionAssetPackage;
class CVxWarpAssetPackage;

// Installs downloaded asset packages, keeps the installed ones in memory, finds them by id and type
// and removes them. Installed packages live in <application data>/.zelvansdk/assetpackage/<type
// folder>/<id>; a type's folder is read on the first lookup of that type. Containers are read and
// unpacked on the worker thread "Asset Package Worker" below <temporary folder>/.zelvansdk-<user
// number>/tmpassetpackage, a folder of the user's own; the result comes back as an event, and the
// package is then loaded and moved into its install folder. Results are the codes of
// EVxAssetPackageResult. The manager owns every package it holds; a package pointer it hands out
// stays valid until that package is uninstalled or replaced, or the manager goes.
//
// Templates and projects (types 13, 22) install as template packages in the template folder, after
// the inner asset packages they carry. Timelines are written back as template documents into a
// template work folder of their own, <application data>/.zelvansdk/templatework/<id>/<id>, which the
// worker packs into a ".template" or ".project" container and then removes.
//
// Threads: made, used and destroyed on the GUI thread; every member but the aspect-ratio file
// lookups belongs to it. The file lookups may be called from any thread while the manager lives.
// The worker thread is started by the first installation and ended by the destructor.
//
// Effects reach the aspect-ratio file lookups as the instances' IVxPackageFileLookup: the streaming
// context hands its manager to each effect instance it makes.
class CVxAssetPackageManager : public CVxPlatformEventHandler, public IVxPackageFileLookup {
public:
    // Fixes both roots from the standard locations; starts no thread and reads no folder.
    CVxAssetPackageManager();
    ~CVxAssetPackageManager() override;

    // Not owned; null stops the calls.
    void setCallback(SVxAssetPackageManagerCallback* callback) { m_callback = callback; }
    void setTemplatePackageCallback(SVxTemplatePackageCallback* callback) { m_templatePackageCallback = callback; }
    SVxAssetPackageManagerCallback* callback() const { return m_callback; }
    SVxTemplatePackageCallback* templatePackageCallback() const { return m_templatePackageCallback; }

    // Installs the container at packageFilePath, named by the package id, as a package of
    // assetType. outPackageId (may be null) receives the id. 1 when the name gives no id; 2 when
    // installed already; 5 while it is being installed; 8 for a type without a package class or an
    // id installed under another type; 14 without a worker. Asynchronous: 3, and the callback
    // follows with the result. Synchronous: blocks until the worker has unpacked the package and
    // answers the result itself, without a callback.
    int installAssetPackage(
        const CVxString& packageFilePath, int assetType, bool synchronous, CVxString* outPackageId = nullptr);
    // Deletes an installed package and its folder: 0; 4 when there is none with that id; 8 when it
    // is of another type; 5 while it is being installed.
    int uninstallAssetPackage(const CVxString& packageId, int assetType);

    // The package of that UUID and type, reading the type's folder first; error (may be null) gets
    // 0, 4 when there is none, or 8 for a type out of range or a package of another type.
    CVxAssetPackage* GetAssetPackageByUuid(const CVxUuid& uuid, int assetType, int* error = nullptr);
    // The package of that id among those in memory, of any type; reads no folder.
    CVxAssetPackage* getAssetPackageById(const CVxString& packageId) const;
    CVxAssetPackage* findAssetPackage(const CVxUuid& uuid) const;
    // The package's status (CVxAssetPackage::EStatus), 0 when there is none.
    int getAssetPackageStatus(const CVxString& packageId, int assetType);
    // outText gets the package's minimal SDK version text; 0, or the lookup's 4 or 8.
    int getAssetPackageMinSdkVersion(const CVxString& packageId, int assetType, CVxString& outText);

    // The folder that holds every type's folder of installed packages.
    const CVxString& rootFolder() const { return m_installRoot; }
    // The folder of a type's installed packages and of its work files.
    CVxString assetPackageDir(int assetType) const;
    CVxString tempAssetPackageDir(int assetType) const;

    // Typed lookups (CVxAssetPackageManager_typed.cpp): GetAssetPackageByUuid for the id's UUID
    // and the type of the class.
    CVxVideoFxAssetPackage* getVideoFxPackage(const CVxString& packageId);
    CVxThemeAssetPackage* getThemePackage(const CVxString& packageId);
    CVxVideoTransitionAssetPackage* getVideoTransitionPackage(const CVxString& packageId);
    CVxCaptionStyleAssetPackage* getCaptionStylePackage(const CVxString& packageId);
    CVxAnimatedStickerAssetPackage* getAnimatedStickerPackage(const CVxString& packageId);
    CVxCaptureSceneAssetPackage* getCaptureScenePackage(const CVxString& packageId);
    CVxARSceneAssetPackage* getARScenePackage(const CVxString& packageId);
    CVxCompoundCaptionAssetPackage* getCompoundCaptionPackage(const CVxString& packageId);
    CVxCaptionContextAssetPackage* getCaptionContextPackage(const CVxString& packageId);
    CVxCaptionRendererAssetPackage* getCaptionRendererPackage(const CVxString& packageId);
    CVxCaptionAnimationAssetPackage* getCaptionAnimationPackage(const CVxString& packageId);
    CVxCaptionInOutAnimationAssetPackage* getCaptionInAnimationPackage(const CVxString& packageId);
    CVxCaptionInOutAnimationAssetPackage* getCaptionOutAnimationPackage(const CVxString& packageId);
    CVxAvatarModelAssetPackage* getAvatarModelPackage(const CVxString& packageId);
    CVxAnimatedStickerAnimationAssetPackage* getAnimatedStickerAnimationPackage(const CVxString& packageId);
    CVxAnimatedStickerInOutAnimationAssetPackage* getAnimatedStickerInAnimationPackage(const CVxString& packageId);
    CVxAnimatedStickerInOutAnimationAssetPackage* getAnimatedStickerOutAnimationPackage(const CVxString& packageId);
    CVxMakeupAssetPackage* getMakeupPackage(const CVxString& packageId);
    CVxFaceMeshAssetPackage* getFaceMeshPackage(const CVxString& packageId);
    CVxWarpAssetPackage* getWarpPackage(const CVxString& packageId);
    // Templates and projects alike.
    CVxTemplateAssetPackage* getTemplatePackage(const CVxString& packageId);

    // Template queries (CVxAssetPackageManager_template.cpp), answered from the description of the
    // package's current ratio: false when there is no such template (logged) or its description
    // cannot be read. A ratio change is refused (logged) for a ratio the package does not support.
    bool changeTemplateAspectRatio(const CVxString& templateId, int aspectRatio);
    bool getTemplateFootages(const CVxString& templateId, std::vector<SVxTemplateFootageDesc>& outFootages);
    // Appends to the list.
    bool getTemplateCaptions(const CVxString& templateId, std::vector<SVxTemplateCaptionDesc>& outCaptions);
    bool getTemplateCompoundCaptions(
        const CVxString& templateId, std::vector<SVxTemplateCompoundCaptionDesc>& outCaptions);

    // Timelines written as templates (CVxAssetPackageManager_template.cpp) through the generator
    // the streaming context installs (not owned; null stops the writing, logged).
    void setTemplateXmlGenerator(IVxTemplateXmlGenerator* generator) { m_templateXmlGenerator = generator; }
    // Saves the timeline's template document at filePath, atomically, its folder made; false
    // (logged) for a null timeline, an empty path or a file that cannot be saved.
    bool writeTemplateDescription(CVxProjTimeline* timeline, const CVxString& filePath, bool isProject);
    // The document of the ratio flag, under the file name the template reader opens for it, in the
    // work folder of that id (a template or project that a generation then packs), or in the folder
    // given when it is no id. Refused (logged) for an id being packed.
    bool exportTemplateInfo(CVxProjTimeline* timeline, int aspectRatio, const CVxString& templateIdOrFolder);
    bool exportProjectInfo(CVxProjTimeline* timeline, int aspectRatio, const CVxString& projectIdOrFolder);

    // Packing (CVxAssetPackageManager_packing.cpp): the id's work folder, with the files of
    // innerAssetFolder (may be empty) moved in, becomes outputFolder/<id>.template or, when not
    // nameById, outputFolder/<local time as yyyyMMddhhmmss>.template, "_1" and so on added to a
    // name taken; a project is always named by its id, <id>.project. Whether the request was posted:
    // false (logged) for an empty output folder, an id that is no UUID or is being packed, an
    // inner-asset folder that is not one, or a work folder that cannot be made. The result follows
    // through the template package callback; a failed packing leaves the inner assets where they
    // were and no container.
    bool generateTemplatePackage(const CVxString& innerAssetFolder, const CVxString& templateId,
        const CVxString& outputFolder, bool nameById);
    bool generateProjectPackage(
        const CVxString& innerAssetFolder, const CVxString& projectId, const CVxString& outputFolder);
    // The work folder of a template or project id; empty for text that is no UUID.
    CVxString templateWorkFolder(const CVxString& packageId) const;

    // Aspect-ratio file lookups of ready packages, any thread: the file of one class bit, empty
    // when the package or the class is unknown. The video effect's form writes the effect name once
    // the package is known, and the file when the class is one too; false with nothing written for
    // an unknown package.
    bool getVideoFxFileForAspectRatio(
        const CVxString& packageId, int aspectRatio, CVxString& outFile, CVxString& outEffectName) const;
    CVxString getARSceneFileForAspectRatio(const CVxString& packageId, int aspectRatio) const;
    CVxString getAvatarModelFileForAspectRatio(const CVxString& packageId, int aspectRatio) const;
    CVxString getAvatarMaterialFileForAspectRatio(const CVxString& packageId, int aspectRatio) const;
    CVxString getMakeupFileForAspectRatio(const CVxString& packageId, int aspectRatio) const;
    CVxString getFaceMeshFileForAspectRatio(const CVxString& packageId, int aspectRatio) const;
    CVxString getWarpFileForAspectRatio(const CVxString& packageId, int aspectRatio) const;

    // The same lookups for effects, any thread.
    CVxString getARSceneFile(const CVxString& packageId, int aspectRatioCode) const override;
    CVxString getAvatarModelFile(const CVxString& packageId, int aspectRatioCode) const override;
    CVxString getAvatarMaterialFile(const CVxString& packageId, int aspectRatioCode) const override;
    CVxString getMakeupFile(const CVxString& packageId, int aspectRatioCode) const override;
    CVxString getFaceMeshFile(const CVxString& packageId, int aspectRatioCode) const override;
    CVxString getWarpFile(const CVxString& packageId, int aspectRatioCode) const override;
    bool getVideoFxPackageFile(
        const CVxString& packageId, int aspectRatioCode, CVxString& outPath, CVxString& outEffectName) const override;

    // Starts the worker thread when there is none; whether the worker exists afterwards.
    bool ensureWorker();

protected:
    // The worker's completions, on the GUI thread.
    void handleEvent(CVxEvent* event) override;

private:
    static constexpr int kTypeCount = 23;
    using PackageTable = std::unordered_map<CVxUuid, std::unique_ptr<CVxAssetPackage>, SVxUuidHash>;
    using TypeTable = std::unordered_map<CVxUuid, CVxAssetPackage*, SVxUuidHash>;

    // What an installation waits to report: its container, the type asked for and the unpacked
    // folder. A template also waits for its inner assets: it fails when one of them failed.
    struct SVxPendingInstallation {
        CVxString packageFilePath;
        int assetType = 0;
        CVxString folder;
        int remainingInnerAssets = 0;
        int failedInnerAssets = 0;
    };

    // ownerTemplate is null for a package of its own; an inner asset of a template reports to the
    // template (onInnerAssetExtracted), never to the callback.
    int requestInstallation(const CVxString& packageFilePath, int assetType, bool synchronous,
        CVxString* outPackageId, const CVxUuid& ownerTemplate);
    // assetType is the one asked for, which the container's header names: a project's package
    // object carries the template type.
    int installSynchronously(CVxAssetPackage* package, const CVxString& packageFilePath, int assetType);
    // Finishes (code 0) or drops the package, then tells the callback.
    void completeInstallation(CVxAssetPackage* package, const SVxPendingInstallation& installation, int code);
    void dropExtraction(CVxAssetPackage* package, const CVxString& folder);

    bool exportDescription(
        CVxProjTimeline* timeline, int aspectRatio, const CVxString& idOrFolder, bool isProject);
    bool requestPackageGeneration(const CVxString& innerAssetFolder, const CVxString& packageId,
        const CVxString& outputFolder, bool isProject, bool nameById);
    void onPackageGenerated(const CVxGenerateTemplatePackageCompletionEvent& completion);

    // A template's inner assets (CVxAssetPackageManager_inner.cpp), from its unpacked folder.
    // 0, or 7 when the count is wrong or one of them failed (logged).
    int installInnerAssetsSynchronously(const CVxString& templateFolder);
    void installInnerAssetsAsynchronously(CVxAssetPackage* package, const SVxPendingInstallation& installation);
    void onInnerAssetExtracted(const CVxExtractAssetPackageCompletionEvent& completion);
    // Counts one inner asset of the template as done; the last one completes the template.
    void innerAssetDone(const CVxUuid& ownerTemplate, const CVxString& packageFilePath, int code);
    // Removes the inner assets of a template that no other installed template carries.
    void uninstallTemplateInnerAssets(const CVxAssetPackage& package);
    bool isCarriedByAnotherTemplate(const CVxAssetPackage& package, const CVxString& packageId, int assetType);
    // Loads an unpacked package, moves it into place and files its aspect-ratio files; the
    // unpacked folder is gone afterwards. A failure drops the package.
    int finishExtraction(CVxAssetPackage* package, const CVxString& folder);
    int installExtractedPackage(CVxAssetPackage* package, const CVxString& folder);

    // Files a package; null, with the package dropped, when its UUID is taken.
    CVxAssetPackage* addAssetPackage(std::unique_ptr<CVxAssetPackage> package);
    // Takes a filed package out of every table and hands it back; null for one that is not filed.
    std::unique_ptr<CVxAssetPackage> removeAssetPackage(CVxAssetPackage* package);
    void registerAspectRatioFiles(const CVxAssetPackage& package);
    const CVxAspectRatioFileTable* aspectRatioTable(int assetType) const;
    CVxString aspectRatioFile(int assetType, const CVxString& packageId, int aspectRatio) const;
    template <typename Package> Package* typedPackage(const CVxString& packageId, int assetType);

    // The installed scan (CVxAssetPackageManager_scan.cpp).
    void ensureInstalledPackagesLoaded(int assetType);
    void loadInstalledPackage(const CVxString& folder, int assetType);

    const CVxString m_installRoot;
    // The user's own folder in the temporary folder, and the work root inside it.
    const CVxString m_privateTemporaryFolder;
    const CVxString m_temporaryRoot;
    const CVxString m_templateWorkRoot;
    SVxAssetPackageManagerCallback* m_callback = nullptr;
    SVxTemplatePackageCallback* m_templatePackageCallback = nullptr;
    IVxTemplateXmlGenerator* m_templateXmlGenerator = nullptr;
    // Deleted on its own thread through deleteLater; null until the first installation.
    CVxAssetPackageManagerWorker* m_worker = nullptr;
    std::unique_ptr<CVxThread> m_workerThread;
    PackageTable m_packages;
    // By the packages' own type field.
    std::array<TypeTable, kTypeCount> m_typeTables;
    std::array<bool, kTypeCount> m_loaded = {};
    // Types 0, 6, 14, 15, 19, 20 and 21, in that order (aspectRatioTableSlot).
    std::array<CVxAspectRatioFileTable, 7> m_aspectRatioTables;
    // The ids whose work folder the worker is packing, which nothing else may write meanwhile.
    std::unordered_set<CVxUuid, SVxUuidHash> m_packingIds;
    // Templates waiting for their inner assets, by the template's UUID.
    std::unordered_map<CVxUuid, SVxPendingInstallation, SVxUuidHash> m_pendingTemplates;
};
