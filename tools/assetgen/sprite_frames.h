#pragma once
#include "font/bitmap.h"

namespace zk::assetgen {

// The animations of the tile font. Each draws frame k of n on a 16 x 16 picture; frame n
// would equal frame 0, so the frames loop without a jump.
font::Bitmap walkerFrame(int k, int n); // a figure walking on the spot
font::Bitmap wheelFrame(int k, int n);  // a spoked wheel turning a quarter turn
font::Bitmap ballFrame(int k, int n);   // a ball bouncing on the floor
font::Bitmap globeFrame(int k, int n);  // the earth turning once
font::Bitmap starFrame(int k, int n);   // a star twinkling

} // namespace zk::assetgen
