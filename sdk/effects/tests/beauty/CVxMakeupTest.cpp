// "makeup" on llvmpipe with a test context holding in-memory packages and a custom makeup: the 3D
// scene, storyboard and highlight passes are recording stand-ins, the colour lookup, shape mask,
// masked blend and general warp the real effects. The chain is checked as a table (drawing order,
// each pass's source and target, the settings each layer gives), with the lip hysteresis and the
// package-path check; a custom lookup lip layer over a Qt-drawn face tints the lips and leaves the
// rest of the frame as it was. The projection of the landmarks is checked on the CPU.
#include "CFailingAllocator.h"
#include "CStandInEffect.h"
#include "CTemporaryFolder.h"
#include "CVxBaseEffectContext.h"
#include "CVxHumanMaskLandmarks.h"
#include "CVxMakeupEffectInfo.h"
#include "CVxStoryboard3DFakeFaceLandmarks.h"
#include "CVxStoryboard3DMaterialInfo.h"
#include "CVxStoryboard3DSceneTexControlInfo.h"
#include "CVxStoryboard3DTextureInfo.h"
#include "CVxWarpEffectContext_p.h"
#include "GpuEffectTest.h"
#include "IVxMakeupContext.h"
#include "IVxVideoFrame.h"
#include "SLutFileLayout.h"
#include "SVxMakeupFrameState.h"
#include "VxCopyGpuVideoFrame.h"
#include "VxFaceGeometry.h"
#include "VxMakeupLayerTypes.h"
#include "VxSaveTestPicture.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// The frame is square, so the aspect ratio drops out of the projection and one device unit is 128
// pixels in both directions.
constexpr int kMakeupSide = 256;

// The context as the AR scene's would be: packages by id, loaded into slots as the settings name
// them, a custom makeup the test sets, sub-contexts by layer id and type, and the lip hysteresis.
class CTestMakeupContext : public CVxBaseEffectContext, public IVxMakeupContext {
public:
    explicit CTestMakeupContext(IVxEffectDescriptor* descriptor)
        : CVxBaseEffectContext(descriptor)
    {
    }

    // Slot 0 holds the compound package id from parameter 800, and slot n the id of type n from
    // 800 + 100 * n, so slot 1 reads 900 and slot 6 reads 1400. A compound id that is not empty
    // blanks the other slots, which lets one package supply every type. The whole update runs
    // under the exclusive lock, so a reader holding the shared lock sees either the old set of
    // slots or the new one.
    void UpdateFromSettings(IVxMakeupEffectHost* effect, IVxEffectSettings* settings) override
    {
        const std::unique_lock<std::shared_mutex> lock(m_lock);
        const CVxString compound = settings->GetStringParam(800);
        bool changed = false;
        for (std::int32_t slot = 0; slot <= kVxMakeupTypeCount; ++slot) {
            const CVxString id = slot == 0 ? compound
                : compound.isEmpty()       ? settings->GetStringParam(800 + 100 * slot)
                                           : CVxString();
            changed = changed || !(id == m_slots[std::size_t(slot)]);
            m_slots[std::size_t(slot)] = id;
        }
        // The caches are cleared only when a slot really changed, because this runs again with
        // unchanged settings. The call is made with the exclusive lock held, so a host must not
        // take Lock() inside ClearSceneCaches(): the mutex is not recursive.
        if (changed) {
            effect->ClearSceneCaches();
            ++sceneCacheClears;
        }
    }
    // The lookups below take no lock themselves. Whoever reads slots, packages or custom layers
    // while another thread may update holds this mutex for as long as it uses the returned
    // pointers.
    std::shared_mutex& Lock() override { return m_lock; }
    bool HasPackage(std::int32_t slot) override { return packages.count(m_slots[std::size_t(slot)].toStdString()) > 0; }
    // Finds the package through the id in the slot and then the first set whose type name matches.
    // The result points into the vector in the packages map, so adding a set to that package can
    // invalidate it. It is null both for a slot without a loaded package and for a package without
    // that type.
    const SVxMakeupPackageLayerSet* PackageLayerSet(std::int32_t slot, const CVxString& typeName) override
    {
        const auto package = packages.find(m_slots[std::size_t(slot)].toStdString());
        if (package == packages.end())
            return nullptr;
        for (const SVxMakeupPackageLayerSet& set : package->second) {
            if (set.typeName == typeName)
                return &set;
        }
        return nullptr;
    }
    bool HasCustomMakeup() override { return custom.has_value(); }
    // Dereferences the optional directly, so HasCustomMakeup() has to be true first. An engaged
    // but empty vector is a valid state: there is a custom makeup, yet each type gets null.
    const SVxCustomMakeupLayerSet* CustomLayerSet(const CVxString& typeName) override
    {
        for (const SVxCustomMakeupLayerSet& set : *custom) {
            if (set.typeName == typeName)
                return &set;
        }
        return nullptr;
    }
    // The lookup goes by layer id alone, so layers of different packages in one test need
    // different ids or they would share a context. The returned pointer is borrowed; the map keeps
    // the reference.
    IVxEffectContext* LayerContext(const SVxMakeupPackageLayer& layer) override
    {
        const auto found = layerContexts.find(layer.id);
        return found == layerContexts.end() ? nullptr : found->second.get();
    }
    IVxEffectContext* CustomLayerContext(const CVxString& typeName) override
    {
        const auto found = customContexts.find(typeName.toStdString());
        return found == customContexts.end() ? nullptr : found->second.get();
    }
    // Asking changes the answer: each call feeds the value into the switch, and the result depends
    // on the values before it. It has a mutex of its own because callers may hold the context lock
    // only as shared, which would not keep two updates apart.
    bool IsLipHidden(float value) override
    {
        const std::lock_guard<std::mutex> lock(m_lipMutex);
        return m_lip.update(value);
    }

    // Written by the test before frames render, or under the lock.
    std::map<std::string, std::vector<SVxMakeupPackageLayerSet>> packages;
    // Three states matter here: no value means there is no custom makeup, an empty vector means a
    // custom makeup without any type, and otherwise one set per type it covers.
    std::optional<std::vector<SVxCustomMakeupLayerSet>> custom;
    std::map<std::int32_t, CVxComPtr<IVxEffectContext>> layerContexts;
    std::map<std::string, CVxComPtr<IVxEffectContext>> customContexts;
    // Written under the exclusive lock in UpdateFromSettings().
    int sceneCacheClears = 0;

private:
    std::shared_mutex m_lock;
    // One entry more than there are types, since slot 0 belongs to the compound package.
    std::array<CVxString, kVxMakeupTypeCount + 1> m_slots;
    std::mutex m_lipMutex;
    // The lips hide once the value reaches 0.65 and come back once it has fallen to 0.55. In
    // between the last state holds, so 0.6 can mean either.
    SVxHysteresisSwitch m_lip { 0.55f, 0.65f, 0 };
};

