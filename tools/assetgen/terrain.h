#pragma once
#include <vector>

namespace zk::assetgen {

// A mountain added to the rolling ground: a smooth summit with gullied flanks.
struct Mountain {
    double x, z; // where its summit stands
    double top;  // summit height
    double radiusX, radiusZ;
    double rugged;     // how deep the gullies cut, 0-1
    double height = 0; // added to the ground; solved so that the summit reaches `top`
};

struct Lake {
    double x, z, radiusX, radiusZ;
    double level;
};

// The landscape's height field: world x to the right, z away from the viewer, y up.
class Terrain {
  public:
    Terrain(std::vector<Mountain> mountains, Lake lake);

    double height(double x, double z) const; // the ground, or the lake bed
    bool underWater(double x, double z) const {
        return height(x, z) < lake_.level && inLakeBasin(x, z);
    }
    double snowLine(double x, double z) const;
    const Lake& lake() const { return lake_; }

  private:
    double ground(double x, double z) const;
    double mountainsAt(double x, double z) const;
    bool inLakeBasin(double x, double z) const;
    std::vector<Mountain> mountains_;
    Lake lake_;
};

} // namespace zk::assetgen
