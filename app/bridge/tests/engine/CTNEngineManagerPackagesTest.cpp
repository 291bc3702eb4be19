// What a timeline takes out for a template export or a published draft: its packages, its loose
// pictures and the template tags of its objects.
#include "BridgeTesting.h"
#include "CTNClip.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CTNVideoClip.h"
#include "CTNVideoTrack.h"
#include "CVxProjClip.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "CVxProjTimelineFilter.h"
#include "ITNEffectWrappers.h"
#include "ITNFootageIdSource.h"
#include "ITNTimelineItems.h"
#include "TNAttachmentText.h"
#include "TestPackages.h"
#include "VxAssetPackageType.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Exercises the bridge's calls that prepare a timeline for export, on a timeline with one media
// clip to which each test adds effects, captions or packages. The results land in three places,
// and the tests look at all of them: the lists passed in, the attachments written to the
// timeline's own objects, and the files copied into the given folder. Footage ids come from the
// source that SetUp installs and TearDown removes. Whether a package's file is in the effect cache
// decides if a template export carries it, so the tests install packages in both ways.
const QString kCachedId = QStringLiteral("5D2C3D4E-1111-4F60-9BAC-000000000130");
const QString kUncachedId = QStringLiteral("5D2C3D4E-1111-4F60-9BAC-000000000131");

// Hands out ids per key as the editor does.
class CFootageIds : public ITNFootageIdSource {
public:
    QString newFootageId(const QString& key) override
    {
        // QMap starts an unseen key at 0 and the count goes up after use: one key gives footage0,
        // then footage1, while another key begins at footage0 again.
        return key.isEmpty() ? QString() : QStringLiteral("footage%1").arg(m_next[key]++);
    }

private:
    QMap<QString, int> m_next;
};

class CTNEngineManagerPackagesTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        // The source is a member of the fixture, so TearDown has to take the pointer out again
        // before the fixture is destroyed.
        installFootageIdSource(&ids);
        main = mainTimelineWithClip();
        ASSERT_TRUE(main);
        for (const char* name : { "ripple.png", "noise.png" }) {
            QImage picture(8, 8, QImage::Format_RGB32);
            picture.fill(Qt::green);
            ASSERT_TRUE(picture.save(media.filePath(QLatin1String(name))));
        }
    }
    void TearDown() override
    {
        installFootageIdSource(nullptr);
        bridge()->releaseMainTimeline();
        // The effect cache is not one of the fixture's temporary folders, which delete themselves;
        // left behind, a package cached here could be found by a later test.
        QDir(CTNSDKCommonInterface::getEffectCacheDir()).removeRecursively();
        BridgeTest::TearDown();
    }
    CTNTimelineFilter* addFx(const char* name, const char* adjust)
    {
        CTNTimelineFilter* fx = main->addBuiltinTimelineVideoFx(0, 1000000, QLatin1String(name));
        // EXPECT and not ASSERT, since a fatal assertion cannot stand in a function that returns a
        // value; the caller gets the null.
        EXPECT_NE(fx, nullptr);
        if (fx && *adjust)
            fx->setAttachment(QStringLiteral("Adjust"), QLatin1String(adjust));
        return fx;
    }
    static QString tagOf(CTNTimelineFilter* fx, const char* key) { return fx->getAttachment(QLatin1String(key)); }
    // A video track above whose clip carries a track object.
    CTNVideoClip* appendCarrier()
    {
        CTNVideoTrack* track = main->appendVideoTrack();
        auto* carrier = track ? qobject_cast<CTNVideoClip*>(track->appendClip(clipPath())) : nullptr;
        if (!carrier || !track->addCaption(QStringLiteral("On the track"), 0, 200000, false, QString()))
            return nullptr;
        // 0 is the kind of a plain media clip; another kind marks this one as the placeholder
        // under the track's caption.
        carrier->setClipType(4);
        return carrier;
    }
    // A video effect package installed as a downloaded project's inner asset (its file kept in the
    // effect cache) or only installed.
    void installVideoFx(const QString& id, bool cached)
    {
        // Named as the effect cache keeps the package's file.
        const QString written = writeMaterialPackage(downloads.path(), id, VxAssetTypeVideoFx, 3);
        // The 3 is the version given to the package above; the tests meet it again in the name of
        // the exported copy and in the described asset.
        const QString file = downloads.filePath(id + ".3.videofx");
        ASSERT_TRUE(QFile::rename(written, file));
        STNInnerAssetInfo asset;
        asset.uuid = id;
        asset.type = QStringLiteral("videofx");
        asset.strFilePath = file;
        // Both ways install the package and make it usable on the timeline, but only the first
        // keeps its file in the effect cache.
        if (cached)
            ASSERT_TRUE(bridge()->installAssetPackage(asset));
        else
            ASSERT_EQ(bridge()->installAsset(file, VxAssetTypeVideoFx), id);
    }

    // Declared before the timeline and so destroyed after it, as members go in reverse order.
    CFootageIds ids;
    QSharedPointer<CTNTimeline> main;
    QTemporaryDir media;
    QTemporaryDir downloads;
};