// Eyes 0.6 apart at height 0.3 and a mouth in device coordinates around (0, -0.35), 0.6 wide,
// slightly open. Landmarks 84 and 90 are its corners, 85 to 89 the upper outline, 91 to 95 the
// lower (right to left), 96 to 100 the upper inner edge and 101 to 103 the lower inner edge.
std::vector<CVxPointF> makeupMouthPoints()
{
    // Every landmark starts between the eyes at (0, 0.3), so indices that are not set below still
    // hold a finite point inside the frame.
    std::vector<CVxPointF> points(106, CVxPointF { 0.0f, 0.3f });
    // The eyes, which give the warps their scale.
    points[74] = { -0.3f, 0.3f };
    points[77] = { 0.3f, 0.3f };
    const float pi = 3.14159265f;
    // Half a sine wave lifts the outline between the corners: i = 0 gives landmark 84 at (-0.3,
    // -0.35), i = 3 gives 87 at (0, -0.13) and i = 6 gives 90 at (0.3, -0.35).
    for (int i = 0; i <= 6; ++i) {
        const float t = float(i) / 6;
        points[std::size_t(84 + i)] = { -0.3f + 0.6f * t, -0.35f + 0.22f * std::sin(pi * t) };
    }
    // Runs from 1 to 5 because both corners are already set by the loop above. The x step is
    // negative, so the outline continues round the mouth; i = 3 gives landmark 93 at (0, -0.59).
    for (int i = 1; i <= 5; ++i) {
        const float t = float(i) / 6;
        points[std::size_t(90 + i)] = { 0.3f - 0.6f * t, -0.35f - 0.24f * std::sin(pi * t) };
    }
    // This edge includes its own ends at x = -0.24 and 0.24. Its middle, landmark 98, lies at (0,
    // -0.31).
    for (int i = 0; i <= 4; ++i) {
        const float t = float(i) / 4;
        points[std::size_t(96 + i)] = { -0.24f + 0.48f * t, -0.33f + 0.02f * std::sin(pi * t) };
    }
    // Continues backwards from landmark 100. Its middle, 102, lies at (0, -0.39), which leaves an
    // opening of 0.08 units, about 10 pixels, between the lips.
    for (int i = 1; i <= 3; ++i) {
        const float t = float(i) / 4;
        points[std::size_t(100 + i)] = { 0.24f - 0.48f * t, -0.37f - 0.02f * std::sin(pi * t) };
    }
    return points;
}

// The landmarks at depth 1 in front of a camera of 90 degrees on a square frame, where a point
// (x, y, -1) is seen at (x, y).
CVxRefPtr<CVxStoryboard3DFakeFaceLandmarks> makeupFaceLandmarks()
{
    CVxRefPtr<CVxStoryboard3DFakeFaceLandmarks> landmarks(new CVxStoryboard3DFakeFaceLandmarks());
    for (const CVxPointF& point : makeupMouthPoints())
        landmarks->pointSets()[0].push_back({ point.x, point.y, -1.0f });
    return landmarks;
}

// Device y points up and pixel y down, hence the flip. The corner (0.3, -0.35) lands at (166.4,
// 172.8) and the top of the upper lip (0, -0.13) at about (128, 144.6).
QPointF makeupPixelOf(const CVxPointF& point)
{
    return { (point.x + 1) * 0.5 * kMakeupSide, (1 - point.y) * 0.5 * kMakeupSide };
}

// The lip polygons of the 106-point table, in pixels.
std::vector<QPolygonF> makeupLipPolygons()
{
    const std::vector<CVxPointF> points = makeupMouthPoints();
    std::vector<QPolygonF> polygons;
    // Each table entry is a pair whose second number is the landmark index. The first is not
    // needed here, since all 106 points sit in a single list.
    for (const VxMakeupPolygon& polygon : VxMakeupRegionPolygons(CVxString("lip"), false)) {
        QPolygonF drawn;
        for (const auto& point : polygon)
            drawn << makeupPixelOf(points[std::size_t(point.second)]);
        polygons.push_back(drawn);
    }
    return polygons;
}

// A face: skin, two eyes and pink lips over the polygons.
SCpuImage makeupFacePicture()
{
    // Drawn with Qt's painter and then converted to floats, so the lips in the picture come from
    // the same polygons that the pixel checks use later.
    QImage image(kMakeupSide, kMakeupSide, QImage::Format_RGBA8888);
    image.fill(QColor(70, 80, 110));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(225, 185, 160));
    painter.drawEllipse(QPointF(128, 128), 90, 115);
    painter.setBrush(QColor(40, 30, 30));
    // The eyes cover rows 94 to 106. The distortion test relies on this when it expects everything
    // above row 110 to stay as it was.
    painter.drawEllipse(QPointF(95, 100), 10, 6);
    painter.drawEllipse(QPointF(161, 100), 10, 6);
    painter.setBrush(QColor(200, 120, 130));
    for (const QPolygonF& polygon : makeupLipPolygons())
        painter.drawPolygon(polygon);
    painter.end();
    // Alpha is set to 1 for the whole picture, so it is opaque and premultiplying would not change
    // its colours.
    return SCpuImage::Generate(kMakeupSide, kMakeupSide, [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return RgbaF { float(c.red()) / 255, float(c.green()) / 255, float(c.blue()) / 255, 1.0f };
    });
}

// Inside a lip polygon (margin > 0) or outside both (margin < 0) by at least |margin| pixels.
bool makeupLipPixel(const std::vector<QPolygonF>& polygons, int x, int y, float margin)
{
    // Pixel (x, y) is judged at its centre, half a pixel in from its corner, to match how the
    // polygons are rasterised.
    const QPointF centre(x + 0.5, y + 0.5);
    // True for a point in either lip. The opening of the mouth lies in neither, so it counts as
    // outside.
    const auto inside = [&](const QPointF& p) {
        for (const QPolygonF& polygon : polygons) {
            if (polygon.containsPoint(p, Qt::OddEvenFill))
                return true;
        }
        return false;
    };
    // The sign of the margin only selects the question asked; the distance is its absolute value.
    const float reach = std::fabs(margin);
    // The centre and eight points around it must all agree. The diagonal points lie farther out
    // than the margin, about 8.5 pixels for a margin of 6. A pixel close to an outline therefore
    // fails both questions, and a caller asking both can leave it unchecked.
    for (const QPointF offset : { QPointF(0, 0), QPointF(reach, 0), QPointF(-reach, 0), QPointF(0, reach),
             QPointF(0, -reach), QPointF(reach, reach), QPointF(-reach, -reach), QPointF(reach, -reach),
             QPointF(-reach, reach) }) {
        if (inside(centre + offset) != (margin > 0))
            return false;
    }
    return true;
}

class CVxMakeupTest : public GpuEffectTest {
protected:
    void SetUp() override
    {
        GpuEffectTest::SetUp();
        // Installed before the effect and its context are created, so that the context made below
        // is the test's own and `made` points to it.
        VxInstallMakeupContextFactory([this](IVxEffectDescriptor* descriptor) {
            made = new CTestMakeupContext(descriptor);
            return made;
        });
        effect = CreateEffect("makeup");
        ASSERT_NE(effect.get(), nullptr);
        for (const char* name : { "storyboard3d", "storyboard", "local highlight" }) {
            CStandInEffect* standIn = CStandInEffect::Attach(effect.get(), manager.get(), name, &standIns);
            standIn->draw = [this, standIn, name](IVxVideoFrame* input, IVxVideoFrame* output) {
                log.push_back({ name, standIn->calls.back() });
                CopyGpuVideoFrame(input, output, manager.get());
                return VxResultSuccess;
            };
            byName[name] = standIn;
        }
        settings = CreateSettings(effect.get());
        IVxEffectContext* context = nullptr;
        ASSERT_EQ(effect->CreateEffectContext(false, &context), VxResultSuccess);
        makeupContext.reset(context);
        // Proves that the installed factory was used; each test works through this pointer.
        ASSERT_NE(made, nullptr);
        settings->SetObjectParam(600, makeupFaceLandmarks().get());
        // A field of view of 90 degrees belongs with landmarks at depth 1: the tangent of 45
        // degrees is 1, so a point's x and y are its device coordinates. Another angle would move
        // the projected lips away from the drawn ones.
        settings->SetFloatParam(500, 90.0);
        picture = makeupFacePicture();
    }
    void TearDown() override
    {
        VxInstallMakeupContextFactory(nullptr);
        makeupContext.reset();
        settings.reset();
        effect.reset();
        standIns.clear();
        GpuEffectTest::TearDown();
    }

