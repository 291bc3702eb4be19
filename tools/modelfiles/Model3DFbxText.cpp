#include "Model3DFbxText.h"

#include <cstdint>
#include <sstream>

namespace Model3DFbx {

namespace {

constexpr std::int64_t fbxTicksPerSecond = 46186158000;

// Object ids by kind, so that a scene's ids never meet.
std::int64_t fbxId(int kind, size_t index, size_t sub = 0)
{
    return std::int64_t(kind) * 1000000 + std::int64_t(index) * 1000 + std::int64_t(sub) + 1;
}

enum EFbxKind {
    Geometry = 1,
    Model = 2,
    BlendShape = 3,
    Channel = 4,
    Shape = 5,
    CurveNode = 6,
    Curve = 7,
    Skin = 8,
    Cluster = 9
};

template <typename T> void fbxArray(std::ostringstream& out, const char* name, const std::vector<T>& values)
{
    out << "\t\t" << name << ": *" << values.size() << " {\n\t\t\ta: ";
    for (size_t i = 0; i < values.size(); ++i)
        out << (i ? "," : "") << values[i];
    out << "\n\t\t}\n";
}

void fbxVector(std::ostringstream& out, const char* name, const char* type, const float* v)
{
    out << "\t\t\tP: \"" << name << "\", \"" << type << "\", \"\", \"A\"," << v[0] << "," << v[1] << "," << v[2]
        << "\n";
}

// The bone's place in the bind pose: its translations added up its parents.
std::vector<float> fbxBindLink(const SScene& scene, int model)
{
    float t[3] = {};
    for (int m = model; m >= 0; m = scene.models[size_t(m)].parent) {
        for (int i = 0; i < 3; ++i)
            t[i] += scene.models[size_t(m)].translation[i];
    }
    return { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, t[0], t[1], t[2], 1 };
}

void fbxSkin(std::ostringstream& out, const SScene& scene, const SMesh& mesh, size_t index)
{
    if (mesh.clusters.empty())
        return;
    out << "\tDeformer: " << fbxId(Skin, index) << ", \"Deformer::" << mesh.name
        << "\", \"Skin\" {\n\t\tVersion: 101\n\t}\n";
    for (size_t c = 0; c < mesh.clusters.size(); ++c) {
        const SCluster& cluster = mesh.clusters[c];
        out << "\tDeformer: " << fbxId(Cluster, index, c) << ", \"SubDeformer::\", \"Cluster\" {\n\t\tVersion: 100\n";
        fbxArray(out, "Indexes", cluster.vertices);
        fbxArray(out, "Weights", cluster.weights);
        fbxArray(out, "Transform", std::vector<float> { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 });
        fbxArray(out, "TransformLink", fbxBindLink(scene, cluster.bone));
        out << "\t}\n";
    }
}

void fbxMesh(std::ostringstream& out, const SScene& scene, const SMesh& mesh, size_t index)
{
    out << "\tGeometry: " << fbxId(Geometry, index) << ", \"Geometry::" << mesh.name << "\", \"Mesh\" {\n";
    fbxArray(out, "Vertices", mesh.positions);
    std::vector<int> indices;
    for (const std::vector<int>& polygon : mesh.polygons) {
        for (size_t i = 0; i < polygon.size(); ++i)
            indices.push_back(i + 1 == polygon.size() ? -polygon[i] - 1 : polygon[i]);
    }
    fbxArray(out, "PolygonVertexIndex", indices);
    out << "\t\tGeometryVersion: 124\n\t}\n";
    fbxSkin(out, scene, mesh, index);
    if (mesh.shapes.empty())
        return;
    out << "\tDeformer: " << fbxId(BlendShape, index) << ", \"Deformer::" << mesh.name
        << "\", \"BlendShape\" {\n\t\tVersion: 100\n\t}\n";
    for (size_t s = 0; s < mesh.shapes.size(); ++s) {
        const SShape& shape = mesh.shapes[s];
        out << "\tDeformer: " << fbxId(Channel, index, s) << ", \"SubDeformer::" << shape.name
            << "\", \"BlendShapeChannel\" {\n\t\tVersion: 100\n\t\tDeformPercent: 0\n";
        fbxArray(out, "FullWeights", std::vector<int> { 100 });
        out << "\t}\n\tGeometry: " << fbxId(Shape, index, s) << ", \"Geometry::" << shape.name
            << "\", \"Shape\" {\n\t\tVersion: 100\n";
        std::vector<int> all;
        for (size_t v = 0; v < mesh.positions.size() / 3; ++v)
            all.push_back(int(v));
        fbxArray(out, "Indexes", all);
        fbxArray(out, "Vertices", shape.offsets);
        // The reader requires the normals' offsets; none of them moves.
        fbxArray(out, "Normals", std::vector<int>(shape.offsets.size(), 0));
        out << "\t}\n";
        if (shape.weights.empty())
            continue;
        out << "\tAnimationCurveNode: " << fbxId(CurveNode, index, s)
            << ", \"AnimCurveNode::DeformPercent\", \"\" {\n\t\tProperties70:  {\n"
            << "\t\t\tP: \"d|DeformPercent\", \"Number\", \"\", \"A\",0\n\t\t}\n\t}\n";
        out << "\tAnimationCurve: " << fbxId(Curve, index, s) << ", \"AnimCurve::\", \"\" {\n\t\tDefault: 0\n"
            << "\t\tKeyVer: 4008\n";
        std::vector<std::int64_t> times;
        for (size_t k = 0; k < shape.weights.size(); ++k)
            times.push_back(std::int64_t(k) * fbxTicksPerSecond);
        fbxArray(out, "KeyTime", times);
        fbxArray(out, "KeyValueFloat", shape.weights);
        fbxArray(out, "KeyAttrFlags", std::vector<int> { 24836 });
        fbxArray(out, "KeyAttrDataFloat", std::vector<int> { 0, 0, 0, 0 });
        fbxArray(out, "KeyAttrRefCount", std::vector<int> { int(shape.weights.size()) });
        out << "\t}\n";
    }
}

void fbxModel(std::ostringstream& out, const SModel& model, size_t index)
{
    out << "\tModel: " << fbxId(Model, index) << ", \"Model::" << model.name << "\", \""
        << (model.mesh >= 0     ? "Mesh"
                   : model.bone ? "LimbNode"
                                : "Null")
        << "\" {\n\t\tVersion: 232\n\t\tProperties70:  {\n";
    fbxVector(out, "Lcl Translation", "Lcl Translation", model.translation);
    fbxVector(out, "RotationPivot", "Vector3D", model.rotationPivot);
    fbxVector(out, "ScalingPivot", "Vector3D", model.scalingPivot);
    out << "\t\t}\n\t}\n";
}

bool fbxAnimated(const SScene& scene)
{
    for (const SMesh& mesh : scene.meshes) {
        for (const SShape& shape : mesh.shapes) {
            if (!shape.weights.empty())
                return true;
        }
    }
    return false;
}

void fbxConnections(std::ostringstream& out, const SScene& scene)
{
    out << "Connections:  {\n";
    for (size_t m = 0; m < scene.models.size(); ++m) {
        const SModel& model = scene.models[m];
        out << "\tC: \"OO\"," << fbxId(Model, m) << "," << (model.parent < 0 ? 0 : fbxId(Model, size_t(model.parent)))
            << "\n";
        if (model.mesh >= 0)
            out << "\tC: \"OO\"," << fbxId(Geometry, size_t(model.mesh)) << "," << fbxId(Model, m) << "\n";
    }
    for (size_t g = 0; g < scene.meshes.size(); ++g) {
        const SMesh& mesh = scene.meshes[g];
        if (!mesh.clusters.empty())
            out << "\tC: \"OO\"," << fbxId(Skin, g) << "," << fbxId(Geometry, g) << "\n";
        for (size_t c = 0; c < mesh.clusters.size(); ++c) {
            out << "\tC: \"OO\"," << fbxId(Cluster, g, c) << "," << fbxId(Skin, g) << "\n";
            out << "\tC: \"OO\"," << fbxId(Model, size_t(mesh.clusters[c].bone)) << "," << fbxId(Cluster, g, c) << "\n";
        }
        if (!mesh.shapes.empty())
            out << "\tC: \"OO\"," << fbxId(BlendShape, g) << "," << fbxId(Geometry, g) << "\n";
        for (size_t s = 0; s < mesh.shapes.size(); ++s) {
            out << "\tC: \"OO\"," << fbxId(Channel, g, s) << "," << fbxId(BlendShape, g) << "\n";
            out << "\tC: \"OO\"," << fbxId(Shape, g, s) << "," << fbxId(Channel, g, s) << "\n";
            if (mesh.shapes[s].weights.empty())
                continue;
            out << "\tC: \"OO\"," << fbxId(CurveNode, g, s) << ",2\n";
            out << "\tC: \"OP\"," << fbxId(CurveNode, g, s) << "," << fbxId(Channel, g, s) << ", \"DeformPercent\"\n";
            out << "\tC: \"OP\"," << fbxId(Curve, g, s) << "," << fbxId(CurveNode, g, s) << ", \"d|DeformPercent\"\n";
        }
    }
    if (fbxAnimated(scene))
        out << "\tC: \"OO\",2,1\n";
    out << "}\n";
}

} // namespace

std::string Text(const SScene& scene)
{
    std::ostringstream out;
    out << "; FBX 7.4.0 project file\nFBXHeaderExtension:  {\n\tFBXHeaderVersion: 1003\n\tFBXVersion: 7400\n}\n"
        << "GlobalSettings:  {\n\tVersion: 1000\n\tProperties70:  {\n"
        << "\t\tP: \"UnitScaleFactor\", \"double\", \"Number\", \"\",1\n\t}\n}\n";
    out << "Objects:  {\n";
    for (size_t g = 0; g < scene.meshes.size(); ++g)
        fbxMesh(out, scene, scene.meshes[g], g);
    for (size_t m = 0; m < scene.models.size(); ++m)
        fbxModel(out, scene.models[m], m);
    if (fbxAnimated(scene)) {
        out << "\tAnimationStack: 1, \"AnimStack::Take 001\", \"\" {\n\t\tProperties70:  {\n"
            << "\t\t\tP: \"LocalStop\", \"KTime\", \"Time\", \"\"," << 2 * fbxTicksPerSecond << "\n\t\t}\n\t}\n"
            << "\tAnimationLayer: 2, \"AnimLayer::BaseLayer\", \"\" {\n\t}\n";
    }
    out << "}\n";
    fbxConnections(out, scene);
    return out.str();
}

} // namespace Model3DFbx
