/*
 * Plays a sound and spawns the current character's bullet at up to two points. lateUpdate looks
 * the points up by tag while their references are empty, and FireShoulderBullet uses whatever has
 * been found by then.
 */
#include "combat/shoulder_fire.h"

#include "combat/combat_common.h"
#include "engine/core/world.h"
#include "engine/media/audio_source.h"

namespace rc {

void ShoulderFire::lateUpdate() {
    if (!ShootLocation1) ShootLocation1 = world().findWithTag("BulletLocation1");
    if (!ShootLocation2) ShootLocation2 = world().findWithTag("BulletLocation2");
}

void ShoulderFire::FireShoulderBullet() {
    // Played before the checks, so a press is heard even when no bullet can be spawned.
    if (fire_sound) fire_sound->Play();
    GameObject* tpl = templateAt(ShootParticles, characterIndex(world()));
    if (!tpl || !ShootLocation1) return;
    spawn(world(), tpl, ShootLocation1->transform().position(), kIdentity, 0.8);
    // The order matters: a missing first point stops both bullets, a missing second point only the
    // second.
    if (!ShootLocation2) return;
    spawn(world(), tpl, ShootLocation2->transform().position(), kIdentity, 0.8);
}

void ShoulderFire::describe(Describe<ShoulderFire>& d) {
    d.field("ShootParticles", &ShoulderFire::ShootParticles)
        .field("ShootLocation1", &ShoulderFire::ShootLocation1)
        .field("ShootLocation2", &ShoulderFire::ShootLocation2)
        .field("fire_sound", &ShoulderFire::fire_sound)
        .op("FireShoulderBullet", &ShoulderFire::FireShoulderBullet);
}

}  // namespace rc
