/*
 * Gives every caller the same generator, created with seed 1 on the first call.
 */
#include "renderer/scene/random.h"

RandomGenerator& runRandom() {
  static RandomGenerator generator;
  return generator;
}
