/*
 * Checks how package ids set on an effect instance become file paths in the settings of its
 * built-in effect when applyToSettings runs. A fake lookup answers from a map and puts the kind,
 * the id and the aspect ratio code into the path, so one string comparison shows which query was
 * made. Two tables pair the id parameters of AR Scene and Positioner with the settings ids they
 * must reach. A typical test adds packages to the lookup, builds an effect over it, sets
 * parameters on the instance, applies them and reads the settings back.
 */
#include "CVxAppFxInstance.h"
#include "IVxEffectSettings.h"
#include "IVxPackageFileLookup.h"
#include "LoggerTest.h"
#include "VxAppFxRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>

namespace {

// Answers every id it was given with "<kind>/<id>/<code>"; video effect packages name their effect.
class CTestPackageFileLookup final : public IVxPackageFileLookup {
public:
    // The kind is part of the key, so one id can be added under several kinds without clashing.
    // Adding the same pair again replaces its effect name, which only getVideoFxPackageFile reads.
    void add(const std::string& kind, const std::string& id, const std::string& effectName = std::string())
    {
        m_packages[kind + "/" + id] = effectName;
    }

    // Each getter passes its own kind, so an id known under another kind is not found: asking for
    // a scene with an id added as a model looks for a key that starts with scene/ and gets an
    // empty string.
    CVxString getARSceneFile(const CVxString& id, int code) const override { return file("scene", id, code); }
    CVxString getAvatarModelFile(const CVxString& id, int code) const override { return file("model", id, code); }
    CVxString getAvatarMaterialFile(const CVxString& id, int code) const override { return file("material", id, code); }
    CVxString getMakeupFile(const CVxString& id, int code) const override { return file("makeup", id, code); }
    CVxString getFaceMeshFile(const CVxString& id, int code) const override { return file("facemesh", id, code); }
    CVxString getWarpFile(const CVxString& id, int code) const override { return file("warp", id, code); }
    // A miss returns false before path and effectName are written and before the counter moves. On
    // a hit, file() looks the key up again and counts the query once.
    bool getVideoFxPackageFile(const CVxString& id, int code, CVxString& path, CVxString& effectName) const override
    {
        const auto found = m_packages.find("videofx/" + id.toStdString());
        if (found == m_packages.end())
            return false;
        effectName = CVxString::fromStdString(found->second);
        path = file("videofx", id, code);
        return true;
    }

    // Counts the queries that reach file(), hits and misses alike. It is mutable because the
    // getters are const.
    mutable std::atomic<int> lookups { 0 };

private:
    // Counts first and looks second, so a failed query shows up in lookups too. A known key gives
    // for example model/glasses model/1, an unknown one an empty string.
    CVxString file(const std::string& kind, const CVxString& id, int code) const
    {
        ++lookups;
        const std::string key = kind + "/" + id.toStdString();
        // Only the presence of the key matters here, as the effect name stored under it is empty
        // for packages added without one.
        if (!m_packages.count(key))
            return CVxString();
        return CVxString::fromStdString(key + "/" + std::to_string(code));
    }

    std::map<std::string, std::string> m_packages;
};

// An effect over its registry descriptor, with the settings of its built-in effect.
struct SEffectUnderTest {
    // Leaves instance and settings null when the name makes no descriptor, so desc has to be
    // checked before the others are used. The lookup is passed as a plain pointer and queried
    // later, during applyToSettings, so it has to outlive the effect.
    explicit SEffectUnderTest(const char* displayName, const IVxPackageFileLookup* lookup)
        : desc(createVideoAppFxDesc(displayName))
    {
        if (!desc)
            return;
        instance = desc->createInstance();
        instance->setPackageFileLookup(lookup);
        CVxComPtr<IVxEffectDescriptor> builtin;
        IVxEffectDescriptor* rawDescriptor = nullptr;
        // The settings come from the descriptor of the built-in effect, not from the registry
        // descriptor, which only leads to it.
        desc->getBuiltinDescriptor(&rawDescriptor);
        builtin.reset(rawDescriptor);
        IVxEffectSettings* rawSettings = nullptr;
        builtin->CreateEffectSettings(&rawSettings);
        settings.reset(rawSettings);
    }
    // Runs before the members are destroyed, so the instance is detached while the settings and
    // the descriptor still exist. The check covers a name that made no descriptor and therefore no
    // instance.
    ~SEffectUnderTest()
    {
        if (instance)
            instance->detachEffect(nullptr);
    }
    // Reads the settings by numeric id, which shows what applyToSettings wrote. The values of the
    // instance are read by name and can differ from these.
    CVxString stringAt(std::int32_t id) const { return settings->GetStringParam(id); }

