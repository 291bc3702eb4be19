// Makeup description files read for a package slot: each case is a document and the features and
// layers it yields, written out as one line, with what it logged. The layers' material files, the
// views the makeup effect reads and the files that cannot be read are checked beside the table.
#include "CVxMakeupDescription.h"
#include "CVxMakeupDescriptionEffect.h"
#include "CVxMakeupEffectLayer3D.h"
#include "CVxMakeupEffectLayerFlat.h"
#include "CVxMakeupRegistry.h"
#include "LoggedFileTest.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Finds the concrete kind of the layer by casts and writes its values, such as "2D(b,p.xml,1)" for
// a regional flat layer. A 3D layer adds the number of overrides for each material name, as in
// "mat:skin=2". Numbers take the stream's default format, so an intensity of 0.000005 reads 5e-06
// and a flag reads 1 or 0.
std::string makeupLayerLine(const CVxMakeupEffectLayer& layer)
{
    std::ostringstream line;
    const std::string id = layer.id().toStdString();
    if (const auto* scene = dynamic_cast<const CVxMakeupEffectLayer3D*>(&layer)) {
        line << "3D(" << id << "," << scene->source().toStdString();
        for (const auto& [key, file] : scene->materials())
            line << ",mat:" << key.toStdString() << "=" << file->materials().size();
    } else if (const auto* flat = dynamic_cast<const CVxMakeupEffectLayer2D*>(&layer)) {
        line << "2D(" << id << "," << flat->source().toStdString() << "," << flat->isRegional();
    } else if (const auto* warp = dynamic_cast<const CVxMakeupEffectLayerDistortion*>(&layer)) {
        line << "warp(" << id << "," << warp->source().toStdString() << "," << warp->intensity();
    } else if (const auto* highlight = dynamic_cast<const CVxMakeupEffectLayerHighlight*>(&layer)) {
        line << "hl(" << id << "," << highlight->intensity();
    }
    line << (layer.isNeutral() ? ",neutral)" : ")");
    return line.str();
}

// "id(r,g,b,a) layer layer; id(...) ...".
std::string makeupLine(const CVxMakeupDescription* description)
{
    // A load that gave nothing reads "none", which keeps it apart from a description without
    // effects, whose line would be empty.
    if (!description)
        return "none";
    std::ostringstream line;
    for (const auto& effect : description->effects()) {
        // The stream is still empty at the first effect, so the separator stands between effects
        // and not before them.
        if (line.tellp() > 0)
            line << "; ";
        const std::array<float, 4>& c = effect->textureColour();
        line << effect->id().toStdString() << "(" << c[0] << "," << c[1] << "," << c[2] << "," << c[3] << ")";
        for (const auto& layer : effect->layers())
            line << " " << makeupLayerLine(*layer);
    }
    return line.str();
}

// Loads documents against a registry that belongs to the fixture. The descriptions are handed its
// address, and as locals of the test bodies they are gone before it is.
class CVxMakeupDescriptionTest : public LoggedFileTest {
protected:
    // Writes the document into the folder "pkg", which becomes the package's folder, so material
    // sources are looked up from there. Another call in the same test overwrites the file.
    std::unique_ptr<CVxMakeupDescription> Load(const std::string& document, std::int32_t packageType)
    {
        return CVxMakeupDescription::load(&registry, files.Write("pkg/makeup.xml", document), packageType);
    }

    CVxMakeupRegistry registry;
};

struct SMakeupCase {
    const char* name;
    // 0 is the full package, which takes an effect of any id. Another number is a feature's layer
    // index plus one and admits that feature alone: 2 takes "eyebrow", whose index is 1.
    std::int32_t packageType;
    const char* document;
    const char* read;
    // Compared as a whole, so an empty text demands that loading logged nothing.
    const char* logged;
};

