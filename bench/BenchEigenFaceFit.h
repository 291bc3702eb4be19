/*
 * Recovers a head pose and shape weights from 2D landmarks by Gauss-Newton over a pinhole camera.
 * The constructor lays the model out in planar form and derives the camera from the image size;
 * fit() takes a first pose from bounding boxes, refines the pose alone, then pose and weights
 * together. initPose() and refine() share the planar layout, so a target must hold all x values
 * followed by all y values.
 */
#pragma once

#include <Eigen/Dense>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

using BenchRowMatrix = Eigen::Matrix<float, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;

// The face fit of the SDK's Gauss-Newton (same start, steps, prior and stopping rule) written with
// Eigen's dense types and solvers: the peer of the face fit's benchmarks.
class CEigenFaceFit {
public:
    // mean: x, y, z triples; basis: planar rows by modes; one variance per mode.
    CEigenFaceFit(const std::vector<float>& mean, const std::vector<float>& basis, const std::vector<float>& variances,
        const std::array<unsigned, 2>& image)
        : m_modes(int(variances.size()))
    {
        m_n = int(mean.size() / 3);
        m_mean.resize(3 * m_n);
        // Triples become three runs, all x, all y, all z: with 106 points, point 2's y moves from
        // index 7 to 108.
        for (int i = 0; i < m_n; ++i) {
            for (int axis = 0; axis < 3; ++axis)
                m_mean(axis * m_n + i) = mean[std::size_t(i * 3 + axis)];
        }
        // Map reads 3 * m_n * m_modes floats unchecked, so basis must hold that many; the
        // row-major view is needed because m_basis is column-major.
        m_basis = Eigen::Map<const BenchRowMatrix>(basis.data(), 3 * m_n, m_modes);
        m_precision = Eigen::Map<const Eigen::VectorXf>(variances.data(), m_modes).cwiseInverse();
        const auto xs = m_mean.head(m_n);
        const auto ys = m_mean.segment(m_n, m_n);
        m_width = std::fabs(xs.maxCoeff() - xs.minCoeff());
        m_height = std::fabs(ys.maxCoeff() - ys.minCoeff());
        const float height = float(image[1]);
        // Focal length in pixels for a 45 degree vertical view, used on both axes: a height of 720
        // gives 360 / tan(22.5 degrees), about 869.
        m_f = height * 0.5f / std::tan(45.0f * 0.5f * 3.1415927f / 180.0f);
        m_cx = float(image[0]) * 0.5f;
        m_cy = height * 0.5f;
    }

    // Pose: tx, ty, tz, a0, a1, a2.
    void fit(const Eigen::VectorXf& target, Eigen::Matrix<float, 6, 1>& pose, Eigen::VectorXf& params) const
    {
        params = Eigen::VectorXf::Zero(m_modes);
        initPose(target, pose);
        refine(target, pose, params, true, 10);
        const float depth = pose(2);
        Eigen::Matrix<float, 6, 1> reseeded = pose;
        initPose(target, reseeded);
        const float ratio = std::fabs(depth / reseeded(2));
        // A depth outside a fifth to five times the first estimate sends the pose back to that
        // estimate. The negated test also catches a NaN ratio.
        if (!(ratio > 0.2f && ratio < 5.0f)) {
            pose = reseeded;
            refine(target, pose, params, true, 10);
        }
        refine(target, pose, params, false, 10);
    }

    static Eigen::Matrix3f rotation(const Eigen::Matrix<float, 6, 1>& pose)
    {
        // A point is turned about Z first, then Y, then X; euler() inverts this very order, so the
        // two must change together.
        return (Eigen::AngleAxisf(pose(3), Eigen::Vector3f::UnitX())
            * Eigen::AngleAxisf(pose(4), Eigen::Vector3f::UnitY())
            * Eigen::AngleAxisf(pose(5), Eigen::Vector3f::UnitZ()))
            .toRotationMatrix();
    }

    static Eigen::Vector3f euler(const Eigen::Matrix3f& r)
    {
        // The angles are read through a quaternion; the floor on w keeps the divisions finite near
        // a half turn, where the trace nears -1.
        const float w = std::max(0.001f, 0.5f * std::sqrt(std::fabs(1.0f + r.trace())));
        const float qx = (r(2, 1) - r(1, 2)) / (4 * w), qy = (r(0, 2) - r(2, 0)) / (4 * w),
                    qz = (r(1, 0) - r(0, 1)) / (4 * w);
        return { std::atan2(2 * (qx * w - qz * qy), w * w - qx * qx - qy * qy + qz * qz),
            std::asin(std::clamp(2 * (qz * qx + qy * w), -1.0f, 1.0f)),
            std::atan2(2 * (qz * w - qy * qx), qx * qx + w * w - qy * qy - qz * qz) };
    }

    Eigen::Vector3f point(const Eigen::VectorXf& shape, int i) const
    {
        return { shape(i), shape(m_n + i), shape(2 * m_n + i) };
    }

