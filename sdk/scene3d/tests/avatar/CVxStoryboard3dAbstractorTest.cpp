/*
 * Checks how storyboard XML files are read into lists of objects, merged into one scene and
 * written back, and how the entries that hold such a reading are shared through a cache. The tests
 * write small XML files into a test folder, open them through the fixture and compare attributes,
 * parameters and log texts. TakeLogged() empties the log as it reads it, so each call sees what
 * was logged since the last one and the order of these calls matters.
 */
#include "CVxStoryboard3dAbstractor.h"
#include "LoggedFileTest.h"
#include "SVxCustomAvatarDescriptionEntry.h"

#include <QFileInfo>

namespace {

using TextMap = CVxStoryboard3dAbstractorObjectBase::TextMap;

// The length comes from the array and not from a terminator, so a zero byte would not cut the text
// short.
std::string bytesText(const CVxByteArray& bytes)
{
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

class CVxStoryboard3dAbstractorTest : public LoggedFileTest {
protected:
    static CVxString Text(const char* text) { return CVxString::fromUtf8(text); }
    // A missing key gives a marker text, which keeps it apart from a key with an empty value: for
    // the sample below duration gives "" and sceneWidth gives "<absent>".
    static CVxString Value(const TextMap& map, const char* key)
    {
        const auto found = map.find(Text(key));
        return found == map.end() ? Text("<absent>") : found->second;
    }
    // An abstractor of the text written to name.
    std::unique_ptr<CVxStoryboard3dAbstractor> Open(const std::string& name, const std::string& xml, bool layersOnly)
    {
        auto abstractor = std::make_unique<CVxStoryboard3dAbstractor>();
        // A failed open marks the test as failed but does not end it; the abstractor is returned
        // either way and is never null.
        EXPECT_TRUE(abstractor->open(files.Write(name, xml), layersOnly));
        return abstractor;
    }

};

// One document with an example of each reading rule: attributes that are kept and dropped, an
// axis, a parameter without a value, one without a name, a repeated name, a parameter nested too
// deep, and a second object table.
const char* const kAbstractorPart = R"(<?xml version="1.0"?>
<storyboard3d sceneWidth="640" sceneHeight="480" duration="" sortLayer="1" stretch="yes">
  <imageSourceTable><imageSource id="img"/></imageSourceTable>
  <objectTable>
    <camera id="cam" projectionMode="1" nearPlane="0.5" fov="30"><paramSet><param name="fov" value="45"/></paramSet></camera>
    <axis id="ax"/>
    <light id="sun" type="2"><paramSet><param name="intensity" value="0.8"/></paramSet></light>
    <layer id="hair" geometryType="model" source="img" rotOrder="2" extra="x">
      <geometryParamSet><param name="modelFile" value="head.fbx"/><param name="scale"/></geometryParamSet>
      <paramSet><param name="modelFile" value="head.fbx"/><param name="alpha" value="1"/><param name="alpha" value="2"/>
        <param value="nameless"/><note><param name="hidden" value="1"/></note></paramSet>
    </layer>
  </objectTable>
  <objectTable><layer id="second"/></objectTable>
  <linkTable/>
</storyboard3d>)";

TEST_F(CVxStoryboard3dAbstractorTest, ReadsTheStoredAttributesAndParametersOfEveryObject)
{
    const auto abstractor = Open("pkg/parts/hair.xml", kAbstractorPart, false);
    const CVxString folder = files.Path("pkg/parts");
    EXPECT_EQ(abstractor->folder(), folder);
    const TextMap& root = abstractor->rootAttributes();
    // Five root attributes are written and three are kept; sceneWidth is among the dropped ones.
    EXPECT_EQ(root.size(), 3u);
    EXPECT_EQ(Value(root, "sceneHeight"), Text("480"));
    EXPECT_EQ(Value(root, "duration"), Text("")) << "present though empty";
    EXPECT_EQ(Value(root, "sceneWidth"), Text("<absent>"));

    // The camera, the light and one layer of each table make four; the axis makes no object.
    ASSERT_EQ(abstractor->objects().size(), 4u);
    const auto& camera = *abstractor->objects()[0];
    EXPECT_EQ(camera.type(), CVxStoryboard3dAbstractorObjectBase::Camera);
    EXPECT_EQ(camera.id(), Text("cam"));
    EXPECT_EQ(camera.attributes().size(), 2u);
    // The fov attribute is dropped, while the parameter of the same name is read.
    EXPECT_EQ(Value(camera.attributes(), "fov"), Text("<absent>"));
    EXPECT_EQ(Value(camera.parameters(), "fov"), Text("45"));
    EXPECT_EQ(abstractor->objects()[1]->type(), CVxStoryboard3dAbstractorObjectBase::Light);
    const auto& layer = static_cast<const CVxStoryboard3dAbstractorLayer&>(*abstractor->objects()[2]);
    EXPECT_EQ(layer.type(), CVxStoryboard3dAbstractorObjectBase::Layer);
    EXPECT_EQ(layer.attributes().size(), 3u);
    // Only the geometry parameter set joins modelFile with the folder. The same name and value in
    // the plain parameter set stays "head.fbx", as checked below.
    EXPECT_EQ(Value(layer.geometryParameters(), "modelFile"), folder + Text("/head.fbx"));
    EXPECT_EQ(Value(layer.geometryParameters(), "scale"), Text(""));
    EXPECT_EQ(Value(layer.parameters(), "modelFile"), Text("head.fbx"));
    EXPECT_EQ(Value(layer.parameters(), "alpha"), Text("1")) << "the first of a name stays";
    // A parameter without a name is filed under the empty name.
    EXPECT_EQ(Value(layer.parameters(), ""), Text("nameless"));
    // Only direct children of the parameter set are read, so the one inside the note element is
    // passed over.
    EXPECT_EQ(Value(layer.parameters(), "hidden"), Text("<absent>"));
    EXPECT_EQ(abstractor->objects()[3]->id(), Text("second"));
    EXPECT_EQ(TakeLogged(), "");

    const auto layers = Open("pkg/parts/hair2.xml", kAbstractorPart, true);
    // Reading layers only leaves out the camera and the light but still covers both object tables,
    // which moves "hair" from index 2 to 0.
    ASSERT_EQ(layers->objects().size(), 2u);
    EXPECT_EQ(layers->objects()[0]->id(), Text("hair"));
}

TEST_F(CVxStoryboard3dAbstractorTest, OtherRootsMissingFilesAndEmptyIdsLeaveNothingOrEmptyObjects)
{
    // The root itself has to be "storyboard3d"; one nested deeper is not looked for. Opening still
    // succeeds, with no objects.
    EXPECT_TRUE(Open("a.xml", "<scene><storyboard3d duration=\"1\"><objectTable><layer id=\"x\"/></objectTable>"
                              "</storyboard3d></scene>", false)->objects().empty());
    EXPECT_TRUE(Open("b.xml", "<storyboard3d duration=\"1\"><objectTable><layer id=\"x\">", false)->objects().size() == 1)
        << "broken XML keeps what was read";
    CVxStoryboard3dAbstractor missing;
    // The fixture's Open() expects success, so the missing file is opened directly.
    EXPECT_FALSE(missing.open(files.Path("none.xml"), false));
    EXPECT_NE(TakeLogged().find("Failed to open custom avatar description file " + files.Path("none.xml").toStdString() + " due to "),
        std::string::npos);
    EXPECT_TRUE(missing.path().isEmpty());

    const auto nameless = Open("c.xml", "<storyboard3d><objectTable><layer type=\"1\"><paramSet><param name=\"a\" value=\"b\"/>"
                                        "</paramSet></layer></objectTable></storyboard3d>", false);
    // An object without an id stays in the list, but its content is skipped: the parameter "a" is
    // not read, and the written element has an empty id and two empty sets.
    EXPECT_EQ(TakeLogged(), "Id is empty!\n");
    ASSERT_EQ(nameless->objects().size(), 1u);
    EXPECT_TRUE(nameless->objects()[0]->isIdEmpty());
    EXPECT_TRUE(nameless->objects()[0]->parameters().empty());
    const std::string xml = bytesText(nameless->toXml());
    EXPECT_NE(xml.find("<layer id=\"\"><geometryParamSet/><paramSet/></layer>"), std::string::npos) << xml;
}

TEST_F(CVxStoryboard3dAbstractorTest, ModelFilesThatLeaveTheirFolderAreRefused)
{
    // Three ways out of the folder: a step up, an absolute path, and a path that goes down one
    // level and then up two. The refused parameter is left out altogether, not kept with an empty
    // value.
    for (const char* name : { "../head.fbx", "/abs/head.fbx", "a/../../head.fbx" }) {
        const auto abstractor = Open("p/part.xml",
            std::string("<storyboard3d><objectTable><layer id=\"l\"><geometryParamSet><param name=\"modelFile\" value=\"")
                + name + "\"/></geometryParamSet></layer></objectTable></storyboard3d>",
            true);
        // The cast holds because the file was opened for layers only, so its first object is a
        // layer.
        const auto& layer = static_cast<const CVxStoryboard3dAbstractorLayer&>(*abstractor->objects()[0]);
        EXPECT_TRUE(layer.geometryParameters().empty()) << name;
        EXPECT_NE(TakeLogged().find(std::string("Model file ") + name + " leaves the folder"), std::string::npos);
    }
}

TEST_F(CVxStoryboard3dAbstractorTest, MergingSharesObjectsAndKeepsTheFirstRootTexts)
{
    const auto light = Open("light.xml",
        "<storyboard3d duration=\"4000\"><objectTable><light id=\"l\" type=\"0\"/></objectTable></storyboard3d>", false);
    const auto part = Open("part.xml",
        "<storyboard3d duration=\"9\" zBuffer=\"1\"><objectTable><layer id=\"p\"/></objectTable></storyboard3d>", true);
    const auto bare = Open("bare.xml", "<storyboard3d antiAliasing=\"1\"/>", false);
    CVxStoryboard3dAbstractor merged;
    // The order of the merges decides the root texts: duration comes from the light's file, 4000
    // and not 9, and zBuffer is added by the part because no earlier scene had it. The null and
    // the scene without objects add nothing.
    merged.merge(light.get());
    merged.merge(nullptr);
    merged.merge(bare.get());
    merged.merge(part.get());
    EXPECT_EQ(Value(merged.rootAttributes(), "duration"), Text("4000"));
    EXPECT_EQ(Value(merged.rootAttributes(), "zBuffer"), Text("1"));
    EXPECT_EQ(Value(merged.rootAttributes(), "antiAliasing"), Text("<absent>"));
    ASSERT_EQ(merged.objects().size(), 2u);
    // The same pointers come back, so the merged scene shares its objects with the sources and
    // does not copy them.
    EXPECT_EQ(merged.objects()[0].get(), light->objects()[0].get());
    EXPECT_EQ(merged.objects()[1].get(), part->objects()[0].get());

    const CVxByteArray text = merged.toXml();
    // The text is kept from the first toXml(), so a merge after it does not show. Whatever is to
    // be written has to be merged before.
    merged.merge(light.get());
    EXPECT_EQ(merged.toXml(), text) << "made once";

    // The merged text reads back as the same scene.
    const auto reread = Open("merged.xml", bytesText(text), false);
    EXPECT_EQ(reread->rootAttributes(), (TextMap { { Text("duration"), Text("4000") }, { Text("zBuffer"), Text("1") } }));
    ASSERT_EQ(reread->objects().size(), 2u);
    EXPECT_EQ(reread->objects()[0]->type(), CVxStoryboard3dAbstractorObjectBase::Light);
    EXPECT_EQ(reread->objects()[0]->attributes(), light->objects()[0]->attributes());
    EXPECT_EQ(reread->objects()[1]->id(), Text("p"));
}

TEST_F(CVxStoryboard3dAbstractorTest, AnEmptyAbstractorWritesTheEmptyScene)
{
    CVxStoryboard3dAbstractor empty;
    EXPECT_EQ(bytesText(empty.toXml()),
        "<?xml version=\"1.0\"?><storyboard3d><objectTable/></storyboard3d>\n");
}

TEST_F(CVxStoryboard3dAbstractorTest, DescriptionEntriesAreSharedByPathAndFreedByTheirLastUser)
{
    const CVxString path = files.Write("parts/eyes.xml",
        "<storyboard3d><objectTable><camera id=\"c\"/><layer id=\"e\"/></objectTable></storyboard3d>");
    auto cache = std::make_unique<SVxCustomAvatarDescriptionEntry::Cache>();
    auto entry = createDescriptionEntry(cache.get(), path, 3, true);
    EXPECT_EQ(entry->cache, cache.get());
    EXPECT_EQ(entry->partIndex, 3);
    EXPECT_EQ(entry->folder, files.Path("parts"));
    // The file holds a camera and a layer; the last argument limits the reading to the layer.
    EXPECT_EQ(entry->abstractor->objects().size(), 1u);
    const SVxCustomAvatarDescriptionEntry* shared = entry.get();
    ASSERT_TRUE(cache->add(path, entry));
    // Adding leaves one use with the adder and acquiring takes a second, so it needs two put()
    // calls before the path is no longer registered.
    EXPECT_EQ(cache->acquire(path), shared);
    cache->put(shared);
    cache->put(shared);
    EXPECT_EQ(cache->acquire(path), nullptr);

    // A file that cannot be read still gives an entry with its path and an abstractor without
    // objects, so it can be put into the cache like any other.
    auto unreadable = createDescriptionEntry(cache.get(), files.Path("gone.xml"), 12, false);
    EXPECT_TRUE(unreadable->abstractor->objects().empty());
    EXPECT_EQ(unreadable->path, files.Path("gone.xml"));
    ASSERT_TRUE(cache->add(unreadable->path, unreadable));
    // Discards the message about the missing file, so that the last check sees only what the cache
    // logs when it is destroyed.
    TakeLogged();
    // The entry of gone.xml was never put back and is the one object counted; the entry of
    // eyes.xml went with its second put().
    cache.reset();
    EXPECT_EQ(TakeLogged(), "1 object(s) have not been destroyed yet!!!\n");
}

} // namespace