// Some values take a closer look. In "1,,0.5,0" the empty part is passed over, which leaves the
// three components 1, 0.5 and 0, and three components get an alpha of 1. A part that is no number
// counts as 0, so "a,1,b" gives 0,1,0,1, while two components leave the colour all zero. An
// intensity of 0.00001 is still neutral and 0.00002 is not. The text "strong" reads as 0 and makes
// the highlight neutral, but an empty intensity counts as absent and gives full strength.
const SMakeupCase kMakeupCases[] = {
    { "each kind of layer with its attributes", 0,
        R"(<makeup><effect id="lip" textureColor="1,0.5,0">
             <effect3D id="a" source="lip.xml"/><effect2D id="b" source="p.xml" regional="Yes"/>
             <distortion id="c" source="w.xml" intensity="0.5"/><highlight id="d" intensity="2"/>
           </effect></makeup>)",
        "lip(1,0.5,0,1) 3D(a,lip.xml) 2D(b,p.xml,1) warp(c,w.xml,0.5) hl(d,2)", "" },
    { "layers without a source are dropped; a bare highlight is kept at full strength", 0,
        R"(<makeup><effect id="eyebrow"><effect2D id="x"/><effect3D/><distortion intensity="1"/>
             <highlight/></effect></makeup>)",
        "eyebrow(0,0,0,0) hl(,1)", "" },
    { "intensities at, below and above the neutral threshold, and one that is no number", 0,
        R"(<makeup><effect id="lip"><distortion source="a" intensity="0.000005"/>
             <distortion source="b" intensity="0.00001"/><distortion source="c" intensity="0.00002"/>
             <highlight intensity="strong"/><highlight intensity=""/></effect></makeup>)",
        "lip(0,0,0,0) warp(,a,5e-06,neutral) warp(,b,1e-05,neutral) warp(,c,2e-05) hl(,0,neutral) hl(,1)", "" },
    { "regional texts", 0,
        R"(<makeup><effect id="lip"><effect2D source="1" regional="1"/><effect2D source="2" regional="true"/>
             <effect2D source="3" regional="0"/><effect2D source="4" regional="no"/><effect2D source="5"/>
           </effect></makeup>)",
        "lip(0,0,0,0) 2D(,1,1) 2D(,2,1) 2D(,3,0) 2D(,4,0) 2D(,5,0)", "" },
    { "unknown elements are skipped whole, children and all", 0,
        R"(<?xml version="1.0"?><!-- a package --><makeup><note><effect id="eyeball"><highlight/></effect></note>
             <effect id="lip"><effect2D source="a.xml"><extra><effect2D source="inner.xml"/></extra></effect2D>
               <bogus><highlight/></bogus><effect2D source="b.xml"/></effect></makeup>)",
        "lip(0,0,0,0) 2D(,a.xml,0) 2D(,b.xml,0)", "" },
    { "texture colours of four, three with an empty part, and two components", 0,
        R"(<makeup><effect id="lip" textureColor="0.25,0.5,0.75,0.5"><highlight/></effect>
             <effect id="eyebrow" textureColor="1,,0.5,0"><highlight/></effect>
             <effect id="blusher" textureColor="1,2"><highlight/></effect>
             <effect id="shadow" textureColor="a,1,b"><highlight/></effect></makeup>)",
        "lip(0.25,0.5,0.75,0.5) hl(,1); eyebrow(1,0.5,0,1) hl(,1); blusher(0,0,0,0) hl(,1); shadow(0,1,0,1) hl(,1)",
        "" },
    { "a feature's own package drops the effects of other features", 2,
        R"(<makeup><effect id="eyebrow"><highlight/></effect>
             <effect id="lip"><effect2D source="a.xml"/><effect id="eyebrow"/></effect></makeup>)",
        "eyebrow(0,0,0,0) hl(,1)", "Invalid effect id: lip for package type: 2\n" },
    { "the full package keeps any id, but each only once", 0,
        R"(<makeup><effect id="lip"><highlight intensity="1"/></effect>
             <effect id="lip"><highlight intensity="2"/></effect><effect id="nose"><highlight/></effect></makeup>)",
        "lip(0,0,0,0) hl(,1); nose(0,0,0,0) hl(,1)", "Makeup: more than one effect has the Id: lip\n" },
    { "layers of one id are both kept", 0,
        R"(<makeup><effect id="lip"><highlight id="h" intensity="1"/><highlight id="h" intensity="2"/>
           </effect></makeup>)",
        "lip(0,0,0,0) hl(h,1) hl(h,2)", "Makeup: more than one layer has the Id: h\n" },
    { "effects without layers or without an id are dropped", 0,
        R"(<makeup><effect id="lip"><effect2D/></effect><effect><highlight/></effect>
             <effect id="eyeball"><highlight/></effect></makeup>)",
        "eyeball(0,0,0,0) hl(,1)", "" },
    { "a file whose effects all lack layers loads as nothing", 0,
        R"(<makeup><effect id="lip"/><effect id="eyebrow"><effect3D/></effect></makeup>)", "none", "" },
    { "an XML error ends reading with what was read", 0,
        R"(<makeup><effect id="lip"><highlight/></effect><effect id="eyebrow"><highlight></effect>
             <effect id="blusher"><highlight/></effect></makeup>)",
        "lip(0,0,0,0) hl(,1); eyebrow(0,0,0,0) hl(,1)", "" },
    { "a root of another name", 0, R"(<package><makeup><effect id="lip"><highlight/></effect></makeup></package>)",
        "none", "" },
    { "a document without makeup", 0, "<other/>", "none", "" },
};