    void initPose(const Eigen::VectorXf& target, Eigen::Matrix<float, 6, 1>& pose) const
    {
        const auto xs = target.head(m_n);
        const auto ys = target.segment(m_n, m_n);
        // Depth is the focal length over the mean of the two image-to-model scales: at f = 869, 2
        // pixels per model unit gives z = 434.5.
        const float z = m_f
            / (0.5f
                * (std::fabs(ys.maxCoeff() - ys.minCoeff()) / m_height
                    + std::fabs(xs.maxCoeff() - xs.minCoeff()) / m_width));
        pose << ((xs.minCoeff() + xs.maxCoeff()) * 0.5f - m_cx) / m_f * z,
            ((ys.minCoeff() + ys.maxCoeff()) * 0.5f - m_cy) / m_f * z, z, 0, 0, 0;
    }

    void refine(const Eigen::VectorXf& target, Eigen::Matrix<float, 6, 1>& pose, Eigen::VectorXf& params, bool rigid,
        int iterations) const
    {
        const int columns = rigid ? 6 : 6 + m_modes;
        Eigen::MatrixXf j(2 * m_n, columns);
        Eigen::VectorXf projected(2 * m_n), previous(2 * m_n);
        for (int k = 0; k < iterations; ++k) {
            const Eigen::VectorXf shape = m_mean + m_basis * params;
            const Eigen::Matrix3f r = rotation(pose);
            // The explicit Vector3f evaluates the product at once; a returned Eigen expression
            // would refer to temporaries already gone.
            const auto camera = [&](int i) { return Eigen::Vector3f(r * point(shape, i) + pose.head<3>()); };
            for (int i = 0; i < m_n; ++i) {
                const Eigen::Vector3f c = camera(i);
                projected(i) = c.x() / c.z() * m_f + m_cx;
                projected(m_n + i) = c.y() / c.z() * m_f + m_cy;
            }
            // previous is unset on the first pass. The norm spans all coordinates, so with 106
            // points the limit is about 0.14 pixels RMS per coordinate.
            if (k > 0 && (projected - previous).norm() < 2.0f)
                break;
            previous = projected;
            for (int i = 0; i < m_n; ++i) {
                const Eigen::Vector3f x = point(shape, i);
                const Eigen::Vector3f c = camera(i);
                const float zz = c.z() * c.z();
                // Quotient rule: d is how the camera-space point moves per unit of the parameter,
                // and the column gets the resulting pixel motion.
                const auto setColumn = [&](int column, const Eigen::Vector3f& d) {
                    j(i, column) = m_f * (d.x() * c.z() - c.x() * d.z()) / zz;
                    j(m_n + i, column) = m_f * (d.y() * c.z() - c.y() * d.z()) / zz;
                };
                // Columns 0 to 2 are small turns applied before the current rotation, which is why
                // the increment is multiplied on the right below.
                setColumn(0, x.y() * r.col(2) - x.z() * r.col(1));
                setColumn(1, x.z() * r.col(0) - x.x() * r.col(2));
                setColumn(2, x.x() * r.col(1) - x.y() * r.col(0));
                setColumn(3, Eigen::Vector3f::UnitX());
                setColumn(4, Eigen::Vector3f::UnitY());
                setColumn(5, Eigen::Vector3f::UnitZ());
                for (int mode = 0; !rigid && mode < m_modes; ++mode)
                    setColumn(6 + mode,
                        r * Eigen::Vector3f(m_basis(i, mode), m_basis(m_n + i, mode), m_basis(2 * m_n + i, mode)));
            }
            const Eigen::VectorXf residual = target - projected;
            Eigen::VectorXf gradient = j.transpose() * residual;
            Eigen::MatrixXf hessian = j.transpose() * j;
            // The zero-mean prior pulls the weights towards the mean shape; it enters gradient and
            // Hessian alike, or the step would not match it.
            if (!rigid) {
                gradient.tail(m_modes) -= m_precision.cwiseProduct(params);
                hessian.diagonal().tail(m_modes) += m_precision;
            }
            const Eigen::LLT<Eigen::MatrixXf> llt(hessian);
            // Nothing has moved, so with finite values the next pass sees no change in projection
            // and ends the loop.
            if (llt.info() != Eigen::Success)
                continue;
            const Eigen::VectorXf delta = llt.solve(gradient);
            // delta holds the turn first and the translation second, the reverse of pose.
            pose.head<3>() += delta.segment<3>(3);
            Eigen::Matrix3f increment = Eigen::Matrix3f::Identity();
            increment(2, 1) = delta(0), increment(1, 2) = -delta(0);
            increment(0, 2) = delta(1), increment(2, 0) = -delta(1);
            increment(1, 0) = delta(2), increment(0, 1) = -delta(2);
            // Identity plus a skew matrix is only nearly a rotation; the SVD gives the closest
            // true one, and d keeps its determinant at +1.
            const Eigen::JacobiSVD<Eigen::Matrix3f> svd(increment, Eigen::ComputeFullU | Eigen::ComputeFullV);
            Eigen::Matrix3f d = Eigen::Matrix3f::Identity();
            d(2, 2) = (svd.matrixU() * svd.matrixV().transpose()).determinant();
            pose.tail<3>() = euler(rotation(pose) * svd.matrixU() * d * svd.matrixV().transpose());
            if (!rigid)
                params += delta.tail(m_modes);
        }
    }

private:
    int m_modes = 0;
    int m_n = 0;
    Eigen::VectorXf m_mean;
    Eigen::MatrixXf m_basis;
    Eigen::VectorXf m_precision;
    float m_width = 0, m_height = 0, m_f = 0, m_cx = 0, m_cy = 0;
};
