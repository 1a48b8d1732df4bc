#pragma once
#include <cstdint>
#include <vector>

#include "host/web/web_page.h"
#include "platform/scanout.h"

namespace zk {

class Machine;

// The picture on the page's canvas, kept so that only the rows that changed go to it.
class CanvasPicture {
  public:
    // Scans the screen out and returns the rows that differ from the picture shown before
    // (all of them when the size changed, none when nothing did), in the canvas's byte order.
    const web::Picture& update(const Machine& m);
    bool textMode() const { return shown_.textMode; }

  private:
    ColourFrame next_;
    ColourFrame shown_;
    web::Picture picture_;
};

} // namespace zk
