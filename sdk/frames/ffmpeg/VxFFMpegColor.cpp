/*
 * Translates FFmpeg's colour codes into the SDK's small integers and fills or copies HDR metadata
 * records. The functions keep no state: the code lookups depend only on their argument, and the
 * two that fill records write only through the pointer they are given. An HDR10+ record is copied
 * from its header fields through its windows, one copyWindow call each, to its two peak luminance
 * matrices. The window, percentile and anchor counts are clamped to the room of FFmpeg's fixed
 * arrays before they drive a copy.
 */
#include "VxFFMpegColor.h"

extern "C" {
#include <libavutil/hdr_dynamic_metadata.h>
#include <libavutil/mastering_display_metadata.h>
#include <libavutil/pixfmt.h>
}

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

bool VxIsBt2020Primaries(int colorPrimaries)
{
    return colorPrimaries == AVCOL_PRI_BT2020;
}

int VxColorSpaceFromAVMatrix(int matrixCoefficients)
{
    // A code not listed, AVCOL_SPC_UNSPECIFIED and AVCOL_SPC_RGB among them, ends at 0, so the
    // result does not tell a stated BT.709 from an unknown matrix.
    switch (matrixCoefficients) {
    case AVCOL_SPC_BT470BG:
    case AVCOL_SPC_SMPTE170M:
    case AVCOL_SPC_SMPTE240M:
        return 1;
    case AVCOL_SPC_BT2020_NCL:
    case AVCOL_SPC_BT2020_CL:
        return 2;
    default:
        return 0;
    }
}

int VxHdrTransferFromAV(int transferCharacteristic)
{
    // Only the transfer curve decides. A BT.2020 stream with an SDR curve such as
    // AVCOL_TRC_BT2020_10 gives 0, whatever its primaries are.
    if (transferCharacteristic == AVCOL_TRC_SMPTE2084)
        return 1;
    if (transferCharacteristic == AVCOL_TRC_ARIB_STD_B67)
        return 2;
    return 0;
}

void VxFillBt2020MasteringDisplay(const float* maxLuminance, const float* minLuminance, AVMasteringDisplayMetadata* out)
{
    if (!maxLuminance || !minLuminance || !out)
        return;
    // av_d2q takes this as the largest numerator and denominator of the fraction it finds: 0.708
    // becomes 177/250, and a luminance of 10000 nits still fits as 10000/1.
    constexpr int kPrecision = 10000;
    // The rows are red, green and blue, each as x then y, which is the order FFmpeg defines for
    // display_primaries.
    constexpr double kPrimaries[3][2] = { { 0.708, 0.292 }, { 0.170, 0.797 }, { 0.131, 0.046 } };
    for (int i = 0; i < 3; ++i) {
        out->display_primaries[i][0] = av_d2q(kPrimaries[i][0], kPrecision);
        out->display_primaries[i][1] = av_d2q(kPrimaries[i][1], kPrecision);
    }
    out->white_point[0] = av_d2q(0.3127, kPrecision);
    out->white_point[1] = av_d2q(0.3290, kPrecision);
    out->max_luminance = av_d2q(*maxLuminance, kPrecision);
    out->min_luminance = av_d2q(*minLuminance, kPrecision);
}

