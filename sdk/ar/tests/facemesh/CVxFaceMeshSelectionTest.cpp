// The face mesh effect's descriptions: the built-in files (read the same under any numeric locale),
// the use types, the weighted sum of the internal slots and the store that the uses of one effect
// share.
#include "CVxFaceMeshContext_p.h"
#include "CVxFaceMeshDesc_p.h"
#include "CVxFaceMeshModel.h"
#include "CVxFaceMeshObjectStore.h"
#include "CVxFaceMeshSelection_p.h"
#include "IVxEffectSettings.h"
#include "LoggerTest.h"
#include "NumericLocale.h"
#include "VxFaceMeshSlots_p.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

namespace {

// Each name serves three times: as the file name in builtinPath(), as the key of the expected
// points in the first test, and as the label of a failure. A name added here needs an entry in
// that map, or its at() throws.
const char* const kBuiltinTypes[] = { "eyeSize", "eyeCornerStretch", "faceWidth", "faceLength", "foreheadHeight",
    "chinLength", "noseLength", "noseWidth", "mouthSize", "mouthCornerLift", "faceSize", "templeWidth", "malarWidth",
    "jawWidth", "eyeDistance", "eyeAngle", "noseBridgeWidth", "philtrumLength" };

// Both ends belong to the range. The set passed as more is taken by value and extended, so calls
// can be nested: range(1, 10, range(22, 31)) gives the twenty points of two separate runs.
std::set<int> range(int first, int last, std::set<int> more = {})
{
    for (int i = first; i <= last; ++i)
        more.insert(i);
    return more;
}

// The leading ":/" makes this a path into Qt's compiled-in resources, so the built-in descriptions
// need no file on disk.
CVxString builtinPath(const char* type)
{
    return CVxString(":/internal/") + CVxString(type) + CVxString(".xml");
}

// Slot 0 moves point 52 by this much at strength 1.
float eyeSizeOffsetX52()
{
    // Expectations come from the file itself and follow it when its value changes. The value must
    // not become 0, because the path test below takes 0 to mean a refused path.
    return CVxFaceMeshModel::loadFile(builtinPath("eyeSize"))->pointOffset(52).x;
}

// Gives every test its own folder, descriptor, settings, context and selection. A test changes the
// settings and calls Resolve(), which uses the same context and selection each time, so
// descriptions held by an earlier call are still there for the next one.
class CVxFaceMeshSelectionTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        // The descriptor has to exist and be initialized before the two calls below, which ask it
        // for the settings and the context.
        descriptor.reset(new CVxFaceMeshDesc("face mesh internal"));
        descriptor->Initialize(true);
        settings = NewSettings();
        context = NewContext();
    }

    CVxComPtr<IVxEffectSettings> NewSettings()
    {
        IVxEffectSettings* made = nullptr;
        // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_EQ(descriptor->CreateEffectSettings(&made), VxResultSuccess);
        return CVxComPtr<IVxEffectSettings>(made);
    }
    CVxComPtr<IVxEffectContext> NewContext()
    {
        IVxEffectContext* made = nullptr;
        EXPECT_EQ(descriptor->CreateEffectContext(false, &made), VxResultSuccess);
        return CVxComPtr<IVxEffectContext>(made);
    }
    static CVxFaceMeshContext* Of(const CVxComPtr<IVxEffectContext>& context)
    {
        // Gives null when the context is of another class; the tests need the concrete class for
        // calls that the interface does not offer.
        return dynamic_cast<CVxFaceMeshContext*>(context.get());
    }
    // Reads whatever the settings hold at this moment; a null result means that nothing can be
    // drawn.
    CVxFaceMeshModel* Resolve() { return selection.Resolve(settings.get(), Of(context)); }

    CVxString WriteFile(const char* name, const std::string& text)
    {
        const CVxString path = CVxString(dir.path().toUtf8().constData()) + CVxString("/") + CVxString(name);
        // An existing file of that name is replaced, which the tests use to edit a description
        // between two renders. The stream closes with this statement, so the new text can be read
        // at once. A folder within the name must exist already.
        std::ofstream(path.toUtf8().constData()) << text;
        return path;
    }
    static std::string OnePoint(int id, float x)
    {
        // std::to_string writes six decimals, so 0.125 becomes 0.125000. Offsets used here should
        // need no more than that to compare equal after reading.
        return "<faceMesh><controlPoint id='" + std::to_string(id) + "' offsetX='" + std::to_string(x)
            + "' offsetY='0' offsetZ='0'/></faceMesh>";
    }

    QTemporaryDir dir;
    CVxComPtr<CVxFaceMeshDesc> descriptor;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> context;
    CVxFaceMeshSelection selection;
};

} // namespace