    // Declared first so that it is destroyed last: members go in reverse order, so the settings
    // and the instance are released before the descriptor that created the instance.
    std::unique_ptr<CVxAppFxDesc> desc;
    CVxRefPtr<CVxAppFxInstance> instance;
    CVxComPtr<IVxEffectSettings> settings;
};

// Describes one AR Scene id: the parameter that takes the id, the kind of package it must be
// looked up as, and the settings id where the path must arrive. With "Scene Id", an id x and index
// 0, the path scene/x/1 has to appear at 200.
struct SARSceneRow {
    const char* idParam;
    // Has to be one of the prefixes that the getters of CTestPackageFileLookup pass to file(), or
    // the added package is not found.
    const char* kind;
    std::int32_t fileId;
    // Null where a row names no declared file parameter, as for "Makeup Lip Package Id"; the
    // checks on the declaration are then skipped and only the settings are compared.
    const char* declaredAs;
};

// clang-format off
const SARSceneRow kARSceneRows[] = {
    { "Scene Id", "scene", 200, "Description File" },
    { "Custom Avatar Face Model Id", "model", 5600, "Custom Avatar Face Model Description File" },
    { "Custom Avatar Body Model Id", "model", 5750, "Custom Avatar Body Model Description File" },
    { "Custom Avatar Hair Model Id", "model", 5900, "Custom Avatar Hair Model Description File" },
    { "Custom Avatar Hat Model Id", "model", 6100, "Custom Avatar Hat Model Description File" },
    { "Custom Avatar Glasses Model Id", "model", 6300, "Custom Avatar Glasses Model Description File" },
    { "Custom Avatar Eyeshadow Model Id", "model", 6500, "Custom Avatar Eyeshadow Model Description File" },
    { "Custom Avatar Eyeliner Model Id", "model", 6700, "Custom Avatar Eyeliner Model Description File" },
    { "Custom Avatar Eyebrow Model Id", "model", 6900, "Custom Avatar Eyebrow Model Description File" },
    { "Custom Avatar Blusher Model Id", "model", 7100, "Custom Avatar Blusher Model Description File" },
    { "Custom Avatar Lip Model Id", "model", 7300, "Custom Avatar Lip Model Description File" },
    { "Custom Avatar Mustache Model Id", "model", 7500, "Custom Avatar Mustache Model Description File" },
    { "Custom Avatar Background Model Id", "model", 7700, "Custom Avatar Background Model Description File" },
    { "Custom Avatar Camera Model Id", "model", 7702, "Custom Avatar Camera Model Description File" },
    { "Custom Avatar Hair Material Id", "material", 7900, "Custom Avatar Hair Material Info File" },
    { "Custom Avatar Hat Material Id", "material", 8100, "Custom Avatar Hat Material Info File" },
    { "Custom Avatar Glasses Material Id", "material", 8300, "Custom Avatar Glasses Material Info File" },
    { "Custom Avatar Eyeshadow Material Id", "material", 8500, "Custom Avatar Eyeshadow Material Info File" },
    { "Custom Avatar Eyeliner Material Id", "material", 8700, "Custom Avatar Eyeliner Material Info File" },
    { "Custom Avatar Eyebrow Material Id", "material", 8900, "Custom Avatar Eyebrow Material Info File" },
    { "Custom Avatar Blusher Material Id", "material", 9100, "Custom Avatar Blusher Material Info File" },
    { "Custom Avatar Lip Material Id", "material", 9300, "Custom Avatar Lip Material Info File" },
    { "Custom Avatar Mustache Material Id", "material", 9500, "Custom Avatar Mustache Material Info File" },
    { "Custom Avatar Background Material Id", "material", 9700, "Custom Avatar Background Material Info File" },
    { "Makeup Compound Package Id", "makeup", 11600, "Makeup Compound Description File" },
    { "Makeup Lip Package Id", "makeup", 11700, nullptr },
    { "Makeup Eyebrow Package Id", "makeup", 11800, nullptr },
    { "Makeup Eyeshadow Package Id", "makeup", 11900, nullptr },
    { "Makeup Eyelash Package Id", "makeup", 12000, nullptr },
    { "Makeup Eyeliner Package Id", "makeup", 12100, nullptr },
    { "Makeup Blusher Package Id", "makeup", 12200, nullptr },
    { "Makeup Shadow Package Id", "makeup", 12300, nullptr },
    { "Makeup Brighten Package Id", "makeup", 12400, nullptr },
    { "Makeup Eyeball Package Id", "makeup", 12500, nullptr },
    { "Face Mesh Eye Size Custom Package Id", "facemesh", 16010, "Face Mesh Eye Size Custom Description File" },
    { "Face Mesh Eye Corner Stretch Custom Package Id", "facemesh", 16110, "Face Mesh Eye Corner Stretch Custom Description File" },
    { "Face Mesh Face Size Custom Package Id", "facemesh", 16210, "Face Mesh Face Size Custom Description File" },
    { "Face Mesh Face Width Custom Package Id", "facemesh", 16310, "Face Mesh Face Width Custom Description File" },
    { "Face Mesh Face Length Custom Package Id", "facemesh", 16410, "Face Mesh Face Length Custom Description File" },
    { "Face Mesh Forehead Height Custom Package Id", "facemesh", 16510, "Face Mesh Forehead Height Custom Description File" },
    { "Face Mesh Hairline Height Custom Package Id", "facemesh", 16610, "Face Mesh Hairline Height Custom Description File" },
    { "Face Mesh Malar Width Custom Package Id", "facemesh", 16710, "Face Mesh Malar Width Custom Description File" },
    { "Face Mesh Jaw Width Custom Package Id", "facemesh", 16810, "Face Mesh Jaw Width Custom Description File" },
    { "Face Mesh Chin Length Custom Package Id", "facemesh", 16910, "Face Mesh Chin Length Custom Description File" },
    { "Face Mesh Eyebrow Width Custom Package Id", "facemesh", 17010, "Face Mesh Eyebrow Width Custom Description File" },
    { "Face Mesh Eye Distance Custom Package Id", "facemesh", 17110, "Face Mesh Eye Distance Custom Description File" },
    { "Face Mesh Nose Length Custom Package Id", "facemesh", 17210, "Face Mesh Nose Length Custom Description File" },
    { "Face Mesh Nose Width Custom Package Id", "facemesh", 17310, "Face Mesh Nose Width Custom Description File" },
    { "Face Mesh Mouth Size Custom Package Id", "facemesh", 17410, "Face Mesh Mouth Size Custom Description File" },
    { "Face Mesh Mouth Width Custom Package Id", "facemesh", 17510, "Face Mesh Mouth Width Custom Description File" },
    { "Face Mesh Mouth Corner Lift Custom Package Id", "facemesh", 17610, "Face Mesh Mouth Corner Lift Custom Description File" },
    { "Face Mesh Temple Width Custom Package Id", "facemesh", 17710, "Face Mesh Temple Width Custom Description File" },
    { "Face Mesh Head Size Custom Package Id", "facemesh", 17810, "Face Mesh Head Size Custom Description File" },
    { "Face Mesh Eye Angle Custom Package Id", "facemesh", 17910, "Face Mesh Eye Angle Custom Description File" },
    { "Face Mesh Nose Bridge Width Custom Package Id", "facemesh", 18010, "Face Mesh Nose Bridge Width Custom Description File" },
    { "Face Mesh Philtrum Length Custom Package Id", "facemesh", 18110, "Face Mesh Philtrum Length Custom Description File" },
    { "Warp Eye Size Custom Package Id", "warp", 1610, "Eye Size Warp Custom Description File" },
    { "Warp Eye Corner Stretch Custom Package Id", "warp", 1710, "Eye Corner Stretch Custom Description File" },
    { "Warp Face Size Custom Package Id", "warp", 1810, "Face Size Warp Custom Description File" },
    { "Warp Face Width Custom Package Id", "warp", 1910, "Face Width Warp Custom Description File" },
    { "Warp Face Length Custom Package Id", "warp", 2010, "Face Length Warp Custom Description File" },
    { "Warp Forehead Height Custom Package Id", "warp", 2110, "Forehead Height Warp Custom Description File" },
    { "Warp Hairline Height Custom Package Id", "warp", 2210, "Hairline Height Warp Custom Description File" },
    { "Warp Malar Width Custom Package Id", "warp", 2310, "Malar Width Warp Custom Description File" },
    { "Warp Jaw Width Custom Package Id", "warp", 2410, "Jaw Width Warp Custom Description File" },
    { "Warp Chin Length Custom Package Id", "warp", 2510, "Chin Length Warp Custom Description File" },
    { "Warp Eyebrow Width Custom Package Id", "warp", 2610, "Eyebrow Width Warp Custom Description File" },
    { "Warp Eye Distance Custom Package Id", "warp", 2710, "Eye Distance Warp Custom Description File" },
    { "Warp Nose Length Custom Package Id", "warp", 2810, "Nose Length Warp Custom Description File" },
    { "Warp Nose Width Custom Package Id", "warp", 2910, "Nose Width Warp Custom Description File" },
    { "Warp Mouth Size Custom Package Id", "warp", 3010, "Mouth Size Warp Custom Description File" },
    { "Warp Mouth Width Custom Package Id", "warp", 3110, "Mouth Width Warp Custom Description File" },
    { "Warp Mouth Corner Lift Custom Package Id", "warp", 3210, "Mouth Corner Lift Custom Description File" },
    { "Warp Temple Width Custom Package Id", "warp", 3232, "Temple Width Warp Custom Description File" },
    { "Warp Head Size Custom Package Id", "warp", 3242, "Head Size Warp Custom Description File" },
    { "Warp Eye Angle Custom Package Id", "warp", 3252, "Eye Angle Warp Custom Description File" },
    { "Warp Nose Bridge Width Custom Package Id", "warp", 3262, "Nose Bridge Width Warp Custom Description File" },
    { "Warp Philtrum Length Custom Package Id", "warp", 3272, "Philtrum Length Warp Custom Description File" },
};
// clang-format on

struct SPositionerRow {
    // A Positioner row has two results instead of one: a path at fileId and a flag at flagId. Both
    // come from a single getVideoFxPackageFile query, the flag from the effect name it returns.
    const char* idParam;
    // Ids address the settings and names address the instance. They must belong to the same
    // parameter, which is checked through findParamDef.
    std::int32_t fileId;
    const char* fileName;
    // Becomes true when the package names a 3D storyboard and false when it names a flat one,
    // whatever the instance says.
    std::int32_t flagId;
    const char* flagName;
};

// The rows have separate files and flags, but all share the folder at kResourceDirId, so one
// resolved row affects what the others see there.
const SPositionerRow kPositionerRows[] = {
    { "Package Id", 1900, "Description File", 2100, "Is Storyboard 3D" },
    { "Post Package Id", 2300, "Post Description File", 2500, "Is Post Storyboard 3D" },
    { "Package2 Id", 2900, "Package2 Description File", 3100, "Package2 Is Storyboard 3D" },
    { "Post Package2 Id", 3300, "Post Package2 Description File", 3500, "Package2 Is Post Storyboard 3D" },
};

// Settings id of "Resource Dir", which is emptied as soon as a row finds its package.
constexpr std::int32_t kResourceDirId = 1700;

// Gives each test a lookup of its own, so packages added in one test are unknown in the next, and
// a log that can be searched for the warning about a missing lookup.
class PackageIdResolutionTest : public LoggerTest {
protected:
    void SetUp() override
    {
        LoggerTest::SetUp();
        // warnings() depends on this, as it searches the records that fileRecords() returns.
        VxSetLogToFile(true);
    }
    // Goes through the whole log so far, each match adding a bool as 1. Because earlier records
    // are counted again, a caller compares the counts before and after a step.
    std::size_t warnings() const
    {
        std::size_t count = 0;
        for (const std::string& record : fileRecords())
            count += record.find("Asset package manager is null!") != std::string::npos;
        return count;
    }

