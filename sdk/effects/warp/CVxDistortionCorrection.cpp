/*
 * Supplies the uniforms of a single-pass lens correction from three number lists held as strings.
 * IsPassThrough and WriteUniforms parse the same three settings and apply the same minimum
 * lengths, so a change to one test belongs in the other. The base class is given the shader and
 * the block size, and WriteUniforms has to fill that block completely.
 */
#include "CVxDistortionCorrection_p.h"

#include "IVxEffectSettings.h"
#include "VxInverse3x3_p.h"
#include "VxLensNumberList_p.h"

namespace {

// Two 3x3 matrices of three 16-byte columns each, then seven floats: 2 * 48 + 7 * 4 = 124.
constexpr std::int32_t kDistortionCorrectionUniformBytes = 124;
constexpr std::size_t kMatrixNumbers = 9;
constexpr std::size_t kCoefficientNumbers = 5;

// Needs at least nine numbers, since the copy does not check the length; further ones are ignored.
std::array<float, 9> MatrixOf(const std::vector<float>& numbers)
{
    std::array<float, 9> matrix {};
    std::copy(numbers.begin(), numbers.begin() + kMatrixNumbers, matrix.begin());
    return matrix;
}

} // namespace

CVxDistortionCorrection::CVxDistortionCorrection()
    : CVxSinglePassGpuEffect("DistortionCorrection.frag.zvc", kDistortionCorrectionUniformBytes, VxResultFailure)
{
}

bool CVxDistortionCorrection::IsPassThrough(IVxVideoFrame* const*, std::uint32_t, IVxEffectSettings* settings,
    IVxEffectContext*, std::int32_t, std::uint32_t* passIndex)
{
    *passIndex = 0;
    return VxLensNumberList(settings->GetStringParam(300)).size() < kCoefficientNumbers
        || VxLensNumberList(settings->GetStringParam(100)).size() < kMatrixNumbers
        || VxLensNumberList(settings->GetStringParam(200)).size() < kMatrixNumbers;
}

SVxInputSampling CVxDistortionCorrection::InputSampling(IVxVideoFrame*, IVxEffectSettings*)
{
    return { QelFilterLinear, QelWrapClampToEdge, QelWrapClampToEdge };
}

void CVxDistortionCorrection::WriteUniforms(
    CQelStd140Writer& writer, IVxVideoFrame*, IVxVideoFrame*, IVxEffectSettings* settings)
{
    const std::vector<float> coefficients = VxLensNumberList(settings->GetStringParam(300));
    const std::vector<float> camera = VxLensNumberList(settings->GetStringParam(100));
    const std::vector<float> corrected = VxLensNumberList(settings->GetStringParam(200));
    // The pass-through answer keeps short lists away; a render without it draws the identity.
    if (coefficients.size() < kCoefficientNumbers || camera.size() < kMatrixNumbers
        || corrected.size() < kMatrixNumbers) {
        const float identity[9] = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
        writer.WriteMat3(identity);
        writer.WriteMat3(identity);
        for (int i = 0; i < 5; ++i)
            writer.WriteFloat(0);
    } else {
        // A row of each matrix becomes a column of the shader's, which reads them as rows.
        writer.WriteMat3(MatrixOf(camera).data());
        writer.WriteMat3(VxInverse3x3OrIdentity(MatrixOf(corrected)).data());
        writer.WriteFloat(coefficients[0]);
        writer.WriteFloat(coefficients[1]);
        // The list's last coefficient moves to third place in the block: 1, 2, 3, 4, 5 is written
        // as 1, 2, 5, 3, 4.
        writer.WriteFloat(coefficients[4]);
        writer.WriteFloat(coefficients[2]);
        writer.WriteFloat(coefficients[3]);
    }
    // Written at bytes 116 and 120 after either branch, so both branches must write two matrices
    // and five floats first.
    writer.WriteFloat(float(settings->GetFloatParam(400)));
    writer.WriteFloat(float(settings->GetFloatParam(500)));
}
