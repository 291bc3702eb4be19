#include "CVxAvatarContextImpl.h"

#include "AvatarModel_generated.h"
#include "VxUnzipSingleEntry.h"
#include "VxcAvatarFaceSquare.h"
#include "VxcAvatarPayload.h"
#include "VxcContainerRoot.h"
#include "VxcLog.h"
#include "VxcModelFile.h"
#include "VxcNormalize.h"
#include "VxcNormalizeFramePicture.h"

#include <algorithm>

namespace {

constexpr char kAvatarModelType[] = "zv-face-avatar";

void logAvatar(const char* text, const char* detail = nullptr)
{
    VxcLogLine* line = nullptr;
    VxcLogLineAppend(VxcLogLineError(&line), text);
    if (detail)
        VxcLogLineAppend(&line, detail);
    VxcReleaseLogLine(&line);
}

bool firstThreeAvatarValues(const flatbuffers::Vector<float>* values, float* target)
{
    if (!values || values->size() < 3)
        return false;
    for (flatbuffers::uoffset_t index = 0; index < 3; ++index)
        target[index] = values->Get(index);
    return true;
}

} // namespace

int CVxAvatarContextImpl::load(const char* modelPath, int threads)
{
    if (!readContainer(modelPath)) {
        logAvatar("read model failed, path: ", modelPath ? modelPath : "");
        return -1;
    }
    if (!buildNetwork(threads))
        return -1;
    m_ready = true;
    return 0;
}

bool CVxAvatarContextImpl::readContainer(const char* modelPath)
{
    if (!VxcReadModelFile(modelPath, &m_fileBytes))
        return false;
    const auto* data = reinterpret_cast<const std::uint8_t*>(m_fileBytes.constData());
    const auto size = static_cast<std::size_t>(m_fileBytes.size());
    if (!VxcHasPlausibleRoot(data, size))
        return false;
    flatbuffers::Verifier verifier = VxcContainerVerifier(data, size);
    if (!VxcAvatar::VerifyAvatarModelBuffer(verifier))
        return false;
    const VxcAvatar::AvatarModel* root = VxcAvatar::GetAvatarModel(data);
    if (!root->model())
        return false;
    m_type = root->type() ? root->type()->str() : std::string();
    CVxByteArray archive(reinterpret_cast<const char*>(root->model()->data()), static_cast<int>(root->model()->size()));
    descrambleAvatarPayload(reinterpret_cast<std::uint8_t*>(archive.data()), static_cast<std::size_t>(archive.size()));
    m_network = unzipSingleEntry(archive);
    if (m_network.isEmpty() || !firstThreeAvatarValues(root->mean(), m_mean)
        || !firstThreeAvatarValues(root->scale(), m_scale))
        return false;
    m_inputName = root->input_name() ? root->input_name()->str() : std::string();
    if (!root->output_names() || root->output_names()->size() == 0)
        return false;
    for (const flatbuffers::String* name : *root->output_names())
        m_outputNames.push_back(name->str());
    return m_type == kAvatarModelType;
}

bool CVxAvatarContextImpl::buildNetwork(int threads)
{
    if (!m_session.createInterpreter(
            reinterpret_cast<const std::uint8_t*>(m_network.constData()), static_cast<std::size_t>(m_network.size()))
        || !m_session.createSession(std::max(threads, 1), -1, -1))
        return false;
    CMnSession* session = m_session.session();
    CMnTensor* input = session->getInput(m_inputName.c_str());
    if (!input || !VxcIsFloatTensor(*input))
        return false;
    const SVxcTensorPlane plane = VxcTensorPlaneOf(*input);
    if (plane.width <= 0 || plane.height <= 0 || (plane.channels != 1 && plane.channels != 3))
        return false;
    m_inputWidth = plane.width;
    m_inputHeight = plane.height;
    m_inputChannels = plane.channels;
    m_hostInput = CMnRefPtr<CMnTensor>(new CMnTensor(*input, CMnDimensionFormat::NHWC, true));
    CMnTensor* output = session->getOutput(m_outputNames.front().c_str());
    // Every coefficient must be there to be read.
    if (!output || !VxcIsFloatTensor(*output) || output->elementCount() < kVxcAvatarCoefficients)
        return false;
    m_hostOutput = CMnRefPtr<CMnTensor>(new CMnTensor(*output, CMnDimensionFormat::NHWC, true));
    m_resizer = std::make_unique<ResizeHelper>();
    return m_resizer->init(m_inputWidth, m_inputHeight, 32);
}

void CVxAvatarContextImpl::normaliseInput(const VxcImageView views[2], int pixelFormat)
{
    float* const input = m_hostInput->host<float>();
    if (m_inputChannels == 1) {
        const VxcImageView& grey = views[1];
        VxcNormalizeGrey(grey.planes.data[0], grey.planes.lineSize[0], m_inputWidth, m_inputHeight, input, m_mean[0],
            m_scale[0]);
        return;
    }
    VxcNormalizeFramePicture(views[0].planes.data[0], views[0].planes.lineSize[0], m_inputWidth, m_inputHeight,
        pixelFormat, input, m_mean, m_scale);
}

int CVxAvatarContextImpl::run(const SVxImagePlanes& image, int width, int height, int pixelFormat, int rotationCode,
    const std::int32_t faceRect[4], std::vector<float> outputs[2], std::int32_t faceId, bool mirrored)
{
    const SVxcRect square = VxcSquareAvatarFace(faceRect, width, height);
    VxcImageView face;
    face.planes = image;
    cropPlanes(image, square, pixelFormat, &face.planes);
    face.pixelFormat = pixelFormat;
    face.width = square.right - square.left + 1;
    face.height = square.bottom - square.top + 1;
    if (!m_ready) {
        logAvatar("avatar not init.");
        return -1;
    }
    VxcImageView views[2];
    ResizeLayout layout;
    const int kind = m_inputChannels == 1 ? ResizeHelper::GreyOnly : ResizeHelper::ColourOnly;
    if (!m_resizer->resize(face, rotationCode, kind, views, &layout))
        return -1;
    normaliseInput(views, pixelFormat);
    CMnSession* session = m_session.session();
    CMnTensor* input = session->getInput(m_inputName.c_str());
    const CMnTensor* output = session->getOutput(m_outputNames.front().c_str());
    if (!input->copyFromHostTensor(*m_hostInput) || session->run() != CMnErrorCode::NoError
        || !output->copyToHostTensor(*m_hostOutput)) {
        logAvatar("infer failed.");
        return -1;
    }
    const float* values = m_hostOutput->host<float>();
    const std::int64_t count = m_hostOutput->size() / static_cast<std::int64_t>(sizeof(float));
    std::vector<float> coefficients(kVxcAvatarCoefficients);
    for (int index = 0; index < kVxcAvatarCoefficients; ++index)
        coefficients[static_cast<std::size_t>(index)] = VxcAvatarCoefficient(index, values[index]);
    std::vector<float> further(values + kVxcAvatarCoefficients, values + count);
    if (faceId >= 0)
        m_smoother.smooth(faceId, coefficients.data());
    VxcApplyAvatarPostRules(&coefficients, mirrored);
    outputs[0] = std::move(coefficients);
    outputs[1] = std::move(further);
    return 0;
}
