#pragma once

#include "SVxFaceDetection.h"
#include "VxExpressionModelFile.h"

#include <vector>

// A linear 3D face model with 7 expression modes and 30 shape modes, fitted to a face's fitted
// mesh. The fit of each face starts from zero parameters: nothing carries over between frames.
class CVxExpressionShapeModel {
public:
    // Only source 0 reads the file; any other source loads nothing and answers false.
    bool load(int source, const CVxString& path);
    // The same over a file's bytes, as source 0.
    bool loadBytes(const unsigned char* data, std::size_t size);
    void fitAll(std::vector<SVxFaceDetection>& faces, int iterations);
    // Writes the 7 expression coefficients into the face's expression channels.
    void fitExpression(SVxFaceDetection& face, int iterations);
    // Shape modes first, then the expression modes on the fitted shape, each by regularised
    // least squares until the shape moves less than 2 units.
    void solveCoefficients(CVxFloatMatrix& params, const CVxFloatMatrix& target, int iterations);

private:
    // The modes of one phase with what every solve of it needs: Bt and the normal matrix
    // Bt * B + the prior, which depend on the model alone.
    struct SPhase {
        CVxFloatMatrix basis;
        CVxFloatMatrix transposed;
        CVxFloatMatrix normal;
        // The normal matrix's Cholesky factor, made once with the model; empty when it has none.
        CVxFloatMatrix normalFactor;
    };
    static SPhase phaseOf(const SVxExpressionModelMatrices& model, int first, int last);
    void preparePhases();

    SVxExpressionModelMatrices m_model;
    SPhase m_expressionPhase;
    SPhase m_shapePhase;
    int m_source = -1;
};
