#pragma once
#include "vgx/picture.h"

#include <bitset>

namespace zk::vgx {

// A VGX file cannot hold a plane word equal to a marker. Each such word gets one pixel
// changed, by one plane bit: the pixel whose new colour is nearest its old one and its
// neighbours, never to a colour outside `usable`. Returns how many words were changed.
int fixMarkerWords(Picture& picture, std::bitset<kColours> usable = std::bitset<kColours>().set());

} // namespace zk::vgx