    CVxString PackageFolder() { return folder.path(); }

    // A set of the package of that id, in the test's folder. Its 2D layers get the storyboard
    // contexts a loaded package has.
    void AddPackage(const char* id, SVxMakeupPackageLayerSet set)
    {
        // Layer sources are relative to this folder, so the paths a pass receives start with it.
        set.folder = PackageFolder();
        for (const SVxMakeupPackageLayer& layer : set.layers) {
            // Layers of other kinds get no context here. A test that wants a 3D or distortion
            // layer drawn stores one in layerContexts itself, and a test can leave it out to see
            // the layer skipped.
            if (layer.kind != VxMakeupLayer2D)
                continue;
            IVxEffectContext* sub = nullptr;
            byName["storyboard"]->videoEffect()->CreateEffectContext(false, &sub);
            made->layerContexts[layer.id].reset(sub);
        }
        // Appends, so a second call with the same id gives the package another type. The map is
        // changed without the context lock, which means no frame may be rendering at the time.
        made->packages[id].push_back(set);
    }

    SCpuImage Render(CVxComPtr<IVxVideoFrame>* input = nullptr, CVxComPtr<IVxVideoFrame>* output = nullptr)
    {
        // The input frame is handed out on request, like the output, so that a test can keep both
        // alive and compare their addresses with the frames in the log.
        CVxComPtr<IVxVideoFrame> frame = FrameOf(picture);
        VxResult result = VxResultFailure;
        CVxComPtr<IVxVideoFrame> drawn
            = RenderOnUnion(effect.get(), { frame.get() }, settings.get(), makeupContext.get(), &result);
        // An expectation and not an assertion, so the caller still gets a picture to look at;
        // without an output frame that picture is empty.
        EXPECT_EQ(result, VxResultSuccess);
        const SCpuImage read = drawn ? Read(drawn.get()) : SCpuImage();
        if (input)
            *input = frame;
        if (output)
            *output = drawn;
        return read;
    }

    bool PassesThrough()
    {
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
        IVxVideoFrame* inputs[] = { input.get() };
        // Starts at 7 so that reading 0 afterwards proves the effect wrote the index.
        std::uint32_t index = 7;
        return effect->IsPassThrough(inputs, 1, settings.get(), makeupContext.get(), 0, &index) && index == 0;
    }

    struct SLogged {
        // Holds the pointer from the list of names in SetUp(). Those are string literals, so it
        // stays valid without a copy.
        const char* effect;
        SStandInCall call;
    };

    CTemporaryFolder folder;
    CVxComPtr<IVxVideoEffect> effect;
    CVxComPtr<IVxEffectSettings> settings;
    CVxComPtr<IVxEffectContext> makeupContext;
    // Not an owner: makeupContext holds the reference to the same object.
    CTestMakeupContext* made = nullptr;
    std::vector<CVxComPtr<IVxVideoEffect>> standIns;
    std::map<std::string, CStandInEffect*> byName;
    std::vector<SLogged> log;
    SCpuImage picture;
};

SVxMakeupPackageLayer makeupPackageLayer(std::int32_t id, std::int32_t kind, const char* source, float intensity = 0)
{
    SVxMakeupPackageLayer layer;
    layer.id = id;
    layer.kind = kind;
    layer.source = CVxString(source);
    layer.intensity = intensity;
    return layer;
}

SVxMakeupPackageLayerSet makeupPackageSet(const char* type, std::vector<SVxMakeupPackageLayer> layers)
{
    SVxMakeupPackageLayerSet set;
    set.typeName = CVxString(type);
    // Half-transparent red that is not premultiplied. The tint expected from it is (0.5, 0, 0,
    // 0.5), which tells the two forms apart.
    set.colour = { 1, 0, 0, 0.5f };
    set.layers = std::move(layers);
    return set;
}

// A material of a 3D layer with every field but its identity and textures set alike.
SVxMakeupLayerMaterial makeupLayerMaterial(
    const char* target, std::int32_t key, const char* name, const char* primary, const char* secondary)
{
    SVxMakeupLayerMaterial material;
    // The target groups the materials in the scene's table and the key orders them within a group,
    // while the name is only carried along as the material's first text.
    material.materialName = CVxString(target);
    material.key = key;
    material.name = CVxString(name);
    material.primaryTexture = CVxString(primary);
    material.secondaryTexture = CVxString(secondary);
    // These three follow the chosen main texture, so "specular.png" ends up as text 4 after the
    // name at 0 and the main texture at 1.
    material.furtherTextures = { CVxString("reflect.png"), CVxString("normal.png"), CVxString("specular.png") };
    material.vectors[2] = { 0.1f, 0.2f, 0.3f, 0.4f };
    material.shininess = 8;
    material.reflectivity = 0.25f;
    // Multiplied by the intensity of the type to give the opacity: 0.5 with a type at 0.6 gives
    // 0.3.
    material.intensity = 0.5f;
    return material;
}

CVxString makeupStringOf(const SStandInCall& call, std::int32_t id)
{
    return call.settings->GetStringParam(id);
}

} // namespace

TEST(VxMakeupProjectionTest, ProjectsThroughTheCameraAndTheFacePose)
{
    // The angle is the vertical one. 1 / tan(15 degrees) is 3.732, so y = 0.5 * 3.732 / 10 =
    // 0.1866, and x = 3.732 / 10 divided by the aspect 16 / 9 = 0.2099.
    const CVxVector3D seen = VxMakeupProjection(30, { 1920, 1080, 0, 0 }, CVxMatrix4x4()).map({ 1, 0.5f, -10 });
    EXPECT_NEAR(seen.x, 0.2099f, 0.0001f);
    EXPECT_NEAR(seen.y, 0.1866f, 0.0001f);
    // The pose moves the face before the camera sees it.
    CVxMatrix4x4 pose;
    // Moving by -9 brings the point at depth -1 to -10, so the result has to equal the one above.
    // With pose and camera multiplied in the other order it would not.
    pose.translate(0, 0, -9);
    const CVxVector3D moved = VxMakeupProjection(30, { 1920, 1080, 0, 0 }, pose).map({ 1, 0.5f, -1 });
    EXPECT_NEAR(moved.x, 0.2099f, 0.0001f);
    EXPECT_NEAR(moved.y, 0.1866f, 0.0001f);
}

