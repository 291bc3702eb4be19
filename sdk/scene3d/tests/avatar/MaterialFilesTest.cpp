/*
 * Checks two readers of material JSON files: the custom avatar entry, made through a cache, and
 * the material info file. The tests write a file, read it and compare the materials by index,
 * along with the exact or partial log text. They cover defaults, values of the wrong type,
 * repeated indices, texture paths and files that cannot be read.
 */
#include "CVxMaterialInfoFile.h"
#include "LoggedFileTest.h"
#include "NumericLocale.h"
#include "SVxCustomAvatarMaterialEntry.h"

#include <array>

namespace {

class MaterialFilesTest : public LoggedFileTest {
protected:
    // The materials of a custom avatar material file holding the elements.
    std::unique_ptr<SVxCustomAvatarMaterialEntry> Entry(const std::string& elements, const std::string& name = "m.json")
    {
        // Wraps the elements in the "materials" array that the reader looks for; the 2 is the part
        // index that a later test expects back.
        return createMaterialEntry(&cache, files.Write(name, "{\"materials\": [" + elements + "]}"), 2);
    }

    SVxCustomAvatarMaterialEntry::Cache cache;
};

using Color = std::array<float, 4>;

// Copies the four floats into an array, since raw float arrays cannot be compared by value with
// ==.
Color colorOf(const float* color)
{
    return { color[0], color[1], color[2], color[3] };
}

TEST_F(MaterialFilesTest, ValuesTakeTheirDefaultsAndFallBackOnOtherTypes)
{
    struct SCase {
        const char* element;
        Color diffuse, ambient;
        float shininess, opacity;
    };
    // A missing value takes its default, but one of the wrong type reads as zero, so an
    // ambientColor of [1] also loses its alpha of 1. Three components leave alpha at 0. In
    // "1,,x,0.25" the two parts between the numbers fill just one place, with 0, so 0.25 comes
    // third. An opacity of 1e300 is limited to the largest float.
    const SCase cases[] = {
        { "{\"index\": 1}", { 1, 1, 1, 1 }, { 0, 0, 0, 1 }, 20, 1 },
        { "{\"index\": 1, \"diffuseColor\": \"0.5,0.5,0.5\", \"shininess\": 7.5}", { 0.5f, 0.5f, 0.5f, 0 }, { 0, 0, 0, 1 }, 7.5f, 1 },
        { "{\"index\": 1, \"diffuseColor\": 3, \"ambientColor\": [1], \"shininess\": \"9\", \"opacity\": null}",
            { 0, 0, 0, 0 }, { 0, 0, 0, 0 }, 0, 0 },
        { "{\"index\": 1, \"diffuseColor\": \"1,,x,0.25\", \"opacity\": 1e300}", { 1, 0, 0.25f, 0 }, { 0, 0, 0, 1 }, 20, 3.4028235e38f },
    };
    // German writes a decimal comma; "0.5,0.5,0.5" must still be three numbers split at the
    // commas.
    for (ENumericLocale locale : { ENumericLocale::C, ENumericLocale::German }) {
        UseNumericLocale(locale);
        for (const SCase& c : cases) {
            const auto entry = Entry(c.element);
            ASSERT_EQ(entry->materials.size(), 1u) << c.element;
            const SVxCustomAvatarMaterial& material = entry->materials.at(1);
            EXPECT_EQ(colorOf(material.diffuseColor), c.diffuse) << c.element;
            EXPECT_EQ(colorOf(material.ambientColor), c.ambient) << c.element;
            EXPECT_EQ(colorOf(material.specularColor), (Color { 1, 1, 1, 1 })) << c.element;
            EXPECT_EQ(colorOf(material.emissiveColor), (Color { 0, 0, 0, 1 })) << c.element;
            EXPECT_EQ(material.shininess, c.shininess) << c.element;
            EXPECT_EQ(material.opacity, c.opacity) << c.element;
            EXPECT_EQ(material.reflectivity, 0) << c.element;
        }
    }
    UseNumericLocale(ENumericLocale::C);
}

TEST_F(MaterialFilesTest, IndicesChooseRecordsAndTheFirstOfAnIndexWins)
{
    // The second record with index 3 loses to the first. The one without an index is dropped, as
    // are the empty object, the number and the text. That leaves two materials, 3 and 0.
    const auto entry = Entry("{\"index\": 3, \"name\": \"first\"}, {\"index\": 3, \"name\": \"second\"},"
                             "{\"name\": \"no index\", \"diffuseTexture\": \"t.png\"}, {\"index\": 2.5, \"name\": \"half\"},"
                             "{\"index\": \"7\", \"name\": 5}, {}, 4, \"text\"",
        "skin.v2.json");
    ASSERT_EQ(entry->materials.size(), 2u);
    EXPECT_EQ(entry->materials.at(3).name, CVxString("first"));
    EXPECT_EQ(entry->materials.at(0).name, CVxString("half")) << "2.5 and \"7\" are index 0; the first stays";
    EXPECT_EQ(entry->materials.at(3).index, 3);
    // The base name ends at the first dot: "skin.v2.json" gives "skin".
    EXPECT_EQ(entry->baseName, CVxString("skin"));
    EXPECT_EQ(entry->folder, files.Folder());
    EXPECT_EQ(entry->partIndex, 2);
    EXPECT_EQ(entry->cache, &cache);
    EXPECT_EQ(TakeLogged(), "");
}

TEST_F(MaterialFilesTest, TexturesJoinTheFolderUnlessTheyLeaveIt)
{
    // Two textures that stay inside, an empty one, and two that leave the folder by a step up or
    // an absolute path. The empty one must stay empty and not become the folder's own path.
    const CVxString path = files.Write("pkg/info.json",
        "{\"materials\": [{\"index\": 0, \"diffuseTexture\": \"d.png\", \"mouthClosedDiffuseTexture\": \"m.png\","
        "\"normalTexture\": \"\", \"specularTexture\": \"../s.png\", \"reflectionTexture\": \"/etc/r.png\"}]}");
    const CVxMaterialInfoFile info(path);
    ASSERT_EQ(info.materials().size(), 1u);
    const SVxMaterialInfo& material = info.materials().at(0);
    const CVxString folder = files.Path("pkg");
    EXPECT_EQ(info.folder(), folder);
    EXPECT_EQ(material.diffuseTexture, folder + CVxString("/d.png"));
    EXPECT_EQ(material.mouthClosedDiffuseTexture, folder + CVxString("/m.png"));
    EXPECT_TRUE(material.normalTexture.isEmpty());
    EXPECT_TRUE(material.specularTexture.isEmpty());
    EXPECT_TRUE(material.reflectionTexture.isEmpty());
    const std::string logged = TakeLogged();
    EXPECT_NE(logged.find("Texture ../s.png leaves the folder"), std::string::npos) << logged;
    EXPECT_NE(logged.find("Texture /etc/r.png leaves the folder"), std::string::npos) << logged;

    // The custom avatar's reader does not know the mouth-closed texture.
    const auto entry = createMaterialEntry(&cache, path, 0);
    EXPECT_EQ(entry->materials.at(0).diffuseTexture, folder + CVxString("/d.png"));
}

TEST_F(MaterialFilesTest, FilesThatCannotBeReadYieldNoMaterials)
{
    const CVxString missing = files.Path("missing.json");
    const auto entry = createMaterialEntry(&cache, missing, 1);
    EXPECT_TRUE(entry->materials.empty());
    // After a failed open the entry exists but has neither path nor base name, so the caller
    // cannot learn from it which file was meant.
    EXPECT_TRUE(entry->path.isEmpty());
    EXPECT_TRUE(entry->baseName.isEmpty());
    EXPECT_NE(TakeLogged().find("Failed to open custom avatar material file " + missing.toStdString() + " due to "),
        std::string::npos);
    const CVxMaterialInfoFile info(missing);
    EXPECT_NE(TakeLogged().find("Failed to open material info file " + missing.toStdString() + " due to "),
        std::string::npos);

    // The array is never closed, so the file opens but does not parse. Each reader reports this
    // with its own wording, and exactly once.
    const CVxString broken = files.Write("broken.json", "{\"materials\": [");
    EXPECT_TRUE(createMaterialEntry(&cache, broken, 1)->materials.empty());
    EXPECT_EQ(TakeLogged(), "Custom avatar material file: " + broken.toStdString() + " is invalid!\n");
    EXPECT_TRUE(CVxMaterialInfoFile(broken).materials().empty());
    EXPECT_EQ(TakeLogged(), "Material info file: " + broken.toStdString() + " is invalid!\n");

    // Valid JSON without a materials array is not an error: a missing key, an array as the root
    // and an object in place of the array all give no materials and log nothing.
    for (const char* quiet : { "{}", "[]", "{\"materials\": {\"index\": 1}}" }) {
        const auto entry = createMaterialEntry(&cache, files.Write("quiet.json", quiet), 1);
        EXPECT_TRUE(entry->materials.empty()) << quiet;
        EXPECT_EQ(TakeLogged(), "") << quiet;
    }
}

} // namespace
