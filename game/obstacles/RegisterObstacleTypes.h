#pragma once
namespace kickabout {

/// Records the course devices (Bumper, BouncePlatform, Fan, Water, WaterRings, WaterRing,
/// SeeSaw, Wheel, TNTBarrel, Explodable, ExplosionManager, ExplosionParticle, SandBunker) so
/// content can name them. Safe to call more than once.
void RegisterObstacleTypes();

}  // namespace kickabout