TEST(VxMakeupTypesTest, DrawBrightenFirstAndKeepRegionsForTheLipsOnly)
{
    std::vector<std::string> order;
    for (const SVxMakeupType* type : VxMakeupDrawingOrder())
        order.push_back(type->name);
    EXPECT_EQ(order, (std::vector<std::string> { "brighten", "eyelash", "lip", "eyeshadow", "eyebrow", "eyeliner",
                         "blusher", "shadow", "eyeball" }));
    // There are nine types, so 8 is the last index. Indices past either end give an empty prefix
    // instead of reading outside the table.
    EXPECT_EQ(VxMakeupTintPrefix(8).toStdString(), "makeup_eyeball_");
    EXPECT_TRUE(VxMakeupTintPrefix(9).isEmpty());
    EXPECT_TRUE(VxMakeupTintPrefix(-1).isEmpty());
    // Type names are matched with their exact case.
    EXPECT_EQ(VxMakeupTypeIndexOf(CVxString("Lip")), -1);
    const std::vector<VxMakeupPolygon>& lips240 = VxMakeupRegionPolygons(CVxString("lip"), true);
    ASSERT_EQ(lips240.size(), 2u);
    EXPECT_EQ(lips240[0].size(), 34u);
    EXPECT_EQ(lips240[1].size(), 30u);
    // In this table the first number of a pair is 2 where the checks look, and the second is the
    // landmark's index.
    EXPECT_EQ(lips240[0].front(), std::make_pair(2, 70));
    EXPECT_EQ(lips240[1].back(), std::make_pair(2, 119));
    EXPECT_TRUE(VxMakeupRegionPolygons(CVxString("blusher"), false).empty());
}

// The types behind the object parameters are checked by casting what the descriptor creates. An id
// that is no object parameter must give null, and the same number can differ between effects: 300
// holds an object for the highlight but a plain number for the makeup.
TEST_F(CVxMakeupTest, TheDescriptorMakesEmptyValuesForItsObjectParameters)
{
    EXPECT_NE(dynamic_cast<CVxMakeupEffectInfo*>(CreateParamObject(effect.get(), 100).get()), nullptr);
    EXPECT_NE(dynamic_cast<CVxStoryboard3DFakeFaceLandmarks*>(CreateParamObject(effect.get(), 600).get()), nullptr);
    EXPECT_NE(dynamic_cast<CVxHumanMaskLandmarks*>(CreateParamObject(effect.get(), 3800).get()), nullptr);
    EXPECT_EQ(CreateParamObject(effect.get(), 300).get(), nullptr);
    const CVxComPtr<IVxVideoEffect> highlight = CreateEffect("local highlight");
    EXPECT_NE(dynamic_cast<CVxHumanMaskLandmarks*>(CreateParamObject(highlight.get(), 300).get()), nullptr);
    EXPECT_EQ(CreateParamObject(highlight.get(), 100).get(), nullptr);
}

TEST_F(CVxMakeupTest, PassesItsInputOnWhenNoLayerCanBeDrawn)
{
    EXPECT_TRUE(PassesThrough());
    // No package of this id is ever added, so the answer depends on the setting alone and not on
    // what the context has loaded.
    settings->SetStringParam(900, CVxString("pkg-lip"));
    EXPECT_FALSE(PassesThrough());
    // Not exactly zero, yet small enough to count as nothing to draw.
    settings->SetFloatParam(300, 0.000005);
    EXPECT_TRUE(PassesThrough());
    settings->SetFloatParam(300, 1.0);
    // Every type taken by a custom makeup that is not there.
    settings->SetIntParam(200, 511);
    EXPECT_TRUE(PassesThrough());
    CVxRefPtr<CVxFxArbitraryData> customValue(new CVxMakeupEffectInfo());
    settings->SetObjectParam(100, customValue.get());
    EXPECT_FALSE(PassesThrough());
}

TEST_F(CVxMakeupTest, DroppingItsCachesEmptiesTheLayersSceneOnly)
{
    // Straight to the effect: the dispatch would pass the input on without making the renderer.
    const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
    const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { unsigned(picture.width), unsigned(picture.height), 0, 0 });
    IVxVideoFrame* inputs[] = { input.get() };
    // The result is not checked. The call is there to make the renderer exist, since dropping the
    // caches has a scene to reach only after that.
    effect->Render(inputs, 1, output.get(), settings.get(), makeupContext.get(), 0);
    effect->ReleaseCachedResources();
    EXPECT_EQ(byName["storyboard3d"]->cacheDrops, 1);
    EXPECT_EQ(byName["storyboard"]->cacheDrops, 0) << "the 2D layers keep theirs";
}

TEST_F(CVxMakeupTest, DrawsTheLayersInTypeOrderEachFromThePreviousResult)
{
    AddPackage("pkg-brighten", makeupPackageSet("brighten", { makeupPackageLayer(1, VxMakeupLayer2D, "brighten.xml") }));
    AddPackage("pkg-eyelash", makeupPackageSet("eyelash", { makeupPackageLayer(2, VxMakeupLayer3D, "lash/scene.xml") }));
    AddPackage("pkg-lip", makeupPackageSet("lip", { makeupPackageLayer(3, VxMakeupLayer2D, "lip.xml") }));
    AddPackage("pkg-eyeshadow", makeupPackageSet("eyeshadow", { makeupPackageLayer(4, VxMakeupLayerHighlight, "", 0.7f) }));
    // A 3D layer without a sub-context and an empty distortion pass their source on.
    AddPackage("pkg-eyebrow", makeupPackageSet("eyebrow", { makeupPackageLayer(5, VxMakeupLayer3D, "brow.xml") }));
    AddPackage("pkg-eyeliner", makeupPackageSet("eyeliner", { makeupPackageLayer(6, VxMakeupLayerDistortion, "liner.xml", 0) }));
    AddPackage("pkg-blusher", makeupPackageSet("blusher", { makeupPackageLayer(7, VxMakeupLayer2D, "blush.xml") }));
    // The ids are set in an order unlike the drawing order, so the log cannot match merely by
    // following the settings.
    for (const char* type : { "blusher", "eyeliner", "eyebrow", "eyeshadow", "lip", "eyelash", "brighten" })
        settings->SetStringParam(VxFindMakeupType(CVxString(type))->packageIdParam, CVxString("pkg-") + CVxString(type));
    // Layer 2 gets its 3D context by hand. Layer 5, the eyebrow, is deliberately left without one
    // and so does not appear in the expected list.
    IVxEffectContext* lashContext = nullptr;
    byName["storyboard3d"]->videoEffect()->CreateEffectContext(false, &lashContext);
    made->layerContexts[2].reset(lashContext);
    settings->SetIntParam(400, 7);
    settings->SetFloatParam(3400, 0.6);
    CVxRefPtr<CVxHumanMaskLandmarks> people(new CVxHumanMaskLandmarks());
    settings->SetObjectParam(3800, people.get());

    CVxComPtr<IVxVideoFrame> input;
    CVxComPtr<IVxVideoFrame> output;
    Render(&input, &output);
    const CVxString folderPath = PackageFolder();
    const struct {
        const char* effect;
        const char* source;
    } expected[] = {
        { "storyboard", "brighten.xml" },
        { "storyboard3d", "lash/scene.xml" },
        { "storyboard", "lip.xml" },
        { "local highlight", nullptr },
        { "storyboard", "blush.xml" },
    };
    // Seven types are set but five passes are expected: the eyebrow has no context and the
    // eyeliner distortion has zero intensity.
    ASSERT_EQ(log.size(), std::size(expected));
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_STREQ(log[i].effect, expected[i].effect) << i;
        if (expected[i].source)
            EXPECT_EQ(makeupStringOf(log[i].call, 100).toStdString(),
                (folderPath + CVxString("/") + CVxString(expected[i].source)).toStdString());
        // No pass may draw into the caller's input frame.
        EXPECT_NE(log[i].call.output, input.get()) << i;
        // The passes before the copies chain straight from one another.
        if (i > 0 && i < 4)
            EXPECT_EQ(log[i].call.inputs.back(), log[i - 1].call.output) << i;
        // Only the last pass may write the caller's output; the earlier ones go to intermediate
        // frames.
        EXPECT_EQ(log[i].call.output == output.get(), i + 1 == log.size()) << i;
    }
    EXPECT_EQ(log[0].call.input, input.get());
    // The value set as parameter 3400 of the makeup reaches the brighten layer as the storyboard's
    // 450.
    EXPECT_NEAR(log[0].call.settings->GetFloatParam(450), 0.6, 1e-6);

    // The 3D layer: its scene, the face and the package colour premultiplied as the eyelash tint.
    const SStandInCall& lash = log[1].call;
    EXPECT_EQ(lash.context, lashContext);
    EXPECT_TRUE(lash.settings->GetBooleanParam(250));
    EXPECT_TRUE(lash.settings->GetBooleanParam(1000));
    EXPECT_TRUE(lash.settings->GetBooleanParam(1200));
    // Taken over from the makeup's parameter 400, as the 90 below comes from its 500.
    EXPECT_EQ(lash.settings->GetIntParam(1050), 7);
    EXPECT_NEAR(lash.settings->GetFloatParam(1100), 90.0, 1e-4);
    CVxRefCountedObjBase* tintObject = nullptr;
    lash.settings->GetObjectParam(1800, &tintObject);
    // Holds the object while the cast pointer is read.
    const CVxRefPtr<CVxRefCountedObjBase> heldTint(tintObject);
    auto* tint = dynamic_cast<CVxStoryboard3DTextureInfo*>(tintObject);
    ASSERT_NE(tint, nullptr);
    const SVxColor lashTint = tint->colours()[CVxString("makeup_eyelash_")];
    EXPECT_TRUE((lashTint == SVxColor { 0.5f, 0, 0, 0.5f }));

    // The highlight reads the makeup's input and the chain's source, with the face's values.
    const SStandInCall& glow = log[3].call;
    ASSERT_EQ(glow.inputs.size(), 2u);
    EXPECT_EQ(glow.inputs[0], input.get());
    EXPECT_EQ(glow.inputs[1], log[2].call.output);
    EXPECT_EQ(glow.context, nullptr);
    EXPECT_NEAR(glow.settings->GetFloatParam(100), 0.7, 1e-6);
    EXPECT_NEAR(glow.settings->GetFloatParam(200), 90.0, 1e-4);
    CVxRefCountedObjBase* passedPeople = nullptr;
    glow.settings->GetObjectParam(300, &passedPeople);
    const CVxRefPtr<CVxRefCountedObjBase> heldPeople(passedPeople);
    // Compared by address: the people are handed on as the same object, not as a copy.
    EXPECT_EQ(passedPeople, people.get());
}