TEST_F(CVxFaceMeshSelectionTest, BuiltinFilesMoveTheirPointsAsMirrorImagesUnderAnyLocale)
{
    // The points each file is allowed to move. The loop below demands an offset of exactly 0 for
    // every point that is not listed.
    const std::map<std::string, std::set<int>> moved = {
        { "eyeSize", range(52, 63, { 72, 73, 75, 76 }) },
        { "eyeCornerStretch", { 57, 62, 73, 76 } },
        { "faceWidth", range(1, 10, range(22, 31)) },
        { "faceLength", range(7, 25, range(84, 103)) },
        { "foreheadHeight", range(110, 117) },
        { "chinLength", range(13, 19) },
        { "noseLength", range(45, 51, range(80, 83)) },
        { "noseWidth", range(80, 83, { 47, 51 }) },
        { "mouthSize", range(84, 97, { 99, 100, 101, 103 }) },
        { "mouthCornerLift", { 84, 90, 96, 100 } },
        { "faceSize", range(7, 15, range(17, 25)) },
        { "templeWidth", { 0, 32, 109, 118 } },
        { "malarWidth", { 1, 2, 3, 29, 30, 31 } },
        { "jawWidth", range(7, 11, range(21, 25)) },
        { "eyeDistance", range(52, 63, range(72, 77)) },
        { "eyeAngle", range(52, 63, { 72, 73, 75, 76 }) },
        { "noseBridgeWidth", { 43, 78, 79 } },
        { "philtrumLength", range(11, 21, range(85, 89, range(91, 103))) },
    };
    // German writes a decimal comma, so a reader that followed the process's locale would stop at
    // the point in "0.5" and return 0. Both rounds have to give the same offsets.
    for (const ENumericLocale locale : { ENumericLocale::German, ENumericLocale::C }) {
        UseNumericLocale(locale);
        for (const char* type : kBuiltinTypes) {
            const std::unique_ptr<CVxFaceMeshModel> model = CVxFaceMeshModel::loadFile(builtinPath(type));
            ASSERT_TRUE(model) << type;
            EXPECT_TRUE(model->globalSymmetric()) << type;
            EXPECT_FALSE(model->globalLocked()) << type;
            const std::set<int>& points = moved.at(type);
            for (int i = 0; i < model->pointCount(); ++i) {
                const CVxPointF offset = model->pointOffset(i);
                const int partner = model->mirrorTable()[std::size_t(i)];
                const CVxPointF mirrored = model->pointOffset(partner);
                EXPECT_FALSE(model->pointLocked(i));
                // Unlisted points must not move at all; listed ones go on to the mirror checks.
                if (!points.count(i)) {
                    EXPECT_TRUE(offset.x == 0 && offset.y == 0) << type << " " << i;
                    continue;
                }
                // Points on the middle line are their own partners.
                if (partner != i)
                    EXPECT_NEAR(offset.x, -mirrored.x, 1e-6) << type << " " << i;
                // Height is the same on both sides, while the sideways offsets above are opposite.
                EXPECT_NEAR(offset.y, mirrored.y, 1e-6) << type << " " << i;
            }
        }
        // A value given in full, read with its decimals.
        const std::unique_ptr<CVxFaceMeshModel> temples = CVxFaceMeshModel::loadFile(builtinPath("templeWidth"));
        // Cut off at the decimal point this would read as 0, which the mirror checks above would
        // accept; these fixed values would not.
        EXPECT_FLOAT_EQ(temples->pointOffset(0).x, -0.05002f) << NumericLocaleName(locale);
        EXPECT_FLOAT_EQ(temples->pointOffset(118).y, 0.00934403f) << NumericLocaleName(locale);
        EXPECT_FLOAT_EQ(
            CVxFaceMeshModel::loadFile(builtinPath("noseBridgeWidth"))->pointOffset(78).x, 0.0754027f);
    }
}

