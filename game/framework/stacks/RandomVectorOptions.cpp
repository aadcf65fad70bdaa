/*
 * Derives a grid slot's random offset, from a seed built of its coordinates or from the current
 * tick, and registers the option records with their fields.
 */
#include "game/framework/stacks/RandomVectorOptions.h"

#include "engine/math/Random.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/stacks/RandomizedObjectStack.h"

namespace barkeep {

glm::vec3 RandomSlotOffset(const RandomVectorOptions& options, int xRows, int zRows, const glm::ivec3& slot) {
    if (!options.randomize.Any()) return glm::vec3(0.0f);
    uint32_t seed = 0;
    if (options.repeat.Any()) {
        // With 3 by 3 rows, slot (1, 2, 0), seedOffset 5 and each axis repeating, the seed is 5 +
        // 6 + 27 + 1 = 39.
        int s = options.seedOffset;
        if (options.repeat.x) s += xRows * (slot.x + 1);
        if (options.repeat.y) s += xRows * (slot.y + 1) * zRows;
        if (options.repeat.z) s += slot.z + 1;
        seed = static_cast<uint32_t>(s);
    } else {
        seed = engine::Random::TickSeed();
    }
    engine::Random::Seed(seed);
    glm::vec3 offset(0.0f);
    // The axes draw from one sequence in the order x, y, z, so switching x off changes what y and
    // z get for the same seed.
    if (options.randomize.x) offset.x = engine::Random::Range(options.min.x, options.max.x);
    if (options.randomize.y) offset.y = engine::Random::Range(options.min.y, options.max.y);
    if (options.randomize.z) offset.z = engine::Random::Range(options.min.z, options.max.z);
    return offset;
}

BARKEEP_REGISTER_RECORD(Vector3Bool) {
    c.Field("x", &Vector3Bool::x);
    c.Field("y", &Vector3Bool::y);
    c.Field("z", &Vector3Bool::z);
}

BARKEEP_REGISTER_RECORD(RandomVectorOptions) {
    c.Field("min", &RandomVectorOptions::min);
    c.Field("max", &RandomVectorOptions::max);
    c.Field("randomize", &RandomVectorOptions::randomize);
    c.Field("repeat", &RandomVectorOptions::repeat);
    c.Field("seedOffset", &RandomVectorOptions::seedOffset, 0);
}

}  // namespace barkeep