TEST_F(CVxMakeupTest, AColourByParameterWinsOverThePackageColour)
{
    AddPackage("pkg-eyelash", makeupPackageSet("eyelash", { makeupPackageLayer(2, VxMakeupLayer3D, "scene.xml") }));
    settings->SetStringParam(1200, CVxString("pkg-eyelash"));
    IVxEffectContext* sub = nullptr;
    byName["storyboard3d"]->videoEffect()->CreateEffectContext(false, &sub);
    made->layerContexts[2].reset(sub);
    const float colour[4] = { 0.2f, 0.4f, 0.6f, 0.8f };
    // Not premultiplied. With alpha 0.8 the scene must receive 0.2 * 0.8 = 0.16, 0.32 and 0.48,
    // and nothing of the package's red.
    settings->SetColorParam(2100, colour);
    CVxComPtr<IVxVideoFrame> input;
    CVxComPtr<IVxVideoFrame> output;
    Render(&input, &output);
    ASSERT_EQ(log.size(), 1u);
    // A single layer draws straight from the input into the output.
    EXPECT_EQ(log[0].call.input, input.get());
    EXPECT_EQ(log[0].call.output, output.get());
    CVxRefCountedObjBase* tintObject = nullptr;
    log[0].call.settings->GetObjectParam(1800, &tintObject);
    const CVxRefPtr<CVxRefCountedObjBase> held(tintObject);
    auto* tint = dynamic_cast<CVxStoryboard3DTextureInfo*>(tintObject);
    ASSERT_NE(tint, nullptr);
    EXPECT_TRUE((tint->colours()[CVxString("makeup_eyelash_")] == SVxColor { 0.16f, 0.32f, 0.48f, 0.8f }));

    // Without intensity for the type there is no tint at all.
    log.clear();
    // Parameter 3000 is the eyelash intensity. The scene pass still runs at zero, so the log keeps
    // its one entry and only the tint object is absent.
    settings->SetFloatParam(3000, 0.0);
    Render();
    ASSERT_EQ(log.size(), 1u);
    CVxRefCountedObjBase* none = nullptr;
    log[0].call.settings->GetObjectParam(1800, &none);
    EXPECT_EQ(none, nullptr);
}

TEST_F(CVxMakeupTest, ACompoundPackageSuppliesEveryTypeAndTheCustomMaskTakesItsOwn)
{
    AddPackage("compound", makeupPackageSet("lip", { makeupPackageLayer(1, VxMakeupLayer2D, "compound-lip.xml") }));
    AddPackage("pkg-lip", makeupPackageSet("lip", { makeupPackageLayer(2, VxMakeupLayer2D, "own-lip.xml") }));
    // Both ids are set at once, and the context blanks the lip's own slot as long as a compound id
    // is there.
    settings->SetStringParam(800, CVxString("compound"));
    settings->SetStringParam(900, CVxString("pkg-lip"));
    Render();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(makeupStringOf(log[0].call, 100).endsWith(CVxString("/compound-lip.xml")));

    // With the lip bit set and a custom makeup without a lip set, no lip layer is drawn at all.
    log.clear();
    // An empty list counts as a custom makeup. With bit 0 of the mask the lip belongs to it, and
    // the compound package must not step in for the set it lacks.
    made->custom.emplace();
    settings->SetIntParam(200, 1);
    CVxRefPtr<CVxFxArbitraryData> customValue(new CVxMakeupEffectInfo());
    settings->SetObjectParam(100, customValue.get());
    // With no pass to write the output, the effect itself still has to fill it with the input.
    const SCpuImage copied = Render();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(ImagesNear(copied, picture, 1.0f / 255));
}