TEST_F(CVxFaceMeshSelectionTest, UseTypesAreComparedExactly)
{
    // All three sources are filled at once and each moves a different point: the file point 3, the
    // text point 4, and slot 0 point 52. The offset found therefore tells which source the use
    // type selected.
    settings->SetStringParam(100, WriteFile("one.xml", OnePoint(3, 0.5f)));
    settings->SetStringParam(200, CVxString(OnePoint(4, 0.25f).c_str()));
    settings->SetFloatParam(1140, 1.0);
    const struct {
        const char* use;
        int point;
        float x;
    } cases[] = {
        { "", -1, 0 },
        { "internal", -1, 0 },
        { "external", -1, 0 },
        { "Internal ", -1, 0 },
        { "Internal", 52, eyeSizeOffsetX52() },
        { "External", 3, 0.5f },
        { "Test", 4, 0.25f },
    };
    for (const auto& row : cases) {
        settings->SetStringParam(800, row.use);
        const CVxFaceMeshModel* drawn = Resolve();
        // A point of -1 marks the rows that select nothing. Lower case or a trailing space is
        // enough to make a use type unknown.
        EXPECT_EQ(drawn != nullptr, row.point >= 0) << row.use;
        if (drawn)
            EXPECT_FLOAT_EQ(drawn->pointOffset(row.point).x, row.x) << row.use;
    }
}

TEST_F(CVxFaceMeshSelectionTest, InternalSlotsSumTheirDescriptionsByStrength)
{
    settings->SetStringParam(800, "Internal");
    const float eye = eyeSizeOffsetX52();
    const float distance = CVxFaceMeshModel::loadFile(builtinPath("eyeDistance"))->pointOffset(52).x;
    const struct {
        double eyeSize; // slot 0, strength 1140
        double eyeDistance; // slot 10, strength 1240
    } cases[] = { { 1, 0 }, { -1, 0 }, { 0.5, -0.25 }, { -1, 1 }, { 0, 0 } };
    // Point 52 is moved by both files, so it shows their sum: strengths 0.5 and -0.25 give half
    // the eye size offset minus a quarter of the eye distance offset. The rows run on one
    // selection, so anything left over from the row before would show up here.
    for (const auto& row : cases) {
        settings->SetFloatParam(1140, row.eyeSize);
        settings->SetFloatParam(1240, row.eyeDistance);
        const CVxFaceMeshModel* drawn = Resolve();
        ASSERT_TRUE(drawn);
        EXPECT_NEAR(drawn->pointOffset(52).x, float(row.eyeSize) * eye + float(row.eyeDistance) * distance, 1e-6)
            << row.eyeSize << " " << row.eyeDistance;
        // Neither file moves point 0, so it has to stay exactly 0.
        EXPECT_EQ(drawn->pointOffset(0).x, 0.0f);
    }
    // All strengths at zero: nothing to draw, however the slots' paths stand.
    EXPECT_TRUE(CVxFaceMeshSelection::SelectsNothing(settings.get()));
    // Strength 1305 belongs to slot 21, the last one, so the check has to look through all the
    // slots. A value as small as 1e-9 already counts as something to draw.
    settings->SetFloatParam(1305, 1e-9);
    EXPECT_FALSE(CVxFaceMeshSelection::SelectsNothing(settings.get()));
}