TEST_F(CTNEngineManagerPackagesTest, AdjustGroupsAreNumberedByTheirIdsAndBuiltinPicturesAreCollected)
{
    // The group number goes with the Adjust id, not with the order of adding: blur comes first but
    // has filter1 and ends in fxgroup_adjust1, while noise and ripple share filter0 and so one
    // group.
    CTNTimelineFilter* blur = addFx("Box Blur", "filter1");
    CTNTimelineFilter* noise = addFx("Noise", "filter0");
    CTNTimelineFilter* ripple = addFx("Water Ripple", "filter0");
    CTNTimelineFilter* plain = addFx("Noise", "");
    ASSERT_TRUE(blur && noise && ripple && plain);
    // The two effects hold their pictures under different parameter names, and the collection has
    // to look up both.
    noise->setStringVal("Tex File Path", media.filePath("noise.png"));
    ripple->setStringVal("Pattern Path", media.filePath("ripple.png"));

    // A compound caption's package, and with tagging its display name.
    ASSERT_TRUE(writeTestCompoundCaption(bridge()->installedPackagesFolder(VxAssetTypeCompoundCaption)));
    const STNTimelineItem title = timelineItems()->addCompoundCaption(*main, 0, 1000000, kTestCompoundCaptionId);
    ASSERT_NE(title.compoundCaption, nullptr);
    timelineItems()->setDisplayName(*title.compoundCaption, QStringLiteral("Title card"));
    const CVxRefPtr<CVxProjTimelineCompoundCaption> sdkTitle = timelineItems()->vxsCompoundCaption(*title.compoundCaption);

    // Both passes work on the same objects, so the untagged one runs first, before the other has
    // written display names to them.
    for (const bool tagging : { false, true }) {
        SCOPED_TRACE(tagging);
        // The old entry shows that the call empties the set before filling it. Builtin effects add
        // no id, which leaves only the compound caption's.
        QSet<QString> packageIds { QStringLiteral("stale") };
        QSet<QString> images;
        ASSERT_TRUE(bridge()->collectTimelinePackages(main.data(), packageIds, images, tagging));
        EXPECT_EQ(packageIds, QSet<QString> { kTestCompoundCaptionId });
        EXPECT_EQ(attachmentText(sdkTitle.get(), QStringLiteral("ZVTemplate-DisplayName")), tagging ? "Title card" : "");
        // The plain "Noise" names no picture.
        EXPECT_EQ(images, QSet<QString>({ media.filePath("noise.png"), media.filePath("ripple.png") }));
        // The groups are written with or without tagging; only the display names depend on it.
        EXPECT_EQ(tagOf(noise, "ZVTemplate-FxGroup"), "fxgroup_adjust0");
        EXPECT_EQ(tagOf(ripple, "ZVTemplate-FxGroup"), "fxgroup_adjust0");
        EXPECT_EQ(tagOf(blur, "ZVTemplate-FxGroup"), "fxgroup_adjust1");
        EXPECT_TRUE(tagOf(plain, "ZVTemplate-FxGroup").isEmpty());
        EXPECT_EQ(tagOf(blur, "ZVTemplate-DisplayName"), tagging ? "Adjust" : "");
    }
    QSet<QString> packageIds;
    QSet<QString> images;
    EXPECT_FALSE(bridge()->collectTimelinePackages(nullptr, packageIds, images, true));
}

