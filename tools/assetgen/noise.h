#pragma once

namespace zk::assetgen {

// Smooth value noise in [0, 1) on a unit lattice, the same for every run and machine.
double valueNoise(double x, double y, unsigned seed);
// Fractal sum of `octaves` noise layers, each twice as fine and half as strong; [0, 1).
double fbm(double x, double y, int octaves, unsigned seed);
// Ridged noise: sharp crests where the noise crosses its middle; [0, 1].
double ridged(double x, double y, int octaves, unsigned seed);

} // namespace zk::assetgen