TEST_F(CVxFaceMeshSelectionTest, SlotsWithoutADefaultFileTakeOnlyTheirOwnPath)
{
    settings->SetStringParam(800, "Internal");
    // Slots 4, 5, 9, 14 and 18 have no file of their own; 17 to 21 read strengths 1301 to 1305.
    const struct {
        // Up to slot 16 the strength parameter is 1140 + 10 * slot, so slot 4 reads 1180 and slot
        // 14 reads 1280. From slot 17 on it is 1284 + slot, which gives 1302 for slot 18.
        int slot;
        std::int32_t strengthId;
    } cases[] = { { 4, 1180 }, { 5, 1190 }, { 9, 1230 }, { 14, 1280 }, { 18, 1302 } };
    for (const auto& row : cases) {
        EXPECT_EQ(VxFaceMeshSlotDefaultFile(row.slot), nullptr) << row.slot;
        settings->SetFloatParam(row.strengthId, 1.0);
        // Full strength without a path is no failure: a model is still returned, with nothing
        // added to it.
        EXPECT_EQ(Resolve()->pointOffset(7).x, 0.0f) << row.slot;
        settings->SetStringParam(VxFaceMeshSlotPathId(row.slot), WriteFile("own.xml", OnePoint(7, 0.5f)));
        EXPECT_FLOAT_EQ(Resolve()->pointOffset(7).x, 0.5f) << row.slot;
        // Strength and path are put back so that the next row depends on its own slot alone.
        settings->SetFloatParam(row.strengthId, 0.0);
        settings->SetStringParam(VxFaceMeshSlotPathId(row.slot), CVxString());
    }
    EXPECT_EQ(VxFaceMeshSlotDefaultFile(22), nullptr);
    EXPECT_EQ(VxFaceMeshSlotDefaultFile(-1), nullptr);
    // Slot numbers past the 22 hold nothing.
    CVxFaceMeshObjectStore* store = selection.store().get();
    // The path used below is a readable one, so an unchanged size shows that a wrong slot number
    // is turned down without leaving a description in the store.
    const std::size_t held = store->size();
    for (const int slot : { -1, 22, 1000 })
        EXPECT_EQ(Of(context)->GetInternalDescription(slot, builtinPath("eyeSize"), selection.store()), nullptr) << slot;
    EXPECT_EQ(store->size(), held);
}

TEST_F(CVxFaceMeshSelectionTest, UsesOfOneEffectShareADescriptionUntilBothGiveItBack)
{
    const CVxString path = WriteFile("shared.xml", OnePoint(9, 0.5f));
    const std::shared_ptr<CVxFaceMeshObjectStore>& store = selection.store();
    const CVxComPtr<IVxEffectContext> other = NewContext();
    // Two contexts ask one store for the same path. The second gets the object the first one
    // loaded, so the pointers are equal.
    CVxFaceMeshModel* first = Of(context)->GetExternalDescription(path, false, store);
    CVxFaceMeshModel* second = Of(other)->GetExternalDescription(path, false, store);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    // An internal slot of the same file is the same description again.
    EXPECT_EQ(Of(context)->GetInternalDescription(3, path, store), first);
    // The size counts descriptions and not their users: three holds on one path are still one
    // entry.
    EXPECT_EQ(store->size(), 1u);
    // Gives back both holds of this context, the external one and slot 3. The other context still
    // holds the description, so it stays.
    context->Cleanup(nullptr, nullptr, nullptr);
    EXPECT_EQ(store->size(), 1u);
    other.get()->Cleanup(nullptr, nullptr, nullptr);
    // The last user has let go, and the description leaves the store with it.
    EXPECT_EQ(store->size(), 0u);
}

