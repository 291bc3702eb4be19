// World matrices of scene objects: the composition of translation, rotation orders, scale and
// anchors, the aspect correction of layers, linkers, expressions that read the output's shape,
// and a generated scene checked against matrices built with glm from the same key values.
#include "CVxStoryboard3DLayer.h"
#include "CVxStoryboard3DLight.h"
#include "Storyboard3DSceneTest.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Layer() reads a scene with one layer whose id is "l", and WorldOf() evaluates a description and
// hands back one object's matrix. A test may evaluate the same description again with another time
// or aspect, so nothing from the first evaluation may stick.
class CVxStoryboard3DTransformTest : public Storyboard3DSceneTest {
protected:
    // A layer with the parameters as "param" elements and the attributes as written.
    std::unique_ptr<CVxStoryboard3DSceneDescription> Layer(const std::string& params, const std::string& attributes = "")
    {
        return Read(Scene("<layer id=\"l\" geometryType=\"plane\" " + attributes + "><paramSet>" + params
            + "</paramSet></layer>"));
    }

    // The id must exist in the scene, because the found object is dereferenced at once. The matrix
    // is returned by value, so a call such as WorldOf(*Layer(...), "l") may drop its description
    // at the end of the expression.
    static CVxMatrix4x4 WorldOf(CVxStoryboard3DSceneDescription& description, const char* id, double time = 0,
        double aspect = 16.0 / 9.0)
    {
        description.Evaluate(time, aspect, nullptr);
        return description.FindObject(CVxString(CVxLatin1String(id)))->worldMatrix();
    }

    // The stream writes six significant digits, so a value needing more would reach the scene
    // rounded and differ from the one given to glm.
    static std::string Param(const char* name, double value)
    {
        std::ostringstream text;
        text << "<param name=\"" << name << "\" value=\"" << value << "\"/>";
        return text.str();
    }
};

// glm stores matrices column by column, so row r of column c is element c * 4 + r: the x
// translation is element 12 in glm and actual(0, 3) here.
void expectMatrix(const CVxMatrix4x4& actual, const glm::mat4& expected, float tolerance = 1e-4f)
{
    const float* columns = glm::value_ptr(expected);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            // The tolerance is absolute up to a magnitude of 1 and relative above it: 0.5 may be
            // off by 0.0001, 1000 by 0.1.
            EXPECT_NEAR(actual(row, column), columns[column * 4 + row], tolerance * std::max(1.0f, std::fabs(columns[column * 4 + row])))
                << "row " << row << ", column " << column;
        }
    }
}

void expectPoint(const CVxVector3D& actual, float x, float y, float z)
{
    EXPECT_NEAR(actual.x, x, 1e-3f);
    EXPECT_NEAR(actual.y, y, 1e-3f);
    EXPECT_NEAR(actual.z, z, 1e-3f);
}

// Takes degrees as the scene parameters do. In a product of these matrices the rightmost turn acts
// on a point first.
glm::mat4 rotation(float degrees, const glm::vec3& axis)
{
    return glm::rotate(glm::mat4(1), glm::radians(degrees), axis);
}

const glm::vec3 kX(1, 0, 0);
const glm::vec3 kY(0, 1, 0);
const glm::vec3 kZ(0, 0, 1);

TEST_F(CVxStoryboard3DTransformTest, LayersComposeTranslationRotationScaleAndAnchor)
{
    // With no parameters, the defaults must cancel out: scale 1, and 0 for translation, rotation
    // and anchor.
    EXPECT_TRUE(WorldOf(*Layer(""), "l").isIdentity());

    // Two quarter turns make the order visible. With "xyz" the Y turn acts first and takes (1, 0,
    // 0) to (0, 0, -1), which the X turn takes to (0, 1, 0); with "zyx" the X turn leaves the
    // point alone and it ends at (0, 0, -1).
    const std::string turned = Param("rotX", 90) + Param("rotY", 90);
    expectMatrix(WorldOf(*Layer(turned, "rotOrder=\"xyz\""), "l"), rotation(90, kX) * rotation(90, kY));
    expectMatrix(WorldOf(*Layer(turned, "rotOrder=\"zyx\""), "l"), rotation(90, kY) * rotation(90, kX));
    // The order compares case-sensitively.
    expectMatrix(WorldOf(*Layer(turned, "rotOrder=\"XYZ\""), "l"), rotation(90, kY) * rotation(90, kX));

    // A turn of 0.005 degrees counts as none, while 0.01 must still be applied. The sine of 0.01
    // degrees is about 0.000175, just above the 0.0001 that expectMatrix allows, so a dropped turn
    // would fail.
    EXPECT_TRUE(WorldOf(*Layer(Param("rotZ", 0.005)), "l").isIdentity());
    expectMatrix(WorldOf(*Layer(Param("rotZ", 0.01)), "l"), rotation(0.01f, kZ));

    const std::string all = Param("transX", 10) + Param("transY", -20) + Param("transZ", 30) + Param("rotZ", 45)
        + Param("scaleX", 2) + Param("scaleY", 3) + Param("scaleZ", 4) + Param("anchorX", 100) + Param("anchorY", 5);
    const glm::vec3 anchor(100, 5, 0);
    // Scale stands to the right of the rotation, so it stretches the layer along its own axes
    // before the turn. Three different factors make a swapped order or axis show up.
    const glm::mat4 rotateScale = rotation(45, kZ) * glm::scale(glm::mat4(1), glm::vec3(2, 3, 4));
    // The anchor is subtracted first and added back with the translation, which here makes (110,
    // -15, 30).
    expectMatrix(WorldOf(*Layer(all), "l"),
        glm::translate(glm::mat4(1), glm::vec3(10, -20, 30) + anchor) * rotateScale * glm::translate(glm::mat4(1), -anchor));
    // With the flag the anchor is subtracted but not added back, so the anchor point lands on the
    // translation itself, (10, -20, 30).
    expectMatrix(WorldOf(*Layer(all, "refImageCenter=\"true\""), "l"),
        glm::translate(glm::mat4(1), glm::vec3(10, -20, 30)) * rotateScale * glm::translate(glm::mat4(1), -anchor));

    // The anchor is the pivot: it stays where it is, or moves to the origin with the flag.
    const std::string pivoted = Param("anchorX", 100) + Param("rotZ", 30) + Param("scaleX", 3);
    // Subtracting the anchor takes (100, 0, 0) to the origin, where neither turn nor scale can
    // move it; only adding the anchor back decides between 100 and 0.
    expectPoint(WorldOf(*Layer(pivoted), "l").map({ 100, 0, 0 }), 100, 0, 0);
    expectPoint(WorldOf(*Layer(pivoted, "refImageCenter=\"true\""), "l").map({ 100, 0, 0 }), 0, 0, 0);
}