// Adds the table's parameter in a class of its own, so that the plain tests below can use the base
// fixture, where no parameter is set.
class CVxMakeupDescriptionCaseTest : public CVxMakeupDescriptionTest,
                                     public testing::WithParamInterface<SMakeupCase> { };

} // namespace

TEST_P(CVxMakeupDescriptionCaseTest, ReadsWhatTheDocumentHolds)
{
    const SMakeupCase& c = GetParam();
    const std::unique_ptr<CVxMakeupDescription> description = Load(c.document, c.packageType);
    EXPECT_EQ(makeupLine(description.get()), c.read);
    EXPECT_EQ(TakeLogged(), c.logged);
    // Cases that read "none" have no description to ask. For the others the type must be the one
    // passed in, and the folder the one that holds the file, without the file's name.
    if (description) {
        EXPECT_EQ(description->packageType(), c.packageType);
        EXPECT_EQ(description->folder(), files.Path("pkg"));
    }
}

// Test names may hold only letters, digits and underscores, so the cases' sentences cannot serve
// and the index is used: the first row runs as "case0". A row put in the middle renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(Documents, CVxMakeupDescriptionCaseTest, testing::ValuesIn(kMakeupCases),
    [](const testing::TestParamInfo<SMakeupCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(CVxMakeupDescriptionTest, MaterialFilesComeFromInsideThePackageOnly)
{
    files.Write("pkg/skin.json", R"({"materials": [{"index": 1}, {"index": 2}]})");
    files.Write("pkg/empty.json", R"({"materials": []})");
    // A valid material file, so its place outside the package is the one reason for the "out"
    // entry below to be left out.
    files.Write("outside.json", R"({"materials": [{"index": 1}]})");
    const auto description = Load(R"(<makeup><effect id="lip"><effect3D source="lip.xml"><materialTable>
        <material id="skin.png" source="skin.json"/><material id="skin.png" source="outside.json"/>
        <material id="skin.jpg" source="skin.json"/><material id="gone" source="missing.json"/>
        <material id="void" source="empty.json"/><material id="out" source="../outside.json"/>
        <other/></materialTable><extra/></effect3D><highlight/></effect></makeup>)",
        1);
    // Six materials leave one entry. The names "skin.png" and "skin.jpg" both lose their extension
    // and become "skin", of which the first is kept with its two overrides. The missing file, the
    // one with an empty list and the one outside the folder add nothing, and the unknown elements
    // do not end the reading of the layer or of the highlight after it.
    EXPECT_EQ(makeupLine(description.get()), "lip(0,0,0,0) 3D(,lip.xml,mat:skin=2) hl(,1)");
    const std::string logged = TakeLogged();
    EXPECT_NE(logged.find("missing.json"), std::string::npos) << logged;
    EXPECT_NE(logged.find("../outside.json"), std::string::npos) << logged;

    // What the makeup effect reads: the layer's overrides by material name and index.
    const SVxMakeupPackageLayerSet& set = description->findEffect(CVxString("lip"))->layerSet();
    EXPECT_EQ(set.folder, files.Path("pkg"));
    ASSERT_EQ(set.layers.size(), 2u);
    // One material file becomes one entry for each index it lists, here 1 and 2, all under the
    // same material name.
    ASSERT_EQ(set.layers[0].materials.size(), 2u);
    EXPECT_EQ(set.layers[0].materials[0].materialName, CVxString("skin"));
    EXPECT_EQ(set.layers[1].kind, VxMakeupLayerHighlight);
    // The document gives the highlight no id; the view is numbered by its place in the set.
    EXPECT_EQ(set.layers[1].id, 1);
}

TEST_F(CVxMakeupDescriptionTest, ViewsCarryEachLayersValuesAndLeadBackToIt)
{
    const auto description = Load(R"(<makeup><effect id="eyebrow" textureColor="0.5,0.25,1">
        <effect2D source="brow.xml" regional="true"/><distortion source="warp.xml" intensity="0.5"/>
        <highlight intensity="0.75"/></effect></makeup>)",
        0);
    // Checked before front() is called. A description that loads holds at least one effect, since
    // a file left without effects loads as null.
    ASSERT_NE(description, nullptr);
    const CVxMakeupDescriptionEffect& effect = *description->effects().front();
    // Kept as a reference on purpose: layerOf() knows the effect's own views, and those in a
    // copied set would lead to no layer.
    const SVxMakeupPackageLayerSet& set = effect.layerSet();
    EXPECT_EQ(set.typeName, CVxString("eyebrow"));
    // The document gives three components, so the fourth value is the alpha of 1 that is filled
    // in.
    EXPECT_EQ(set.colour, (std::array<float, 4> { 0.5f, 0.25f, 1, 1 }));
    ASSERT_EQ(set.layers.size(), 3u);
    EXPECT_EQ(set.layers[0].source, CVxString("brow.xml"));
    EXPECT_TRUE(set.layers[0].regional);
    EXPECT_EQ(set.layers[1].kind, VxMakeupLayerDistortion);
    EXPECT_FLOAT_EQ(set.layers[1].intensity, 0.5f);
    EXPECT_FLOAT_EQ(set.layers[2].intensity, 0.75f);
    for (std::size_t i = 0; i < set.layers.size(); ++i)
        EXPECT_EQ(effect.layerOf(set.layers[i]), effect.layers()[i].get());
    // Equal in its values to the view it was copied from, so the null answer shows that layerOf()
    // goes by the object and not by what it holds.
    const SVxMakeupPackageLayer copy = set.layers[0];
    EXPECT_EQ(effect.layerOf(copy), nullptr) << "only the effect's own views lead back";
}