TEST_F(CVxMakeupTest, PreparingLoadsTheLayersDescriptionsAndRenderingGivesTheCustomSceneItsTexture)
{
    folder.makeFile("liner.xml",
        "<warp landmarksType=\"106\"><controlPoint id=\"87\" op=\"distortion\" trans=\"(0.3,0,0)\" "
        "ellipse=\"(0.6,1,0)\"/></warp>");
    AddPackage("pkg-eyelash", makeupPackageSet("eyelash", { makeupPackageLayer(2, VxMakeupLayer3D, "scene.xml") }));
    AddPackage("pkg-lip", makeupPackageSet("lip", { makeupPackageLayer(3, VxMakeupLayer2D, "lip.xml") }));
    AddPackage("pkg-eyeliner",
        makeupPackageSet("eyeliner",
            { makeupPackageLayer(6, VxMakeupLayerDistortion, "liner.xml", 0.5f),
                makeupPackageLayer(8, VxMakeupLayerHighlight, "", 0.5f) }));
    settings->SetStringParam(1200, CVxString("pkg-eyelash"));
    settings->SetStringParam(900, CVxString("pkg-lip"));
    settings->SetStringParam(1300, CVxString("pkg-eyeliner"));
    IVxEffectContext* made3D = nullptr;
    byName["storyboard3d"]->videoEffect()->CreateEffectContext(false, &made3D);
    made->layerContexts[2].reset(made3D);
    const CVxComPtr<IVxVideoEffect> warp = CreateEffect("general warp");
    IVxEffectContext* madeWarp = nullptr;
    warp->CreateEffectContext(false, &madeWarp);
    made->layerContexts[6].reset(madeWarp);
    // The custom makeup's blusher: one 3D layer, the set without a colour of its own.
    SVxCustomMakeupLayerSet blusher;
    blusher.typeName = CVxString("blusher");
    blusher.intensity = 0.8f;
    SVxCustomMakeupLayer cheeks;
    cheeks.kind = VxCustomMakeupLayer3D;
    cheeks.intensity = 0.5f;
    cheeks.source = CVxString("cheeks.png");
    cheeks.colour = { 0, 1, 0, 1 };
    cheeks.furtherValue = 2.6f;
    blusher.layers.push_back(cheeks);
    made->custom = std::vector<SVxCustomMakeupLayerSet> { blusher };
    IVxEffectContext* madeCustom = nullptr;
    byName["storyboard3d"]->videoEffect()->CreateEffectContext(false, &madeCustom);
    made->customContexts["blusher"].reset(madeCustom);
    // 32 is bit 5, the blusher. The other types keep coming from their packages.
    settings->SetIntParam(200, 32);
    CVxRefPtr<CVxFxArbitraryData> customValue(new CVxMakeupEffectInfo());
    settings->SetObjectParam(100, customValue.get());

    // No frame is passed here, so this shows what can be loaded ahead of the first picture.
    effect->InitEffectContext(makeupContext.get(), settings.get(), nullptr, false);
    std::vector<SStandInCall> scenes;
    for (const SStandInCall& call : byName["storyboard3d"]->calls) {
        if (call.prepared)
            scenes.push_back(call);
    }
    // Drawing order: eyelash before blusher; without a frame only what loads the scene is set.
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0].context, made3D);
    EXPECT_TRUE(makeupStringOf(scenes[0], 100).endsWith(CVxString("/scene.xml")));
    EXPECT_EQ(scenes[1].context, madeCustom);
    // A custom 3D layer uses a scene built in as a Qt resource, chosen by the type name. The
    // layer's own source is a texture and arrives only with a frame.
    EXPECT_EQ(makeupStringOf(scenes[1], 100).toStdString(), ":/ar/makeup/blusher.xml");
    for (const SStandInCall& scene : scenes) {
        EXPECT_TRUE(scene.settings->GetBooleanParam(250));
        EXPECT_TRUE(scene.settings->GetBooleanParam(1000));
        // With no frame given, the scene gets -1 and not a value from the settings.
        EXPECT_EQ(scene.settings->GetIntParam(1050), -1);
        EXPECT_EQ(scene.settings->GetFloatArrayCount(-1100), 0u);
    }
    ASSERT_EQ(byName["storyboard"]->calls.size(), 1u);
    EXPECT_TRUE(byName["storyboard"]->calls[0].prepared);
    EXPECT_TRUE(makeupStringOf(byName["storyboard"]->calls[0], 100).endsWith(CVxString("/lip.xml")));
    // A highlight layer has no description to load, so preparing must not call it.
    EXPECT_TRUE(byName["local highlight"]->calls.empty());
    // The warp context is opened through its private type, because the path it loaded cannot be
    // seen from the interface.
    EXPECT_TRUE(static_cast<CVxWarpEffectContext*>(madeWarp)->descriptionPath.endsWith(CVxString("/liner.xml")));

    // The frame gives the custom scene its texture: the layer's colour, the intensities multiplied,
    // and the further value as the scene's whole-number code.
    const auto drawnControl = [&]() -> std::optional<SVxStoryboard3DTexControl> {
        log.clear();
        Render();
        const auto drawn = std::find_if(
            log.begin(), log.end(), [&](const SLogged& logged) { return logged.call.context == madeCustom; });
        if (drawn == log.end())
            return std::nullopt;
        CVxRefCountedObjBase* object = nullptr;
        drawn->call.settings->GetObjectParam(1600, &object);
        const CVxRefPtr<CVxRefCountedObjBase> held(object);
        auto* controls = dynamic_cast<CVxStoryboard3DSceneTexControlInfo*>(object);
        // Looked up by count before indexing, so an absent entry comes back as nullopt and not as
        // a default control.
        if (!controls || controls->controls().count(CVxString("blusher")) == 0)
            return std::nullopt;
        return controls->controls()[CVxString("blusher")];
    };
    const std::optional<SVxStoryboard3DTexControl> control = drawnControl();
    ASSERT_TRUE(control.has_value());
    EXPECT_EQ(control->texts[1].toStdString(), "cheeks.png");
    EXPECT_TRUE(control->flag);
    EXPECT_FLOAT_EQ(control->vector.y, 1.0f);
    // The set's 0.8 times the layer's 0.5.
    EXPECT_FLOAT_EQ(control->value, 0.4f);
    // 2.6 is rounded to the nearest whole number, not cut off to 2.
    EXPECT_EQ(control->code, 3);
    const struct {
        float furtherValue;
        std::int32_t code;
    } codes[] = {
        { -2.5f, -3 },
        { 0.49f, 0 },
        { std::numeric_limits<float>::quiet_NaN(), 0 },
        { std::numeric_limits<float>::infinity(), 0 },
        { 3.0e9f, 0 },
        { -3.0e9f, 0 },
    };
    for (const auto& c : codes) {
        // Changed in place between frames with no new preparation, so the value has to be read
        // anew for each frame.
        made->custom->at(0).layers[0].furtherValue = c.furtherValue;
        const std::optional<SVxStoryboard3DTexControl> coded = drawnControl();
        ASSERT_TRUE(coded.has_value()) << c.furtherValue;
        EXPECT_EQ(coded->code, c.code) << c.furtherValue;
    }
}