TEST_F(CTNEngineManagerPackagesTest, ClipsUnderTrackObjectsBecomeFixedFootageWithIdsOfTheRatio)
{
    QTemporaryDir inner;
    CTNVideoClip* first = appendCarrier();
    CTNVideoClip* second = appendCarrier();
    ASSERT_TRUE(first && second);
    QSet<QString> packageIds;
    ASSERT_TRUE(bridge()->processTrackPackages(main.data(), packageIds, "16v9", inner.path()));
    const auto tagsOf = [](CTNClip* clip) {
        // Read from the SDK clip in the order of the keys below, so at(0) is the reverse flag and
        // at(3) the replace id.
        const CVxProjClip* sdkClip = clip->getVxsProjClip();
        QStringList tags;
        for (const char* key : { "ZVTemplate-FootageNeedReverse", "ZVTemplate-FootageCanReplace",
                 "ZVTemplate-FootageId", "ZVTemplate-ReplaceId", "ZVTemplate-FootageName" })
            tags << attachmentText(sdkClip, QLatin1String(key));
        return tags;
    };
    const QString name = QFileInfo(clipPath()).fileName();
    // The footage id is the replace id with "[effect]" in front. Both carriers draw on the count
    // of "16v9", so the second one gets footage1.
    EXPECT_EQ(tagsOf(first), QStringList({ "false", "false", "[effect]footage0", "footage0", name }));
    EXPECT_EQ(tagsOf(second), QStringList({ "false", "false", "[effect]footage1", "footage1", name }));
    EXPECT_TRUE(tagsOf(main->getVideoTrackByIndex(1)->getClipByIndex(0)).at(0).isEmpty());
    EXPECT_TRUE(QFile::exists(inner.filePath("default_transparent.png")));

    // Another ratio starts again; without a key or a folder nothing is done.
    ASSERT_TRUE(bridge()->processTrackPackages(main.data(), packageIds, "9v16", inner.path()));
    // A count shared between the ratios would have gone on to footage2 here.
    EXPECT_EQ(tagsOf(first).at(3), "footage0");
    EXPECT_FALSE(bridge()->processTrackPackages(main.data(), packageIds, QString(), inner.path()));
    EXPECT_FALSE(bridge()->processTrackPackages(main.data(), packageIds, "16v9", QString()));
}

TEST_F(CTNEngineManagerPackagesTest, ATemplateExportCopiesPicturesAndTheCachedPackageFiles)
{
    installVideoFx(kCachedId, true);
    installVideoFx(kUncachedId, false);
    CTNTimelineFilter* cached = main->addPackagedTimelineVideoFx(0, 1000000, kCachedId);
    // Installed and in use like the other, yet absent from both lists below, since its file is not
    // in the effect cache.
    CTNTimelineFilter* uncached = main->addPackagedTimelineVideoFx(0, 1000000, kUncachedId);
    CTNTimelineFilter* ripple = addFx("Water Ripple", "");
    ASSERT_TRUE(cached && uncached && ripple);
    cached->setDisplayName(QStringLiteral("Glow"));
    ripple->setStringVal("Pattern Path", media.filePath("ripple.png"));
    // Not a picture: named by the effect, but not carried.
    QFile text(media.filePath("notes.txt"));
    // Opened and closed only to create the file: the path exists, so it is left out for not being
    // a picture and not for being missing.
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.close();
    addFx("Noise", "")->setStringVal("Tex File Path", text.fileName());
    // Nor is a clip background that is no picture file.
    auto* clip = qobject_cast<CTNVideoClip*>(main->getVideoTrackByIndex(1)->getClipByIndex(0));
    ASSERT_NE(clip, nullptr);
    effectWrappers()->propertyFx(*clip, false)->setStringVal("Background Image", text.fileName());

    QTemporaryDir inner;
    // An older file waits under the very name the export writes. QFile::copy does not overwrite,
    // so the old file has to be removed for the new content to arrive.
    const QString stale = inner.filePath("videofx/" + kCachedId + ".3.videofx");
    ASSERT_TRUE(QDir().mkpath(inner.filePath("videofx")));
    QFile old(stale);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    QStringList paths { QStringLiteral("x") };
    QStringList packageIds { QStringLiteral("x") };
    ASSERT_TRUE(bridge()->processTimelineAllPackages(main.data(), "16v9", inner.path(), paths, packageIds));
    EXPECT_EQ(packageIds, QStringList { kCachedId });
    // This is the path the bridge gives for the installed package, not that of the copy made in
    // the export folder.
    EXPECT_EQ(paths, QStringList { bridge()->getAssetPackagePath(kCachedId, VxAssetTypeVideoFx) });
    QFile copied(stale);
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_NE(copied.readAll(), QByteArray("old"));
    EXPECT_TRUE(QFile::exists(inner.filePath("ripple.png")));
    EXPECT_FALSE(QFile::exists(inner.filePath("notes.txt")));
    // Only files directly in the folder are listed, so the videofx folder with the package does
    // not count.
    EXPECT_EQ(QDir(inner.path()).entryList(QDir::Files), QStringList { "ripple.png" });
    EXPECT_TRUE(log.contains("processTimelineAllPackages::package["));
    EXPECT_EQ(cached->getAttachment(QStringLiteral("ZVTemplate-DisplayName")), "Glow");

    // The lists still hold the results of the call above; a refused call empties them too, so old
    // results cannot pass for new ones.
    EXPECT_FALSE(bridge()->processTimelineAllPackages(main.data(), QString(), inner.path(), paths, packageIds));
    EXPECT_TRUE(paths.isEmpty());
    EXPECT_TRUE(packageIds.isEmpty());
}

