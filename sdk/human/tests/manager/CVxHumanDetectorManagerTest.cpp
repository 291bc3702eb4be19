/*
 * Drives the detector manager from registering model files to handing out detectors, with a
 * scripted core in place of real detection. Registration creates the instance and its shared entry
 * 0; effects then reserve entries, ask for detectors by mode and release them, while a loader
 * thread does the loading. The instance outlives a single call, so the fixture closes it after
 * each test. The tests also cover failed loads, two threads working at once and the scenes
 * imported for fake faces.
 */
#include "CVxHumanDetectorManager.h"
#include "CTemporaryFolder.h"
#include "IVxFakeFaceSceneImporter.h"
#include "LoggerTest.h"
#include "VxFakeFaceModels.h"
#include "VxHumanDetectionRegistration.h"
#include "VxScriptedDetectionCore.h"

#include <gmock/gmock.h>

#include <pthread.h>
#include <thread>

using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

// The value is 0x2B, or 0x1 | 0x2 | 0x8 | 0x20, the same bits the detector is expected to report
// as enabled.
constexpr std::uint64_t kFaceFlags = 43; // face landmarks with the mesh, mode 0, variant 0x20
constexpr std::uint64_t kSegmentationFlags = 256;

// Imports every path as a scene of its own and counts what it was asked.
class CCountingImporter : public IVxFakeFaceSceneImporter {
public:
    CVx3DModelScene* importScene(const CVxString& path, int flags) override
    {
        // Counted before the path is looked at, so a request with an empty path counts too.
        ++imports;
        lastFlags = flags;
        return path.isEmpty() ? nullptr : reinterpret_cast<CVx3DModelScene*>(new int(imports));
    }
    void destroyScene(CVx3DModelScene* scene) override
    {
        ++destroyed;
        // The pointer has to be cast back to the type it was allocated as before it is deleted.
        delete reinterpret_cast<int*>(scene);
    }
    int imports = 0;
    int destroyed = 0;
    int lastFlags = 0;
};

} // namespace

class CVxHumanDetectorManagerTest : public LoggerTest {
protected:
    void TearDown() override
    {
        // Closing comes first, while the scripted core and the model files still exist; the
        // members are destroyed after TearDown. It also lets the next test start again at entry 0.
        closeHumanDetection(true);
        LoggerTest::TearDown();
    }
    CVxString faceModel() { return m_folder.makeFile("face.model", "face"); }
    CVxString segmentationModel() { return m_folder.makeFile("seg.model", "segmentation"); }

    SVxScriptedCoreScope m_scope;
    // Refers into m_scope and therefore has to be declared after it.
    SVxScriptedCore& m_core = m_scope.core;
    CTemporaryFolder m_folder;
};

TEST_F(CVxHumanDetectorManagerTest, StartUpRegistrationLeavesEntryZeroLoaded)
{
    EXPECT_FALSE(addHumanDetectionModel(true, segmentationModel(), "", kSegmentationFlags, nullptr))
        << "no registration yet";
    EXPECT_FALSE(CVxHumanDetectorManager::instance(true));

    // The core records the thread it is called on.
    static std::string loaderName;
    SVxDetectionCore table = scriptedDetectionCore();
    table.faceCreate = [](CVxFaceContextImpl** slot, const char*, const SVxcFaceConfig*) {
        // Linux limits a thread name to 15 characters and a terminating zero, so the buffer has
        // room to spare.
        char name[32] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        loaderName = name;
        *slot = scriptedContext<CVxFaceContextImpl>(1);
        return 0;
    };
    VxSetDetectionCore(&table);
    ASSERT_TRUE(registerHumanDetectionModel(true, faceModel(), "", kFaceFlags, nullptr));
    EXPECT_EQ(loaderName, "Human Detector ") << "the loader's name, cut to 15 characters";
    // The arguments are the entry, the mode, the instance selector and whether to answer without
    // waiting. Registration returned after mode 0 was loaded, so no wait is needed here.
    IVxHumanDetector* detector = CVxHumanDetectorManager::detectorFor(0, 0, true, true);
    ASSERT_TRUE(detector);
    EXPECT_EQ(detector->enabledFeatures(), 0x2Bu);
    // Without waiting, mode 1 comes back only if its load on the loader thread has already ended.
    IVxHumanDetector* unwaited = CVxHumanDetectorManager::detectorFor(0, 1, true, true);
    IVxHumanDetector* waited = CVxHumanDetectorManager::detectorFor(0, 1, true, false);
    ASSERT_TRUE(waited);
    if (unwaited)
        EXPECT_EQ(unwaited, waited);
    EXPECT_FALSE(CVxHumanDetectorManager::isDetectorReady(true, 0)) << "entry 0 is shared, not reserved";

    ASSERT_TRUE(addHumanDetectionModel(true, segmentationModel(), "", kSegmentationFlags, nullptr));
    // The pointer fetched before the model was added is used again: the existing detector is
    // extended and not replaced.
    EXPECT_EQ(detector->enabledFeatures(), 0x2Bu | 0x100) << "the added model reaches entry 0's detector";
    EXPECT_THAT(m_core.callsSoFar(), Contains("segmentCreate 12"));
}