TEST_F(CVxMakeupTest, APackage3DLayerGivesItsSceneItsMaterialsScaledByTheTypeIntensity)
{
    SVxMakeupPackageLayer lashes = makeupPackageLayer(2, VxMakeupLayer3D, "scene.xml");
    // The list is unsorted and has key 1 twice for "lash", to show both the ordering and which
    // duplicate wins. "base" has an empty secondary texture, so it must keep its primary one in
    // each row.
    lashes.materials = { makeupLayerMaterial("lash", 1, "gloss", "wet.png", "dry.png"),
        makeupLayerMaterial("lash", 0, "base", "base.png", ""),
        makeupLayerMaterial("lash", 1, "repeated", "other.png", "other.png"),
        makeupLayerMaterial("lid", 4, "skin", "lid.png", "lid-dark.png") };
    AddPackage("pkg-eyelash", makeupPackageSet("eyelash", { lashes }));
    settings->SetStringParam(1200, CVxString("pkg-eyelash"));
    IVxEffectContext* sub = nullptr;
    byName["storyboard3d"]->videoEffect()->CreateEffectContext(false, &sub);
    made->layerContexts[2].reset(sub);
    settings->SetFloatParam(VxFindMakeupType(CVxString("eyelash"))->intensityParam, 0.6);

    // The switch above its threshold shows the primary textures, at or below it the secondary ones
    // where a material has them.
    const struct {
        double textureSwitch;
        const char* gloss;
        const char* lid;
    } rows[] = {
        { 0.06, "wet.png", "lid.png" },
        { 0.05, "dry.png", "lid-dark.png" },
        { 0.0, "dry.png", "lid-dark.png" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.textureSwitch);
        log.clear();
        settings->SetFloatParam(3600, row.textureSwitch);
        Render();
        ASSERT_EQ(log.size(), 1u);
        CVxRefCountedObjBase* object = nullptr;
        log[0].call.settings->GetObjectParam(1700, &object);
        const CVxRefPtr<CVxRefCountedObjBase> held(object);
        auto* info = dynamic_cast<CVxStoryboard3DMaterialInfo*>(object);
        ASSERT_NE(info, nullptr);
        // Four materials fall into two groups, "lash" and "lid".
        ASSERT_EQ(info->materials().size(), 2u);
        const auto& lash = info->materials()[CVxString("lash")];
        ASSERT_EQ(lash.size(), 2u);
        // Ordered by key; the first of two equal keys stays.
        EXPECT_EQ(lash.begin()->first, 0);
        // Checked in each row, which covers the fallback to the primary texture when the switch
        // asks for the secondary.
        EXPECT_EQ(lash.at(0).texts[1].toStdString(), "base.png");
        const SVxStoryboard3DMaterial& gloss = lash.at(1);
        EXPECT_EQ(gloss.texts[0].toStdString(), "gloss");
        EXPECT_EQ(gloss.texts[1].toStdString(), row.gloss);
        EXPECT_EQ(gloss.texts[4].toStdString(), "specular.png");
        EXPECT_FLOAT_EQ(gloss.vectors[2].z, 0.3f);
        EXPECT_FLOAT_EQ(gloss.shininess, 8.0f);
        EXPECT_FLOAT_EQ(gloss.reflectivity, 0.25f);
        // The material's 0.5 times the eyelash intensity 0.6.
        EXPECT_FLOAT_EQ(gloss.opacity, 0.3f);
        const auto& lid = info->materials()[CVxString("lid")];
        ASSERT_EQ(lid.count(4), 1u);
        EXPECT_EQ(lid.at(4).texts[1].toStdString(), row.lid);
    }

    // Without materials the scene keeps its own.
    made->packages["pkg-eyelash"][0].layers[0].materials.clear();
    log.clear();
    Render();
    ASSERT_EQ(log.size(), 1u);
    CVxRefCountedObjBase* none = nullptr;
    log[0].call.settings->GetObjectParam(1700, &none);
    EXPECT_EQ(none, nullptr);
}

TEST_F(CVxMakeupTest, WithoutAnIntermediateFrameTheChainShowsItsSourceAndTheAllocatorAnswers)
{
    const SFailingManager failingManager(hostAllocator.get(), allocator.get());
    CFailingAllocator* failing = failingManager.failing;
    effect = failingManager.CreateEffect("makeup");
    ASSERT_NE(effect.get(), nullptr);
    standIns.clear();
    for (const char* name : { "storyboard3d", "storyboard", "local highlight" }) {
        CStandInEffect* standIn = CStandInEffect::Attach(effect.get(), failingManager.manager.get(), name, &standIns);
        // Each pass darkens what it draws, so a skipped one shows.
        standIn->draw = [this](IVxVideoFrame* input, IVxVideoFrame* output) {
            SCpuImage darker = Read(input);
            for (RgbaF& pixel : darker.pixels) {
                for (std::size_t c = 0; c < 3; ++c)
                    pixel[c] *= 0.5f;
            }
            CopyGpuVideoFrame(FrameOf(darker).get(), output, manager.get());
            return VxResultSuccess;
        };
        byName[name] = standIn;
    }
    AddPackage("pkg-lip", makeupPackageSet("lip", { makeupPackageLayer(3, VxMakeupLayer2D, "lip.xml") }));
    AddPackage("pkg-blusher",
        makeupPackageSet("blusher",
            { makeupPackageLayer(7, VxMakeupLayer2D, "blush.xml"), makeupPackageLayer(9, VxMakeupLayer2D, "more.xml") }));
    settings->SetStringParam(900, CVxString("pkg-lip"));
    settings->SetStringParam(1400, CVxString("pkg-blusher"));
    // The expected picture after one pass: each colour is halved and rounded to a whole 8-bit
    // step, so 225 becomes 113. Alpha is left alone.
    const SCpuImage once = SCpuImage::Generate(kMakeupSide, kMakeupSide, [&](int x, int y) {
        RgbaF pixel = picture.at(x, y);
        for (std::size_t c = 0; c < 3; ++c)
            pixel[c] = std::floor(pixel[c] * 255 * 0.5f + 0.5f) / 255;
        return pixel;
    });
    // The lip entry's frame, then the blusher's first layer's: the output shows the source of the
    // pass that could not be drawn.
    const struct {
        int failAt;
        const SCpuImage* shows;
    } cases[] = { { 0, &picture }, { 1, &once } };
    // With three layers the full chain would darken the picture to an eighth. Failing at the first
    // intermediate frame must leave the input showing, and failing at the second must show the lip
    // pass alone.
    for (const auto& row : cases) {
        failing->FailAfter(row.failAt);
        const CVxComPtr<IVxVideoFrame> input = FrameOf(picture);
        const CVxComPtr<IVxVideoFrame> output = NewFrame(false, { kMakeupSide, kMakeupSide, 0, 0 });
        IVxVideoFrame* inputs[] = { input.get() };
        // Called directly because the Render() helper expects success.
        const VxResult result = effect->Render(inputs, 1, output.get(), settings.get(), makeupContext.get(), 0);
        EXPECT_EQ(result, VxResultOutOfMemory) << row.failAt;
        ASSERT_TRUE(output) << row.failAt;
        EXPECT_TRUE(ImagesNear(Read(output.get()), *row.shows, 1.5f / 255)) << row.failAt;
    }
}

TEST_F(CVxMakeupTest, TheLipsHideWithHysteresis)
{
    AddPackage("pkg-lip", makeupPackageSet("lip", { makeupPackageLayer(3, VxMakeupLayer2D, "lip.xml") }));
    AddPackage("pkg-blusher", makeupPackageSet("blusher", { makeupPackageLayer(7, VxMakeupLayer2D, "blush.xml") }));
    settings->SetStringParam(900, CVxString("pkg-lip"));
    settings->SetStringParam(1400, CVxString("pkg-blusher"));
    const struct {
        double hiding;
        bool drawn;
    } frames[] = { { 0.5, true }, { 0.6, true }, { 0.65, false }, { 0.6, false }, { 0.55, true } };
    // One sequence on one context, so the order of rows matters: 0.6 draws the lips on the way up
    // and hides them on the way down from 0.65.
    for (const auto& frame : frames) {
        log.clear();
        settings->SetFloatParam(3700, frame.hiding);
        Render();
        const bool lipDrawn = std::any_of(log.begin(), log.end(),
            [](const SLogged& logged) { return makeupStringOf(logged.call, 100).endsWith(CVxString("/lip.xml")); });
        EXPECT_EQ(lipDrawn, frame.drawn) << frame.hiding;
        // The blusher is drawn in each frame, so hiding affects the lip layer alone.
        EXPECT_EQ(log.size(), frame.drawn ? 2u : 1u) << frame.hiding;
    }
}