TEST_F(CTNEngineManagerPackagesTest, APublishedDraftDescribesItsPackagesAndCopiesOnlyPictures)
{
    installVideoFx(kCachedId, true);
    ASSERT_TRUE(main->addPackagedTimelineVideoFx(0, 1000000, kCachedId));
    CTNTimelineFilter* ripple = addFx("Water Ripple", "");
    ripple->setStringVal("Pattern Path", media.filePath("ripple.png"));
    // One background picture on two clips whose property effects were made: one task, the later
    // clip's.
    CTNTrack* track = main->getVideoTrackByIndex(1);
    ASSERT_NE(track->appendClip(clipPath()), nullptr);
    for (int index : { 0, 1 }) {
        auto* clip = qobject_cast<CTNVideoClip*>(track->getClipByIndex(index));
        ASSERT_NE(clip, nullptr);
        CTNVideoClipFilter* property = effectWrappers()->propertyFx(*clip, false);
        ASSERT_NE(property, nullptr);
        property->setStringVal("Background Image", media.filePath("noise.png"));
    }

    QTemporaryDir staging;
    QList<STNInnerAssetInfo> assets;
    std::vector<STNFootageConvertTask> tasks;
    ASSERT_TRUE(bridge()->processTimelinePackagesForPublic(main.data(), "16v9", assets, tasks, staging.path()));
    ASSERT_EQ(assets.size(), 1);
    EXPECT_EQ(assets[0].uuid, kCachedId);
    EXPECT_EQ(assets[0].version, 3);
    EXPECT_EQ(assets[0].type, "videofx");
    // What the cloud's description reads for each package: its oldest SDK, found by the type name.
    EXPECT_FALSE(bridge()->getAssetPackageMinSdkVersion(assets[0].uuid, assets[0].type).isEmpty());
    // Id and type have to fit together: the right id under another type gives nothing.
    EXPECT_TRUE(bridge()->getAssetPackageMinSdkVersion(assets[0].uuid, "captionstyle").isEmpty());
    EXPECT_TRUE(bridge()->getAssetPackageMinSdkVersion(QString(), assets[0].type).isEmpty());
    EXPECT_TRUE(QFile::exists(staging.filePath("ripple.png")));
    // The package is described in assets only; this folder, which a template export fills, would
    // mean that its file was copied as well.
    EXPECT_FALSE(QDir(staging.filePath("videofx")).exists());
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].sourcePath.toQString(), media.filePath("noise.png"));
    EXPECT_EQ(tasks[0].trackIndex, 1);
    EXPECT_EQ(tasks[0].inPoint, track->getClipByIndex(1)->getInPoint());
    // Rules out a clip that starts at 0, so the match above cannot come from the first clip's
    // place.
    EXPECT_GT(tasks[0].inPoint, 0);
    EXPECT_EQ(tasks[0].resourceType, "internal");
    EXPECT_EQ(tasks[0].trimOut, 4000000);

    // Each list holds one entry from the call above, so finding them empty shows that the refused
    // call cleared them.
    EXPECT_FALSE(bridge()->processTimelinePackagesForPublic(main.data(), "16v9", assets, tasks, QString()));
    EXPECT_TRUE(assets.isEmpty());
    EXPECT_TRUE(tasks.empty());
}

} // namespace