TEST_F(CVxStoryboard3DTransformTest, LayersMadeForOneShapeAreCorrectedForAnother)
{
    auto description = Layer(Param("transX", 100), "expectedAR=\"16v9\"");
    const glm::mat4 moved = glm::translate(glm::mat4(1), glm::vec3(100, 0, 0));
    // The factor is the output's aspect over the expected one, 1 / (16 / 9) = 0.5625. It
    // multiplies from the left, so it squeezes the translation as well: 100 becomes 56.25.
    expectMatrix(WorldOf(*description, "l", 0, 1.0), glm::scale(glm::mat4(1), glm::vec3(0.5625f, 1, 1)) * moved);
    // Within 0.005 of the expected shape, and without an expected shape, nothing is corrected.
    expectMatrix(WorldOf(*description, "l", 0, 1.78), moved);
    expectMatrix(WorldOf(*Layer(Param("transX", 100)), "l", 0, 1.0), moved);
}

TEST_F(CVxStoryboard3DTransformTest, OtherKindsComposeTheirOwnParameters)
{
    auto description = Read(Scene("<camera id=\"cam\"><paramSet>" + Param("transZ", 500) + Param("rotY", 30)
        + Param("anchorX", 10) + "</paramSet></camera>"
        + "<light id=\"bulb\"><paramSet>" + Param("transX", 7) + "</paramSet></light>"
        + "<light id=\"sun\" type=\"directional\"><paramSet>" + Param("rotX", 20) + Param("rotY", 40)
        + "</paramSet></light>"));
    const glm::vec3 anchor(10, 0, 0);
    // The camera is given no scale, so its matrix has only translation, rotation and the anchor
    // pair. Its transZ of 500 replaces the default.
    expectMatrix(WorldOf(*description, "cam"),
        glm::translate(glm::mat4(1), glm::vec3(0, 0, 500) + anchor) * rotation(30, kY) * glm::translate(glm::mat4(1), -anchor));
    // The z of 1000 is the default transZ of a light, which applies to both lights since neither
    // writes one.
    expectMatrix(WorldOf(*description, "bulb"), glm::translate(glm::mat4(1), glm::vec3(7, 0, 1000)));
    // With no rotOrder the X turn acts first, as with "zyx" on a layer.
    expectMatrix(WorldOf(*description, "sun"),
        glm::translate(glm::mat4(1), glm::vec3(0, 0, 1000)) * rotation(40, kY) * rotation(20, kX));
}

TEST_F(CVxStoryboard3DTransformTest, ExpressionsSeeTheOutputsAspectRatio)
{
    // The layer names no expected shape, so the aspect reaches the matrix through the expression
    // alone: 2.0 * 100 = 200, then 0.5 * 100 = 50 from the same description.
    auto description = Layer("<param name=\"transX\" value=\"expr:TIMELINE_AR * 100\"/>");
    expectMatrix(WorldOf(*description, "l", 0, 2.0), glm::translate(glm::mat4(1), glm::vec3(200, 0, 0)));
    expectMatrix(WorldOf(*description, "l", 0, 0.5), glm::translate(glm::mat4(1), glm::vec3(50, 0, 0)));
}