TEST_F(CVxMakeupTest, LayerFilesOutsideTheirPackageAreSkipped)
{
    // The refused sources are a path starting with the parent folder, an absolute one, and one
    // that enters a subfolder before climbing out. All four layers have a context, so only the
    // path decides, and the refused ones do not stop the last from being drawn.
    AddPackage("pkg-lip", makeupPackageSet("lip",
        { makeupPackageLayer(1, VxMakeupLayer2D, "../outside.xml"), makeupPackageLayer(2, VxMakeupLayer2D, "/etc/passwd"),
            makeupPackageLayer(3, VxMakeupLayer2D, "inside/../../x.xml"), makeupPackageLayer(4, VxMakeupLayer2D, "ok.xml") }));
    settings->SetStringParam(900, CVxString("pkg-lip"));
    const SCpuImage drawn = Render();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(makeupStringOf(log[0].call, 100).endsWith(CVxString("/ok.xml")));
    EXPECT_TRUE(ImagesNear(drawn, picture, 1.0f / 255));
}

TEST_F(CVxMakeupTest, ADistortionLayerWarpsTheFaceThroughTheGeneralWarp)
{
    // Landmark 87 is the middle of the upper lip's outline, near pixel (128, 145), and is pushed
    // sideways by 0.3.
    folder.makeFile("push.xml",
        "<warp landmarksType=\"106\"><controlPoint id=\"87\" op=\"distortion\" trans=\"(0.3,0,0)\" "
        "ellipse=\"(0.6,1,0)\"/></warp>");
    AddPackage("pkg-lip", makeupPackageSet("lip", { makeupPackageLayer(1, VxMakeupLayerDistortion, "push.xml", 1.0f) }));
    settings->SetStringParam(900, CVxString("pkg-lip"));
    IVxEffectContext* warpContext = nullptr;
    CVxComPtr<IVxVideoEffect> warp = CreateEffect("general warp");
    warp->CreateEffectContext(false, &warpContext);
    made->layerContexts[1].reset(warpContext);
    const SCpuImage warped = Render();
    // At least half a percent of the 65536 pixels, some 328, must differ visibly, so a layer that
    // was silently skipped would fail here.
    EXPECT_LT(ShareOfPixelsNear(warped, picture, 2.0f / 255), 0.995f);
    // The push moves the upper lip, well below the eyes.
    for (int y = 0; y < 110; ++y) {
        for (int x = 0; x < kMakeupSide; ++x)
            ASSERT_TRUE(PixelNear(warped.at(x, y), picture.at(x, y), 2.0f / 255)) << x << ", " << y;
    }
    VxSaveTestPicture(warped, "makeup-distortion");
}

TEST_F(CVxMakeupTest, ACustomLookupLipLayerTintsTheLipsOnly)
{
    // A table that keeps red and takes most of green and blue away.
    SLutFileLayout layout;
    layout.levels = 17;
    // The samples are written with blue running fastest and red slowest. Dividing by 16 makes the
    // last of the 17 levels full scale, and the factor 0.4 turns full green or blue into 102 of
    // 255.
    for (std::uint32_t r = 0; r < 17; ++r) {
        for (std::uint32_t g = 0; g < 17; ++g) {
            for (std::uint32_t b = 0; b < 17; ++b) {
                const auto byte = [](float v) { return std::uint8_t(std::lround(v * 255)); };
                layout.samples.insert(layout.samples.end(),
                    { byte(float(r) / 16), byte(0.4f * float(g) / 16), byte(0.4f * float(b) / 16) });
            }
        }
    }
    folder.makeFile("red.zvlut", layout.Bytes());
    SVxCustomMakeupLayerSet lips;
    lips.typeName = CVxString("lip");
    lips.folder = PackageFolder();
    lips.intensity = 1.0f;
    SVxCustomMakeupLayer layer;
    layer.id = 1;
    layer.kind = VxCustomMakeupLayerLut;
    // Multiplied by the set's 1.0, so the lookup is blended in at three quarters.
    layer.intensity = 0.75f;
    layer.source = CVxString("red.zvlut");
    lips.layers.push_back(layer);
    made->custom = std::vector<SVxCustomMakeupLayerSet> { lips };
    settings->SetIntParam(200, 1);
    CVxRefPtr<CVxFxArbitraryData> customValue(new CVxMakeupEffectInfo());
    settings->SetObjectParam(100, customValue.get());

    const SCpuImage drawn = Render();
    ASSERT_EQ(drawn.width, kMakeupSide);
    VxSaveTestPicture(picture, "face");
    VxSaveTestPicture(drawn, "lips-tinted");
    const std::vector<QPolygonF> polygons = makeupLipPolygons();
    int inside = 0;
    for (int y = 0; y < kMakeupSide; ++y) {
        for (int x = 0; x < kMakeupSide; ++x) {
            const RgbaF& before = picture.at(x, y);
            if (makeupLipPixel(polygons, x, y, 6.0f)) {
                ++inside;
                // The table takes 0.6 of green and blue away and three quarters of that is
                // applied, so 1 - 0.45 = 0.55 remains: a lip green of 120 becomes 66. Red stays as
                // it was.
                const RgbaF tinted { before[0], before[1] * (1 - 0.75f * 0.6f), before[2] * (1 - 0.75f * 0.6f), 1 };
                ASSERT_TRUE(PixelNear(drawn.at(x, y), tinted, 4.0f / 255)) << x << ", " << y;
            } else if (makeupLipPixel(polygons, x, y, -8.0f)) {
                ASSERT_TRUE(PixelNear(drawn.at(x, y), before, 1.0f / 255)) << x << ", " << y;
            }
        }
    }
    // Makes sure the tint check really ran on a good number of pixels; with none inside, the loop
    // would pass without testing anything.
    EXPECT_GT(inside, 300);
}

TEST_F(CVxMakeupTest, DriversUpdateTheContextWhileFramesRender)
{
    AddPackage("pkg-lip", makeupPackageSet("lip", { makeupPackageLayer(3, VxMakeupLayer2D, "lip.xml") }));
    AddPackage("pkg-blusher", makeupPackageSet("blusher", { makeupPackageLayer(7, VxMakeupLayer2D, "blush.xml") }));
    settings->SetStringParam(900, CVxString("pkg-lip"));
    // The driver thread gets a host that does nothing, so its updates change the context's slots
    // without touching the effect that is rendering on the main thread.
    struct SIdleEffectHost : IVxMakeupEffectHost {
        void ClearSceneCaches() override {}
        IVxVideoEffect* SubEffect(const char*) override { return nullptr; }
        std::shared_ptr<IVxMakeupSharedState> SharedState(
            const std::function<std::shared_ptr<IVxMakeupSharedState>()>&) override
        {
            return nullptr;
        }
    } sceneCaches;
    std::atomic<bool> rendering { true };
    std::thread driver([&] {
        // The driver has settings of its own, because the fixture's are being read by Render() at
        // the same time.
        const CVxComPtr<IVxEffectSettings> other = CreateSettings(effect.get());
        for (int i = 0; rendering; ++i) {
            // The blusher id alternates between two values, so the driver keeps rewriting the
            // slots and does not settle into updates without a change.
            other->SetStringParam(1400, i % 2 ? CVxString("pkg-blusher") : CVxString());
            other->SetStringParam(900, CVxString("pkg-lip"));
            made->UpdateFromSettings(&sceneCaches, other.get());
        }
    });
    // Only expectations are used while the driver runs. An assertion would return from the test
    // with the thread still joinable, and its destructor would then end the program.
    for (int frame = 0; frame < 6; ++frame)
        EXPECT_FALSE(Render().pixels.empty()) << frame;
    // Cleared before the join, since the driver loops until it sees this. The join also comes
    // before the host and the flag, which the thread uses by reference, go out of scope.
    rendering = false;
    driver.join();
}