TEST_F(CVxFaceMeshSelectionTest, FilesAreReadAgainWithoutCacheOrAfterAFailure)
{
    settings->SetStringParam(800, "External");
    const CVxString path = WriteFile("edited.xml", OnePoint(9, 0.5f));
    settings->SetStringParam(100, path);
    EXPECT_FLOAT_EQ(Resolve()->pointOffset(9).x, 0.5f);
    WriteFile("edited.xml", OnePoint(9, -0.5f));
    // The file has changed on disk, but the description already held for this path is used again.
    EXPECT_FLOAT_EQ(Resolve()->pointOffset(9).x, 0.5f);
    // With parameter 300 true the same path is read anew, so the edit becomes visible.
    settings->SetBooleanParam(300, true);
    EXPECT_FLOAT_EQ(Resolve()->pointOffset(9).x, -0.5f);

    // A file that does not read is logged and tried again on the next render.
    const CVxString later = CVxString(dir.path().toUtf8().constData()) + CVxString("/later.xml");
    settings->SetStringParam(100, later);
    // The file does not exist yet. debugOutputOf() runs the call and returns what was logged
    // meanwhile.
    const std::string logged = debugOutputOf([&] { EXPECT_EQ(Resolve(), nullptr); });
    EXPECT_NE(logged.find("Invalid face mesh description file: "), std::string::npos) << logged;
    WriteFile("later.xml", OnePoint(9, 0.125f));
    EXPECT_FLOAT_EQ(Resolve()->pointOffset(9).x, 0.125f);

    settings->SetStringParam(800, "Test");
    // The root element is never closed, so the text is refused, and the message quotes it in full.
    settings->SetStringParam(200, "<faceMesh>");
    const std::string text = debugOutputOf([&] { EXPECT_EQ(Resolve(), nullptr); });
    EXPECT_NE(text.find("Invalid face mesh description string: <faceMesh>"), std::string::npos) << text;
    // The file given back by the text is gone from the store.
    EXPECT_EQ(selection.store()->size(), 0u);
}

TEST_F(CVxFaceMeshSelectionTest, PathsThatLeaveTheirFolderAreRefusedAndNeverRead)
{
    // Beside the package folder lies a description that would read, so that a refusal is not a
    // missing file.
    ASSERT_TRUE(QDir(dir.path()).mkpath("pkg/sub"));
    WriteFile("outside.xml", OnePoint(9, 0.75f));
    WriteFile("pkg/inside.xml", OnePoint(9, 0.5f));
    WriteFile("pkg/sub/deeper.xml", OnePoint(9, 0.25f));
    const std::filesystem::path folder = dir.path().toStdString();
    // An absolute target outside the package folder: the link's own path looks harmless, and only
    // following it shows where it leads.
    std::filesystem::create_symlink(folder / "outside.xml", folder / "pkg/leaving.xml");
    // A relative target is resolved from the folder of the link, so this one stays below pkg.
    std::filesystem::create_symlink("sub/deeper.xml", folder / "pkg/staying.xml");
    // Points to itself and can never be resolved to a file.
    std::filesystem::create_symlink("looping.xml", folder / "pkg/looping.xml");
    const std::string pkg = (folder / "pkg").string();
    const struct {
        std::string path;
        float x; // 0 for a refused path
    } cases[] = {
        { pkg + "/inside.xml", 0.5f },
        { pkg + "/staying.xml", 0.25f },
        { ":/internal/eyeSize.xml", eyeSizeOffsetX52() },
        { "../outside.xml", 0 },
        { "pkg/inside.xml", 0 },
        { pkg + "/../outside.xml", 0 },
        { pkg + "/sub/../../outside.xml", 0 },
        { pkg + "/leaving.xml", 0 },
        { pkg + "/looping.xml", 0 },
    };
    for (const auto& row : cases) {
        const CVxString path(row.path.c_str());
        // The built-in file moves point 52, not 9.
        const int moved = row.path.front() == ':' ? 52 : 9;
        // Each path is tried as the external file and as the own path of slot 1, whose strength is
        // parameter 1150. Both settings hold the same path, so only the use type decides which of
        // them is read.
        for (const bool external : { true, false }) {
            settings->SetStringParam(800, external ? "External" : "Internal");
            settings->SetStringParam(100, path);
            settings->SetStringParam(VxFaceMeshSlotPathId(1), path);
            settings->SetFloatParam(1150, 1.0);
            const CVxFaceMeshModel* drawn = nullptr;
            const std::string logged = debugOutputOf([&] { drawn = Resolve(); });
            // The search text includes the path and the reason, so a message about a missing or
            // broken file does not count as a refusal.
            const bool refused
                = logged.find("Refused the face mesh description path " + row.path + ", which leaves its folder")
                != std::string::npos;
            EXPECT_EQ(refused, row.x == 0) << row.path << " " << external << " " << logged;
            // "Internal" still draws the sum of the other slots, all at strength 0.
            EXPECT_EQ(drawn != nullptr, !external || !refused) << row.path;
            // No model at all counts as 0, which lets one expectation cover both use types.
            EXPECT_FLOAT_EQ(drawn ? drawn->pointOffset(moved).x : 0.0f, row.x) << row.path << " " << external;
        }
    }
}