namespace {

// Copies one processing window field by field. Array entries past the clamped counts are not
// written, so the target must have been cleared before, as VxCopyDynamicHdrPlus does.
void copyWindow(const AVHDRPlusColorTransformParams& from, AVHDRPlusColorTransformParams* to)
{
    to->window_upper_left_corner_x = from.window_upper_left_corner_x;
    to->window_upper_left_corner_y = from.window_upper_left_corner_y;
    to->window_lower_right_corner_x = from.window_lower_right_corner_x;
    to->window_lower_right_corner_y = from.window_lower_right_corner_y;
    to->center_of_ellipse_x = from.center_of_ellipse_x;
    to->center_of_ellipse_y = from.center_of_ellipse_y;
    to->rotation_angle = from.rotation_angle;
    to->semimajor_axis_internal_ellipse = from.semimajor_axis_internal_ellipse;
    to->semimajor_axis_external_ellipse = from.semimajor_axis_external_ellipse;
    to->semiminor_axis_external_ellipse = from.semiminor_axis_external_ellipse;
    to->overlap_process_option = from.overlap_process_option;
    // maxscl has no count of its own: one value for each colour component, copied in full.
    std::copy(std::begin(from.maxscl), std::end(from.maxscl), to->maxscl);
    to->average_maxrgb = from.average_maxrgb;
    // Counts come from outside; the arrays have fixed room.
    const int percentiles = std::min<int>(from.num_distribution_maxrgb_percentiles, 15);
    // The clamped count is stored, not the source's, so that the count never promises more entries
    // than were copied: a source count of 20 gives 15 entries and the count 15.
    to->num_distribution_maxrgb_percentiles = std::uint8_t(percentiles);
    std::copy_n(from.distribution_maxrgb, percentiles, to->distribution_maxrgb);
    to->fraction_bright_pixels = from.fraction_bright_pixels;
    to->tone_mapping_flag = from.tone_mapping_flag;
    to->knee_point_x = from.knee_point_x;
    to->knee_point_y = from.knee_point_y;
    // bezier_curve_anchors has room for 15 values too, so the same clamp holds here and the stored
    // count again matches what is copied.
    const int anchors = std::min<int>(from.num_bezier_curve_anchors, 15);
    to->num_bezier_curve_anchors = std::uint8_t(anchors);
    std::copy_n(from.bezier_curve_anchors, anchors, to->bezier_curve_anchors);
    to->color_saturation_mapping_flag = from.color_saturation_mapping_flag;
    to->color_saturation_weight = from.color_saturation_weight;
}

} // namespace

void VxCopyDynamicHdrPlus(const AVDynamicHDRPlus& source, AVDynamicHDRPlus* destination)
{
    if (!destination)
        return;
    // Clearing comes first because the copies below fill only what is in use; windows past
    // num_windows and entries past a count then read as zero, not as leftovers of an earlier
    // record. For the same reason source and destination must be different records.
    std::memset(destination, 0, sizeof(*destination));
    destination->itu_t_t35_country_code = source.itu_t_t35_country_code;
    destination->application_version = source.application_version;
    // FFmpeg's params array holds three windows. A record that states 5 has its first three copied
    // and is stored with num_windows 3.
    const int windows = std::min<int>(source.num_windows, 3);
    destination->num_windows = std::uint8_t(windows);
    for (int i = 0; i < windows; ++i)
        copyWindow(source.params[i], &destination->params[i]);
    destination->targeted_system_display_maximum_luminance = source.targeted_system_display_maximum_luminance;
    destination->targeted_system_display_actual_peak_luminance_flag
        = source.targeted_system_display_actual_peak_luminance_flag;
    destination->num_rows_targeted_system_display_actual_peak_luminance
        = source.num_rows_targeted_system_display_actual_peak_luminance;
    destination->num_cols_targeted_system_display_actual_peak_luminance
        = source.num_cols_targeted_system_display_actual_peak_luminance;
    // The whole fixed matrix is copied whatever the row and column counts say: the number of bytes
    // comes from the array's type, not from the record.
    std::memcpy(destination->targeted_system_display_actual_peak_luminance,
        source.targeted_system_display_actual_peak_luminance,
        sizeof(source.targeted_system_display_actual_peak_luminance));
    destination->mastering_display_actual_peak_luminance_flag = source.mastering_display_actual_peak_luminance_flag;
    destination->num_rows_mastering_display_actual_peak_luminance
        = source.num_rows_mastering_display_actual_peak_luminance;
    destination->num_cols_mastering_display_actual_peak_luminance
        = source.num_cols_mastering_display_actual_peak_luminance;
    // Copied at the array's full size, like the targeted display's matrix above.
    std::memcpy(destination->mastering_display_actual_peak_luminance, source.mastering_display_actual_peak_luminance,
        sizeof(source.mastering_display_actual_peak_luminance));
}
