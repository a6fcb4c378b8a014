/*
 * Converts degrees to radians, multiplying by pi / 180.
 */
#pragma once

class NumericExtensions {
 public:
  static double ToRadians(double degrees) { return degrees * 0.017453292519943295; }
  static float ToRadians(float degrees) { return degrees * 0.017453292f; }
};