    // Lives as long as the fixture and so outlasts the effects, which are locals of the test
    // bodies and keep a pointer to it.
    CTestPackageFileLookup lookup;
};

// Takes the rows one at a time, each with a new effect on which only that row's id is set, so a
// path in the settings cannot be left over from another row.
TEST_F(PackageIdResolutionTest, EveryARSceneIdBecomesTheFileOfItsKindInItsOwnParameter)
{
    for (const SARSceneRow& row : kARSceneRows) {
        SCOPED_TRACE(row.idParam);
        // The id contains the parameter name and is therefore different for each row; a path made
        // from the wrong id would not match.
        const std::string id = std::string("id of ") + row.idParam;
        lookup.add(row.kind, id);
        SEffectUnderTest effect("AR Scene", &lookup);
        ASSERT_NE(effect.desc, nullptr);
        if (row.declaredAs) {
            // Ties the name in the table to the numeric id, so a row that pairs the wrong two
            // fails here and not later on the path.
            const SVxAppFxParamDef* declared = effect.desc->findParamDef(row.declaredAs);
            ASSERT_NE(declared, nullptr) << row.declaredAs;
            EXPECT_EQ(declared->definition.id, row.fileId);
            // What the file parameter says is replaced for the render, not on the instance.
            effect.instance->setStringParam(row.declaredAs, "declared.xml");
        }
        effect.instance->setStringParam(row.idParam, CVxString::fromStdString(id));
        // Index 2 gives code 4, not the code 1 of index 0, so the comparison also proves that the
        // index was read from these settings.
        effect.settings->SetAspectRatioKind(2);
        effect.instance->applyToSettings(effect.settings.get());
        EXPECT_EQ(effect.stringAt(row.fileId).toStdString(), std::string(row.kind) + "/" + id + "/4");
        if (row.declaredAs) {
            EXPECT_EQ(effect.instance->getStringParam(row.declaredAs), CVxString("declared.xml"));
        }
    }
}

// Separates two cases that could look alike: an empty id makes no query and leaves the file as it
// was, while an id that finds no package overwrites the file with an empty string.
TEST_F(PackageIdResolutionTest, ARSceneClearsTheFileOfAnIdWithoutPackageAndLeavesEmptyIdsAlone)
{
    SEffectUnderTest effect("AR Scene", &lookup);
    ASSERT_NE(effect.desc, nullptr);
    // The marker makes the difference visible, since a parameter that was never filled could not
    // be told from one that was cleared.
    for (const SARSceneRow& row : kARSceneRows)
        effect.settings->SetStringParam(row.fileId, "before.xml");
    // The instance has been given no values yet, so neither its ids nor its file parameters may
    // replace the marker.
    effect.instance->applyToSettings(effect.settings.get());
    EXPECT_EQ(lookup.lookups, 0);
    for (const SARSceneRow& row : kARSceneRows)
        EXPECT_EQ(effect.stringAt(row.fileId), CVxString("before.xml")) << row.idParam;

    // A model and a material of one slot are two packages of two kinds.
    lookup.add("model", "glasses model");
    lookup.add("material", "glasses material");
    effect.instance->setStringParam("Custom Avatar Glasses Model Id", "glasses model");
    effect.instance->setStringParam("Custom Avatar Glasses Material Id", "glasses material");
    // Installed, but as another kind.
    effect.instance->setStringParam("Scene Id", "glasses model");
    effect.instance->applyToSettings(effect.settings.get());
    EXPECT_EQ(effect.stringAt(6300), CVxString("model/glasses model/1"));
    EXPECT_EQ(effect.stringAt(8300), CVxString("material/glasses material/1"));
    // The query was for scene/glasses model, but only model/glasses model exists, so the empty
    // answer replaces the marker.
    EXPECT_EQ(effect.stringAt(200), CVxString());
    // The face model has no id, so it keeps the marker even though other rows were resolved in the
    // same call.
    EXPECT_EQ(effect.stringAt(5600), CVxString("before.xml"));
    // Two hits and one miss. The miss counts because file() raises the counter before it looks,
    // and the rows with empty ids add nothing.
    EXPECT_EQ(lookup.lookups, 3);
}

// The code is 1 shifted left by the index, for indexes from 0 to 12. Index 5 gives 32 and index 12
// gives 4096, while 13 and -1 fall outside the range and give 1, the same as index 0.
TEST_F(PackageIdResolutionTest, TheRendersAspectRatioIndexPicksTheFile)
{
    lookup.add("scene", "scene");
    lookup.add("videofx", "look", "Storyboard");
    const struct {
        std::int32_t index;
        const char* code;
    } cases[] = { { 0, "1" }, { 1, "2" }, { 5, "32" }, { 12, "4096" }, { 13, "1" }, { -1, "1" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        // Both effects are built anew for each case, so a path from the previous index cannot
        // satisfy the check.
        SEffectUnderTest scene("AR Scene", &lookup);
        scene.instance->setStringParam("Scene Id", "scene");
        scene.settings->SetAspectRatioKind(c.index);
        scene.instance->applyToSettings(scene.settings.get());
        EXPECT_EQ(scene.stringAt(200).toStdString(), std::string("scene/scene/") + c.code);
        // Positioner asks through getVideoFxPackageFile, not through a getter that returns the
        // path, yet must arrive at the same code.
        SEffectUnderTest positioner("Positioner", &lookup);
        positioner.instance->setStringParam("Package Id", "look");
        positioner.settings->SetAspectRatioKind(c.index);
        positioner.instance->applyToSettings(positioner.settings.get());
        EXPECT_EQ(positioner.stringAt(1900).toStdString(), std::string("videofx/look/") + c.code);
    }
}

// Runs each row with a flat and a 3D package and starts from instance values that contradict the
// expected result, so a value that was merely passed through fails.
TEST_F(PackageIdResolutionTest, EveryPositionerIdBecomesItsFileAndWhetherA3DStoryboardReadsIt)
{
    lookup.add("videofx", "flat", "Storyboard");
    // Spelled with a small s, and still has to be recognised as a 3D storyboard.
    lookup.add("videofx", "deep", "storyboard 3D");
    for (const SPositionerRow& row : kPositionerRows) {
        SCOPED_TRACE(row.idParam);
        for (const char* id : { "flat", "deep" }) {
            SEffectUnderTest effect("Positioner", &lookup);
            ASSERT_NE(effect.desc, nullptr);
            // make_pair turns the literal "Resource Dir" into a const char*, which gives the three
            // pairs the one type that the braced list needs.
            for (const auto& declared : { std::make_pair(row.fileName, row.fileId),
                     std::make_pair(row.flagName, row.flagId), std::make_pair("Resource Dir", kResourceDirId) }) {
                // Has to stop on null, because the next check dereferences the same result.
                ASSERT_NE(effect.desc->findParamDef(declared.first), nullptr) << declared.first;
                EXPECT_EQ(effect.desc->findParamDef(declared.first)->definition.id, declared.second);
            }
            effect.instance->setStringParam("Resource Dir", "resources");
            effect.instance->setStringParam(row.fileName, "declared.xml");
            // The opposite of what is expected: flat starts as true and must end as false, deep
            // starts as false and must end as true.
            effect.instance->setBoolParam(row.flagName, std::string(id) == "flat");
            effect.instance->setStringParam(row.idParam, id);
            effect.instance->applyToSettings(effect.settings.get());
            // The instance still says "resources"; the resolved package empties the folder in the
            // settings only.
            EXPECT_EQ(effect.stringAt(kResourceDirId), CVxString());
            EXPECT_EQ(effect.stringAt(row.fileId).toStdString(), std::string("videofx/") + id + "/1");
            EXPECT_EQ(effect.settings->GetBooleanParam(row.flagId), std::string(id) == "deep");
            EXPECT_EQ(effect.instance->getStringParam(row.fileName), CVxString("declared.xml"));
        }
    }
}

// Unlike AR Scene, where a failed query clears the file, a Positioner row that finds no package
// changes nothing. The file, the flag and the folder stay as the values of the instance filled
// them.
TEST_F(PackageIdResolutionTest, APositionerIdWithoutPackageKeepsWhatTheSettingsHeld)
{
    lookup.add("videofx", "deep", "Storyboard 3D");
    SEffectUnderTest effect("Positioner", &lookup);
    ASSERT_NE(effect.desc, nullptr);
    effect.instance->setStringParam("Resource Dir", "resources");
    effect.instance->setStringParam("Post Description File", "post.xml");
    effect.instance->setBoolParam("Is Post Storyboard 3D", true);
    // This id was not added, so getVideoFxPackageFile returns false and there is neither a path
    // nor an effect name to use.
    effect.instance->setStringParam("Post Package Id", "missing");
    effect.instance->applyToSettings(effect.settings.get());
    EXPECT_EQ(effect.stringAt(kResourceDirId), CVxString("resources"));
    EXPECT_EQ(effect.stringAt(2300), CVxString("post.xml"));
    EXPECT_TRUE(effect.settings->GetBooleanParam(2500));

    // A later row that resolves clears the folder; the unresolved row still keeps its own values.
    effect.instance->setStringParam("Post Package2 Id", "deep");
    effect.instance->applyToSettings(effect.settings.get());
    EXPECT_EQ(effect.stringAt(kResourceDirId), CVxString());
    EXPECT_EQ(effect.stringAt(2300), CVxString("post.xml"));
    // No aspect ratio index was set on these settings, and the path carries code 1.
    EXPECT_EQ(effect.stringAt(3300), CVxString("videofx/deep/1"));
}

// Goes through all listed video effects without a lookup. Two of them must warn on each fill and
// the rest must stay silent, so an effect that starts to resolve ids has to be added to the
// condition here.
TEST_F(PackageIdResolutionTest, OnlyARSceneAndPositionerAskForALookupAndWarnOnEveryFillWithoutOne)
{
    std::vector<CVxByteArray> names;
    listVideoAppFxNames(&names);
    for (const CVxByteArray& name : names) {
        SEffectUnderTest effect(name.constData(), nullptr);
        // Without a descriptor or settings there is nothing to fill, so such a name is passed
        // over.
        if (!effect.desc || !effect.settings)
            continue;
        const bool resolves = name == "AR Scene" || name == "Positioner";
        // Taken anew for each effect, because the log keeps the warnings of the effects before it.
        const std::size_t before = warnings();
        effect.instance->applyToSettings(effect.settings.get());
        // The second fill shows that the warning is repeated and not given once per instance,
        // hence the difference of 2.
        effect.instance->applyToSettings(effect.settings.get());
        EXPECT_EQ(warnings() - before, resolves ? 2u : 0u) << name.constData();
    }

    // Without a lookup the settings keep what the values gave them, ids or not.
    SEffectUnderTest scene("AR Scene", nullptr);
    scene.instance->setStringParam("Scene Id", "scene");
    scene.instance->setStringParam("Description File", "declared.xml");
    scene.instance->applyToSettings(scene.settings.get());
    // AR Scene would clear this file if a lookup had failed to find the id; with no lookup at all,
    // the declared file goes through.
    EXPECT_EQ(scene.stringAt(200), CVxString("declared.xml"));
}

} // namespace
