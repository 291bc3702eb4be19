#pragma once

// Templates play at 30 frames a second; their lengths and positions are cut to whole frames.
constexpr double kTemplateFrameMs = 1000.0 / 30;
