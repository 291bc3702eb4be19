#include "VxAvatarBlendShapeNames.h"

const std::array<CVxByteArray, 58>& avatarBlendShapeNames()
{
    static const std::array<CVxByteArray, 58> names = { "avatar_eye_right_close", "avatar_eye_right_down",
        "avatar_eye_right_inward", "avatar_eye_right_outward", "avatar_eye_right_up", "avatar_eye_right_narrow",
        "avatar_eye_right_wide", "avatar_eye_left_close", "avatar_eye_left_down", "avatar_eye_left_inward",
        "avatar_eye_left_outward", "avatar_eye_left_up", "avatar_eye_left_narrow", "avatar_eye_left_wide",
        "avatar_jaw_forward", "avatar_jaw_right", "avatar_jaw_left", "avatar_jaw_open", "avatar_jaw_down",
        "avatar_mouth_close", "avatar_mouth_round", "avatar_mouth_pucker", "avatar_mouth_bulge",
        "avatar_mouth_both_lip_right", "avatar_mouth_both_lip_left", "avatar_mouth_right_corner_up",
        "avatar_mouth_left_corner_up", "avatar_mouth_right_corner_down", "avatar_mouth_left_corner_down",
        "avatar_mouth_right_corner_backward", "avatar_mouth_left_corner_backward", "avatar_mouth_right_corner_outward",
        "avatar_mouth_left_corner_outward", "avatar_mouth_corner_shrink", "avatar_mouth_lower_lip_inward",
        "avatar_mouth_upper_lip_inward", "avatar_mouth_lower_lip_outward", "avatar_mouth_upper_lip_outward",
        "avatar_mouth_lower_lip_right_up", "avatar_mouth_lower_lip_left_up", "avatar_mouth_lower_lip_right_down",
        "avatar_mouth_lower_lip_left_down", "avatar_mouth_upper_lip_right_up", "avatar_mouth_upper_lip_left_up",
        "avatar_mouth_lip_part", "avatar_eyebrow_right_outer_down", "avatar_eyebrow_left_outer_down",
        "avatar_eyebrow_both_inner_up", "avatar_eyebrow_both_inner_down", "avatar_eyebrow_right_outer_up",
        "avatar_eyebrow_left_outer_up", "avatar_cheek_both_outward", "avatar_cheek_right_up", "avatar_cheek_left_up",
        "avatar_nose_right_up", "avatar_nose_left_up", "avatar_nose_both_wide", "avatar_tongue_outward" };
    return names;
}