TEST_F(CVxHumanDetectorManagerTest, EffectsReserveEntriesWhoseIdsAreNeverReused)
{
    ASSERT_TRUE(registerHumanDetectionModel(true, faceModel(), "", kFaceFlags, nullptr));
    int first = -1;
    ASSERT_TRUE(CVxHumanDetectorManager::requestDetector(true, first, 0));
    EXPECT_EQ(first, 0) << "the free shared entry";
    EXPECT_TRUE(CVxHumanDetectorManager::isDetectorReady(true, 0));
    // The id is both input and output. With -1 and no free entry left, a new entry is made and its
    // id written back.
    int second = -1;
    ASSERT_TRUE(CVxHumanDetectorManager::requestDetector(true, second, 0));
    EXPECT_EQ(second, 1);
    // Entry 1's detector is built from the recorded models on its first load.
    IVxHumanDetector* own = CVxHumanDetectorManager::detectorFor(1, 0, true, false);
    ASSERT_TRUE(own);
    EXPECT_NE(own, CVxHumanDetectorManager::detectorFor(0, 0, true, false));

    // With true as the last argument the entry is kept, now free, along with its detector. With
    // false it may be destroyed, as the next releases show.
    EXPECT_TRUE(CVxHumanDetectorManager::releaseDetector(true, 1, true));
    EXPECT_FALSE(CVxHumanDetectorManager::isDetectorReady(true, 1)) << "released, though it still exists";
    EXPECT_EQ(CVxHumanDetectorManager::detectorFor(1, 0, true, true), own);
    // Entry 1 was freed above, so entry 0 can go.
    EXPECT_TRUE(CVxHumanDetectorManager::releaseDetector(true, 0, false)) << "another free entry exists";
    EXPECT_FALSE(CVxHumanDetectorManager::detectorFor(0, 0, true, true));
    EXPECT_TRUE(CVxHumanDetectorManager::releaseDetector(true, 1, false))
        << "the only entry, already free: destroyed as the first free entry";
    int third = -1;
    ASSERT_TRUE(CVxHumanDetectorManager::requestDetector(true, third, 0));
    // Ids 0 and 1 are both gone, yet counting goes on, so an old id cannot come to mean a new
    // entry.
    EXPECT_EQ(third, 2);
    EXPECT_TRUE(CVxHumanDetectorManager::releaseDetector(true, 2, false));
    EXPECT_FALSE(CVxHumanDetectorManager::isDetectorReady(true, 2));
    // A destroyed entry would answer null; asking without waiting would race the loader.
    EXPECT_NE(CVxHumanDetectorManager::detectorFor(2, 0, true, false), nullptr) << "reserved and alone: kept free";
    int fourth = -1;
    ASSERT_TRUE(CVxHumanDetectorManager::requestDetector(true, fourth, 0));
    // The entry left free is handed out again under its own id, with no new one made.
    EXPECT_EQ(fourth, 2);
    EXPECT_FALSE(CVxHumanDetectorManager::releaseDetector(true, 9, false));
    EXPECT_FALSE(CVxHumanDetectorManager::releaseDetector(false, 2, false)) << "no instance of that selector";
}

TEST_F(CVxHumanDetectorManagerTest, NoWaitAsksAgainUntilTheLoaderIsDone)
{
    ASSERT_TRUE(registerHumanDetectionModel(true, faceModel(), "", 0x1 | 0x10, nullptr));
    EXPECT_TRUE(CVxHumanDetectorManager::detectorFor(0, 1, true, true)) << "mode 1 loads detector 1";
    EXPECT_EQ(m_core.faceConfigs.size(), 1u);
    int id = -1;
    // This request takes the shared entry, which is already loaded, so that the next one gets a
    // new entry that still has to load.
    ASSERT_TRUE(CVxHumanDetectorManager::requestDetector(true, id, 0));
    int other = -1;
    ASSERT_TRUE(CVxHumanDetectorManager::requestDetector(true, other, 0));
    IVxHumanDetector* detector = CVxHumanDetectorManager::detectorFor(other, 1, true, true);
    // An answer without waiting may be null while the load runs. The loop allows at least a
    // second, 500 tries of 2 ms, before the test fails.
    for (int tries = 0; !detector && tries < 500; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        detector = CVxHumanDetectorManager::detectorFor(other, 1, true, true);
    }
    ASSERT_TRUE(detector);
    // 0x31 is the registered 0x1 | 0x10 with 0x20 added.
    EXPECT_EQ(detector->enabledFeatures(), 0x31u) << "normalised: variant 0x20 added";
}