// A chain as long as a package may write evaluates without running out of stack.
TEST_F(CVxStoryboard3DTransformTest, LongChainsOfLinksEvaluateWithoutRecursion)
{
    constexpr int kChain = 10000;
    std::string objects;
    std::string links = "<linkTable>";
    for (int i = 0; i < kChain; ++i) {
        objects += "<axis id=\"a" + std::to_string(i) + "\"><paramSet>" + Param("transX", 1) + "</paramSet></axis>";
        // The linker is the parent and the target its child, so a0 carries a1, a1 carries a2 and
        // so on; a0 itself has no parent.
        if (i > 0)
            links += "<linker id=\"a" + std::to_string(i - 1) + "\"><target id=\"a" + std::to_string(i) + "\"/></linker>";
    }
    auto description = Read(Scene(objects, links + "</linkTable>"));
    // Each axis adds 1 to what it inherits, so the last one must stand at x = 10000. A link lost
    // along the way would leave a smaller number.
    const CVxMatrix4x4 last = WorldOf(*description, ("a" + std::to_string(kChain - 1)).c_str());
    EXPECT_NEAR(last(0, 3), kChain, 1e-3);
}

// A camera, three lights and two layers linked under a rotating axis, read once for two users of
// the store; a fourth light is refused. The layers' world matrices at three times are those glm
// builds from the same key values.
TEST_F(CVxStoryboard3DTransformTest, AGeneratedSceneMatchesGlmAtEveryTime)
{
    const std::string scene = Scene(
        "<camera id=\"cam\"><paramSet>" + Param("transZ", 1500) + "</paramSet></camera>"
            "<light id=\"l1\"/><light id=\"l2\" type=\"directional\"/><light id=\"l3\"/><light id=\"l4\"/>"
            "<axis id=\"spin\"><paramSet>"
            + Param("transY", 50)
            + "<animation paramName=\"rotZ\"><key time=\"0\" value=\"0\"/><key time=\"1000\" value=\"90\"/>"
              "</animation></paramSet></axis>"
              "<layer id=\"front\" geometryType=\"plane\"><paramSet>"
            + Param("transX", 200) + Param("scaleX", 2)
            + "<animation paramName=\"rotY\"><key time=\"0\" value=\"-30\"/><key time=\"1000\" value=\"30\"/>"
              "</animation></paramSet></layer>"
              "<layer id=\"back\" geometryType=\"cube\" rotOrder=\"xyz\"><paramSet>"
            + Param("transZ", -300) + Param("rotX", 15) + Param("rotY", 25) + Param("anchorY", 40) + "</paramSet></layer>",
        "<linkTable><linker id=\"spin\"><target id=\"front\"/><target id=\"back\"/></linker></linkTable>");
    // The destructor removes the file on every return from the test, including the early one when
    // ASSERT_NE fails.
    struct STempFile {
        std::string path = ::testing::TempDir() + "generated_scene.xml";
        ~STempFile() { std::remove(path.c_str()); }
    } file;
    // The unnamed stream is closed at the end of this statement, so the whole scene is on disk
    // before the store opens it.
    std::ofstream(file.path) << scene;
    const CVxString path = CVxString::fromUtf8(file.path.c_str());

    CVxStoryboard3DSceneDescription* description = store->AcquireDescriptionFile(path, 1000);
    ASSERT_NE(description, nullptr);
    // Taking the records also clears them, so the next check sees only what the second acquire
    // logs.
    EXPECT_EQ(TakeLogged(), "We can't have more than 3 lights!\n");
    EXPECT_EQ(store->AcquireDescriptionFile(path, 1000), description);
    EXPECT_EQ(TakeLogged(), "") << "the second user shares the description read once";
    EXPECT_EQ(description->lights().size(), 3u);
    EXPECT_EQ(description->FindObject(CVxString(CVxLatin1String("l4"))), nullptr);

    // Times are in milliseconds and fall on both keys and between them. At 250, t is 0.25: the
    // axis has turned 22.5 degrees and the front layer stands at -30 + 15 = -15.
    for (const double time : { 0.0, 250.0, 1000.0 }) {
        SCOPED_TRACE(time);
        const float t = float(time / 1000);
        // The parent's matrix multiplies from the left, so both layers are placed first and then
        // carried round by the axis.
        const glm::mat4 axis = glm::translate(glm::mat4(1), glm::vec3(0, 50, 0)) * rotation(90 * t, kZ);
        const glm::mat4 front = axis * glm::translate(glm::mat4(1), glm::vec3(200, 0, 0)) * rotation(-30 + 60 * t, kY)
            * glm::scale(glm::mat4(1), glm::vec3(2, 1, 1));
        const glm::vec3 anchor(0, 40, 0);
        const glm::mat4 back = axis * glm::translate(glm::mat4(1), glm::vec3(0, 0, -300) + anchor) * rotation(15, kX)
            * rotation(25, kY) * glm::translate(glm::mat4(1), -anchor);
        expectMatrix(WorldOf(*description, "front", time), front);
        expectMatrix(WorldOf(*description, "back", time), back);
    }
    // One put for each of the two acquires above.
    store->descriptions().put(description);
    store->descriptions().put(description);
}

} // namespace