TEST_F(CVxFaceMeshSelectionTest, StoreRefusesWhatItCannotHoldAndLogsWhatIsLeft)
{
    const struct {
        const char* expected;
        // Each action works on a fresh store and causes the one message its row expects.
        std::function<void(CVxFaceMeshObjectStore&)> act;
    } cases[] = {
        { "Try to add a null object!",
            [](CVxFaceMeshObjectStore& store) {
                std::unique_ptr<CVxFaceMeshModel> none;
                // The object is passed by reference to its owner, so the store can refuse it
                // without destroying it.
                EXPECT_FALSE(store.add("a", none));
            } },
        { "Try to add an object whose key already existed!",
            [](CVxFaceMeshObjectStore& store) {
                auto first = std::make_unique<CVxFaceMeshModel>();
                auto second = std::make_unique<CVxFaceMeshModel>();
                EXPECT_TRUE(store.add("a", first));
                EXPECT_FALSE(store.add("a", second));
                // The refused object still belongs to the caller, and the first one keeps the key.
                EXPECT_TRUE(second);
            } },
        { "Try to put null object!!!", [](CVxFaceMeshObjectStore& store) { store.release(nullptr); } },
        { "Invalid object!!!",
            [](CVxFaceMeshObjectStore& store) {
                // Never added to this store, so the store cannot give it back.
                const CVxFaceMeshModel stranger;
                store.release(&stranger);
            } },
        { "1 object(s) have not been destroyed yet!!!",
            [](CVxFaceMeshObjectStore& store) {
                auto held = std::make_unique<CVxFaceMeshModel>();
                EXPECT_TRUE(store.add("a", held));
                // Both calls return the one object. Together with the next line it is acquired
                // three times and released once, so it is still held when the store goes away.
                EXPECT_EQ(store.acquire("a"), store.acquire("a"));
                store.release(store.acquire("a"));
            } },
    };
    for (const auto& row : cases) {
        const std::string logged = debugOutputOf([&] {
            // Lives inside the captured call, so a message written on its destruction is caught as
            // well. Declared outside, the last row would find nothing.
            CVxFaceMeshObjectStore store;
            row.act(store);
        });
        EXPECT_NE(logged.find(row.expected), std::string::npos) << logged;
    }
}

TEST_F(CVxFaceMeshSelectionTest, TwoUsesOnTwoThreadsShareTheStore)
{
    const std::shared_ptr<CVxFaceMeshObjectStore>& store = selection.store();
    const CVxString paths[] = { WriteFile("a.xml", OnePoint(1, 0.5f)), WriteFile("b.xml", OnePoint(2, 0.5f)) };
    std::vector<CVxComPtr<IVxEffectContext>> contexts = { NewContext(), NewContext() };
    std::vector<std::thread> threads;
    for (CVxComPtr<IVxEffectContext>& use : contexts) {
        // The context pointer is worked out here, before the thread starts, and copied into the
        // lambda. Each thread works on its own context, and only the store is shared.
        threads.emplace_back([&, faceMesh = Of(use)] {
            // The external path alternates between the two files while slot round % 22 takes the
            // other one, and every third round asks for a fresh read. Both threads thus keep
            // adding and giving back the same two keys.
            for (int round = 0; round < 200; ++round) {
                const CVxString& path = paths[round % 2];
                const CVxFaceMeshModel* model = faceMesh->GetExternalDescription(path, round % 3 == 0, store);
                EXPECT_TRUE(model);
                faceMesh->GetInternalDescription(round % 22, paths[(round + 1) % 2], store);
            }
            // Each thread gives back what its own context holds, so the final releases can meet in
            // the store too.
            faceMesh->Cleanup(nullptr, nullptr, nullptr);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Read only after both threads have ended. An entry left here would mean that a hold was lost
    // or counted twice.
    EXPECT_EQ(store->size(), 0u);
}