TEST_F(CVxHumanDetectorManagerTest, AFailedLoadIsTriedAgainOnlyWhenAModelIsRegistered)
{
    m_core.faceCreateCode = 3;
    const std::string log
        = debugOutputOf([&] { EXPECT_FALSE(registerHumanDetectionModel(true, faceModel(), "", kFaceFlags, nullptr)); });
    EXPECT_THAT(log, HasSubstr("Failed to create ZV face handle. Error: 3"));
    EXPECT_FALSE(CVxHumanDetectorManager::isModelLoaded(true, 0x1));
    // The core would succeed from here on, so a null detector below means that no new load was
    // tried.
    m_core.faceCreateCode = 0;
    // Every frame asks, waiting or not; the entry looked once and answers at once.
    int id = -1;
    // The failed registration still left an instance with entry 0 in it, and the model stays
    // recorded.
    ASSERT_TRUE(CVxHumanDetectorManager::requestDetector(true, id, 0));
    ASSERT_EQ(id, 0);
    // Counted after the request, so the comparison covers just the frames' own asks.
    const std::size_t creates = m_core.faceConfigs.size();
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(CVxHumanDetectorManager::detectorFor(0, 0, true, frame % 2));
        EXPECT_FALSE(CVxHumanDetectorManager::detectorFor(0, 0, true, false));
    }
    EXPECT_EQ(m_core.faceConfigs.size(), creates);
    // A new file told to the registry is looked for again, by every entry.
    ASSERT_TRUE(addHumanDetectionModel(true, segmentationModel(), "", kSegmentationFlags, nullptr));
    // Adding the segmentation model makes the entry look at all recorded models again, so the face
    // model that failed before is now loaded as well.
    EXPECT_TRUE(CVxHumanDetectorManager::detectorFor(0, 0, true, false));
    EXPECT_TRUE(CVxHumanDetectorManager::isModelLoaded(true, 0x1));
    EXPECT_TRUE(CVxHumanDetectorManager::isModelLoaded(true, 0x100));
    EXPECT_FALSE(CVxHumanDetectorManager::isModelLoaded(true, 0x200));
    EXPECT_FALSE(CVxHumanDetectorManager::isModelLoaded(false, 0x1)) << "no instance of that selector";

    EXPECT_FALSE(registerHumanDetectionModel(true, faceModel(), "", 0x8, nullptr)) << "no model type";
}

TEST_F(CVxHumanDetectorManagerTest, AMissingModelFileIsOpenedOncePerEntry)
{
    // The path exists but is a folder, so it is refused as not being a regular file.
    const CVxString missing = m_folder.makeFolder("models");
    const std::string log = debugOutputOf([&] {
        EXPECT_FALSE(registerHumanDetectionModel(true, missing, "", kFaceFlags, nullptr));
        int shared = -1;
        // Takes the shared entry, whose one attempt was made at registration. The request after it
        // gets an entry of its own, which makes the second attempt. An ASSERT failing here leaves
        // just the lambda, and the count below still runs.
        ASSERT_TRUE(CVxHumanDetectorManager::requestDetector(true, shared, 0));
        int own = -1;
        ASSERT_TRUE(CVxHumanDetectorManager::requestDetector(true, own, 0));
        for (int frame = 0; frame < 20; ++frame) {
            EXPECT_FALSE(CVxHumanDetectorManager::detectorFor(shared, 0, true, false));
            EXPECT_FALSE(CVxHumanDetectorManager::detectorFor(own, 0, true, frame % 2));
        }
        // Waits for the loader, so that its messages are in the log before the capture ends.
        EXPECT_FALSE(CVxHumanDetectorManager::detectorFor(own, 0, true, false));
    });
    const auto count = [&log](const std::string& text) {
        std::size_t found = 0;
        // The search goes on one character after each match until nothing more is found.
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++found;
        return found;
    };
    EXPECT_EQ(count("not a regular file"), 2u) << "once at registration, once for the effect's own entry\n" << log;
    EXPECT_FALSE(CVxHumanDetectorManager::isModelLoaded(true, 0x1));
}