TEST_F(CVxMakeupDescriptionTest, AFileThatDoesNotOpenLoadsNothing)
{
    const CVxString path = files.Path("pkg/absent.xml");
    EXPECT_EQ(CVxMakeupDescription::load(&registry, path, 0), nullptr);
    const std::string logged = TakeLogged();
    // Searching backwards from position 0 can match only at the start, so this checks the prefix.
    // The reason that follows "due to" comes from the system and is left open.
    EXPECT_EQ(logged.rfind("Failed to open makeup description file " + path.toStdString() + " due to ", 0), 0u)
        << logged;

    CVxMakeupDescription unread(&registry);
    unread.open(path, 3);
    // A failed open must not leave the object with the type 3 it was asked for; it still reports
    // -1, the value for no package.
    EXPECT_EQ(unread.packageType(), -1);
    // Drops whatever the second attempt logged, as its text is not compared.
    TakeLogged();
}

TEST(CVxMakeupRegistryTest, FeatureNumbersMatchExactly)
{
    const std::pair<const char*, std::int32_t> rows[] = { { "lip", 0 }, { "eyebrow", 1 }, { "eyeshadow", 2 },
        { "eyelash", 3 }, { "eyeliner", 4 }, { "blusher", 5 }, { "shadow", 6 }, { "brighten", 7 }, { "eyeball", 8 },
        { "Lip", -1 }, { "", -1 }, { "nose", -1 } };
    for (const auto& [name, index] : rows) {
        EXPECT_EQ(CVxMakeupRegistry::layerIndex(CVxString(name)), index) << name;
        // A package type is the layer index plus one, which leaves 0 for the full package:
        // "eyebrow" has index 1 and type 2. An unknown name must stay at -1, because adding one
        // would give 0 and make it pass for the full package. Case matters, so "Lip" is unknown.
        EXPECT_EQ(CVxMakeupRegistry::packageType(CVxString(name)), index < 0 ? -1 : index + 1) << name;
    }
}

// Two uses loaded one package at once and the other registered it first: the refused copy goes, and
// both uses hold the registered description, which their puts give back cleanly.
TEST_F(CVxMakeupDescriptionTest, ARefusedAddTakesTheRegisteredDescriptionInstead)
{
    const CVxString path = files.Write("pkg/makeup.xml", R"(<makeup><effect id="lip"><highlight/></effect></makeup>)");
    // Loading does not register anything, so the same path gives two separate descriptions here.
    std::unique_ptr<CVxMakeupDescription> first = CVxMakeupDescription::load(&registry, path, 1);
    std::unique_ptr<CVxMakeupDescription> second = CVxMakeupDescription::load(&registry, path, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The registry takes over the description and returns a borrowed pointer that counts as one
    // use.
    CVxMakeupDescription* registered = registry.addOrAcquire(path, std::move(first));
    ASSERT_NE(registered, nullptr);
    // The key is taken, so the second description is not added; the caller gets the registered one
    // and a second use of it.
    EXPECT_EQ(registry.addOrAcquire(path, std::move(second)), registered);
    EXPECT_EQ(TakeLogged(), "Try to add an object whose key already existed!\n");

    // The uses go from two to one here, back to two with the acquire, and to none with the two
    // puts after it. Only then does acquire() find nothing under the path. An acquire that
    // succeeds is itself a use and needs its own put.
    registry.descriptions().put(registered);
    EXPECT_EQ(registry.descriptions().acquire(path), registered) << "one use is left";
    registry.descriptions().put(registered);
    registry.descriptions().put(registered);
    EXPECT_EQ(registry.descriptions().acquire(path), nullptr);
    EXPECT_EQ(TakeLogged(), "");
}
