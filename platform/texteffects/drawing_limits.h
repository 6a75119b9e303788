#pragma once

// Bounds shared by the drawing reader program and its callers.
namespace platform::texteffects::limits {

// A page beyond 200 inches a side (the largest a PDF page may be) is taken
// for a damaged bounding box.
constexpr int kMaxPagePoints = 14400;
// The whole drawing's size in pixels at which a part may be rendered (a page
// of the largest size on a 600 dpi printer).
constexpr int kMaxScaledSide = 120000;
// One rendered picture: at most this many pixels a side, and in all.
constexpr int kMaxRenderSide = 16000;
constexpr long long kMaxRenderPixels = 32LL << 20;

}  // namespace platform::texteffects::limits