TEST_F(CVxHumanDetectorManagerTest, TwoThreadsReserveAndReleaseWhileALoadRuns)
{
    ASSERT_TRUE(registerHumanDetectionModel(true, faceModel(), "", kFaceFlags, nullptr));
    std::vector<std::thread> effects;
    for (int t = 0; t < 2; ++t) {
        // Results are not checked inside the threads, because which entry a thread gets depends on
        // how the two interleave.
        effects.emplace_back([] {
            for (int round = 0; round < 10; ++round) {
                int id = -1;
                if (!CVxHumanDetectorManager::requestDetector(true, id, 0))
                    continue;
                IVxHumanDetector* detector = CVxHumanDetectorManager::detectorFor(id, 0, true, round % 2);
                if (detector)
                    detector->enabledFeatures();
                CVxHumanDetectorManager::isDetectorReady(true, id);
                // Rounds 0, 3, 6 and 9 keep the entry and the others allow it to be destroyed, so
                // both ways of releasing meet the other thread's requests.
                CVxHumanDetectorManager::releaseDetector(true, id, round % 3 == 0);
            }
        });
    }
    for (std::thread& thread : effects)
        thread.join();
    int id = -1;
    EXPECT_TRUE(CVxHumanDetectorManager::requestDetector(true, id, 0x2 | 0x4));
    // Asked without waiting, so it passes only if the entry handed out already has its detector
    // loaded.
    EXPECT_TRUE(CVxHumanDetectorManager::detectorFor(id, 0, true, true));
}

TEST_F(CVxHumanDetectorManagerTest, FakeFacesImportOncePerIdThroughTheInstalledImporter)
{
    EXPECT_EQ(fakeFaceModelPath(4), ":/ar/makeup/eye-fake-face.fbx");
    EXPECT_EQ(fakeFaceModelPath(10), "");
    EXPECT_EQ(fakeFaceModelKind("default-makeup-front.fbx"), 9);
    // The name is not matched, and -1 stands for no kind.
    EXPECT_EQ(fakeFaceModelKind("Default-fake-face.fbx"), -1);

    int id = 5;
    EXPECT_FALSE(CVxHumanDetectorManager::registerFakeFaceModel(true, 0, id));
    // With no instance registered the call fails and also resets the caller's id from 5 to -1.
    EXPECT_EQ(id, -1);
    ASSERT_TRUE(registerHumanDetectionModel(true, faceModel(), "", kFaceFlags, nullptr));
    id = -1;
    ASSERT_TRUE(CVxHumanDetectorManager::registerFakeFaceModel(true, 1, id));
    EXPECT_EQ(id, 0);
    ASSERT_TRUE(CVxHumanDetectorManager::registerFakeFaceModel(true, 1, id));
    EXPECT_EQ(id, 0) << "the same kind keeps its id";
    // Passes in an id that belongs to kind 1. Registering kind 2 must not take it over, so a new
    // id is written back.
    int other = id;
    ASSERT_TRUE(CVxHumanDetectorManager::registerFakeFaceModel(true, 2, other));
    EXPECT_EQ(other, 1);

    const std::string log = debugOutputOf([&] { EXPECT_FALSE(CVxHumanDetectorManager::fakeFaceModel(id, true, 0)); });
    EXPECT_THAT(log, HasSubstr("Invalid default fake face model file!")) << "no importer is installed yet";

    CCountingImporter importer;
    VxSetFakeFaceSceneImporter(&importer);
    // The same id failed a moment ago without an importer. That failure is not remembered, so the
    // import is tried again here.
    CVx3DModelScene* scene = CVxHumanDetectorManager::fakeFaceModel(id, true, 7);
    ASSERT_TRUE(scene);
    // The second request gets the stored scene, and the import count stays at 1.
    EXPECT_EQ(CVxHumanDetectorManager::fakeFaceModel(id, true, 7), scene);
    EXPECT_EQ(importer.imports, 1);
    EXPECT_EQ(importer.lastFlags, 7);
    int unknown = -1;
    // A kind without a model path can still be registered and gets an id; it fails when the scene
    // is asked for.
    ASSERT_TRUE(CVxHumanDetectorManager::registerFakeFaceModel(true, 12, unknown));
    const std::string empty
        = debugOutputOf([&] { EXPECT_FALSE(CVxHumanDetectorManager::fakeFaceModel(unknown, true, 0)); });
    EXPECT_THAT(empty, HasSubstr("Invalid default fake face model file!"));
    EXPECT_TRUE(CVxHumanDetectorManager::releaseFakeFaceModel(true, id));
    // The first release destroyed the scene and dropped the id, so a second one finds nothing to
    // release.
    EXPECT_FALSE(CVxHumanDetectorManager::releaseFakeFaceModel(true, id));
    EXPECT_EQ(importer.destroyed, 1);
    // The importer is local to this test. Detection is closed while it is still installed, so that
    // scenes left over can be destroyed through it, and then it is removed before it goes out of
    // scope.
    closeHumanDetection(true);
    VxSetFakeFaceSceneImporter(nullptr);
}
