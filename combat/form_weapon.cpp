/*
 * Fires the guns and heavy weapons of the hero's forms from one body of code, steered by the
 * constants that kind() returns. start prepares the model and bullet where the kind needs it, and
 * lateUpdate fills unset muzzles by tag and refreshes the counter text. A press arrives through an
 * operation name registered in describe and runs Gunfire or HeavyFire; two heavy kinds finish
 * later in HeavyDelayed, called by name. The count, the launch points and the button are shared by
 * these steps.
 */
#include "combat/form_weapon.h"

#include <string>

#include "combat/combat_common.h"
#include "common/bounded.h"
#include "common/display.h"
#include "common/saturating.h"
#include "engine/core/world.h"
#include "engine/media/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace rc {

namespace {

// A weapon without a sound set still fires; the sound is just skipped.
void play(const Ref<AudioSource>& s) {
    if (s) s->Play();
}

}  // namespace

void FormWeapon::start() {
    const Kind& k = kind();
    if (k.heavy == Heavy::SingleMissile) {
        // The jet: the character's model and bullet, chosen once.
        const int32_t c = characterIndex(world());
        setShown(Ref<GameObject>(objectAt(models, c)), true);
        // Replaces any bullet set on the field. An index outside the list gives null, and Gunfire
        // then plays its sound but makes no bullet.
        bullet = TemplateRef{templateAt(bullets, c)};
    } else if (k.heavy == Heavy::Flame) {
        setShown(model, true);
    }
}

// Look-up is repeated each frame, so a muzzle that appears after start is still picked up.
void FormWeapon::lateUpdate() {
    const Kind& k = kind();
    if (!k.lookup) return;
    // The text is rewritten from count each frame, so HeavyFire only has to change the number.
    setText(counter, std::to_string(count));
    lookUp(gun1, k.gunTags[0]);
    lookUp(gun2, k.gunTags[1]);
    lookUp(heavy1, k.heavyTags[0]);
    lookUp(heavy2, k.heavyTags[1]);
}

// A point that is already set, by the scene or by an earlier frame, is kept and costs no search. A
// null tag leaves the point alone, as with the jet's second heavy point.
void FormWeapon::lookUp(Ref<GameObject>& point, const char* tag) {
    if (!point && tag) point = world().findWithTag(tag);
}

// The two gun kinds treat gaps differently: PerMuzzle skips an unset muzzle and still fires the
// other, while Pair needs gun1 and treats gun2 as optional.
void FormWeapon::Gunfire() {
    const Kind& k = kind();
    World& w = world();
    if (k.gun == Gun::PerMuzzle) {
        // The character is read at each press, so a change of character takes effect with the next
        // shot, unlike the jet's bullet, which is fixed at start.
        GameObject* tpl = templateAt(bullets, characterIndex(w));
        for (const Ref<GameObject>* muzzle : {&gun1, &gun2}) {
            if (!*muzzle) continue;
            // A missing template ends the press before the sound. When both muzzles fire, the
            // sound is played once for each.
            if (!spawn(w, tpl, (*muzzle)->transform().position(), kIdentity, k.bulletLife)) return;
            play(gunSound);
        }
        return;
    }
    play(gunSound);
    // Both bullets go together; a missing muzzle or template ends the press there.
    if (!gun1 || !bullet) return;
    GameObject& a = w.instantiate(*bullet.root, gun1->transform().position(), kIdentity);
    GameObject* b = gun2 ? &w.instantiate(*bullet.root, gun2->transform().position(), kIdentity) : nullptr;
    // Both copies exist before either removal is scheduled, and both get the same lifetime.
    w.destroy(a, k.bulletLife);
    if (b) w.destroy(*b, k.bulletLife);
}

// The use is counted before anything is launched, so a press that finds no launch point or
// template still costs one.
void FormWeapon::HeavyFire() {
    const Kind& k = kind();
    if (k.heavy == Heavy::None) return;
    World& w = world();
    count = saturatingAdd(count, -1);
    // With the default count of 3, presses leave 2, 1 and 0; the third hides the button and still
    // goes on to fire.
    if (count == 0) setShown(heavyButton, false);
    // Taken from the weapon itself, so these missiles follow the form's heading and not the tilt
    // of the launch point; LockedSalvo uses the point's rotation instead.
    const Quat own = transform().rotation();
    switch (k.heavy) {
        case Heavy::Salvo:
        case Heavy::LockedSalvo: {
            const bool locked = k.heavy == Heavy::LockedSalvo;
            Button* b = heavyButton ? heavyButton->getComponent<Button>() : nullptr;
            if (locked && b) b->interactable = false;
            GameObject* tpl = templateAt(heavies, characterIndex(w));
            for (const Ref<GameObject>* point : {&heavy1, &heavy2}) {
                // A missing first point stops the salvo at once, while a missing second one stops
                // it after one missile; the steps after the loop are then skipped.
                if (!*point || !tpl) return;
                const Transform& at = (*point)->transform();
                // No lifetime is passed, so spawn schedules no removal for the missile.
                spawn(w, tpl, at.position(), locked ? at.rotation() : own);
            }
            if (locked) {
                play(gunSound);
                // Runs HeavyDelayed by its registered name, which gives the button back 2.5
                // seconds after the salvo.
                invoke(k.delayedOp, 2.5);
            } else {
                playState(heavyButton.get(), "ClockWise_anim");
            }
            break;
        }
        case Heavy::SingleMissile:
            // The button animation plays only if a missile was really made.
            if (!heavy1 || !spawn(w, heavyOne, heavy1->transform().position(), own)) return;
            playState(heavyButton.get(), "ClockWise_anim");
            break;
        case Heavy::Flame:
            playState(model.get(), "FireAttack");
            // Holds the flame back half a second after the attack state begins; HeavyDelayed then
            // makes it.
            invoke(k.delayedOp, 0.5);
            break;
        case Heavy::None: break;
    }
}

// Serves both delayed kinds and tells them apart by heavy, since each class registers this one
// method under its own name.
void FormWeapon::HeavyDelayed() {
    const Kind& k = kind();
    if (k.heavy == Heavy::LockedSalvo) {
        if (Button* b = heavyButton ? heavyButton->getComponent<Button>() : nullptr) b->interactable = true;
        return;
    }
    if (k.heavy != Heavy::Flame) return;
    play(heavySound);
    // Position and rotation are read now and not at the press, so the flame leaves from where the
    // form has moved to. It is removed after 3 seconds.
    if (!heavy1 || !spawn(world(), heavyOne, heavy1->transform().position(), transform().rotation(), 3.0)) return;
    playState(heavyButton.get(), "ClockWise_anim");
}

// ---- the family ----

using G = FormWeapon::Gun;
using H = FormWeapon::Heavy;

// The order is gun tags, heavy tags, bullet life in seconds, gun kind, heavy kind, delayed
// operation, look-up. Salvo has no delayed step, so that name is null.
const FormWeapon::Kind Car_Fire_Script::kKind{
    {"CarFire1", "CarFire2"}, {"Car_Missile1", "Car_Missile2"}, 1.5, G::PerMuzzle, H::Salvo, nullptr, true};
// Behaves as the car does; only the four tags differ.
const FormWeapon::Kind Bike_Fire_Script::kKind{
    {"BikeFire1", "BikeFire2"}, {"Bike_Missile1", "Bike_Missile2"}, 1.5, G::PerMuzzle, H::Salvo, nullptr, true};
// Uses the car's gun tags but its own missile tags, spelled without the underscore. "missiledelay"
// must equal the name registered in describe, or the locked button would not be enabled again.
const FormWeapon::Kind Vehicle_Fire_Script::kKind{{"CarFire1", "CarFire2"}, {"CarMissile1", "CarMissile2"}, 1.5,
                                                  G::PerMuzzle, H::LockedSalvo, "missiledelay", true};
// With look-up off, the null tags are never used and the muzzles must be set in the scene.
// Heavy::None makes HeavyFire return before it touches the count.
const FormWeapon::Kind shoot_handling_car::kKind{
    {nullptr, nullptr}, {nullptr, nullptr}, 1.5, G::PerMuzzle, H::None, nullptr, false};
// The single missile leaves from heavy1, so the second heavy tag is null. Bullets last 3 seconds,
// twice as long as the car's.
const FormWeapon::Kind FlyOn::kKind{
    {"FlyFire1", "FlyFire2"}, {"mloc1", nullptr}, 3.0, G::Pair, H::SingleMissile, nullptr, true};
// heavy1 is the flame's origin here. "DelayFire" has to match the operation registered in
// describe, because the flame is made only in that step.
const FormWeapon::Kind DragonShooting::kKind{{"DragonBullet1", "DragonBullet2"}, {"Flamethrown", nullptr}, 3.0,
                                             G::Pair, H::Flame, "DelayFire", true};

void Car_Fire_Script::describe(Describe<Car_Fire_Script>& d) {
    d.field("shoot_1", &FormWeapon::gun1)
        .field("shoot_2", &FormWeapon::gun2)
        .field("shoot_sound", &FormWeapon::gunSound)
        .field("particle_Prefabs", &FormWeapon::bullets)
        .field("missile_1", &FormWeapon::heavy1)
        .field("missile_2", &FormWeapon::heavy2)
        .field("Missiles", &FormWeapon::heavies)
        .field("MissileCarbtn", &FormWeapon::heavyButton)
        .field("count", &FormWeapon::count)
        .field("counttext", &FormWeapon::counter);
    // No delayed name is given, as a plain salvo has nothing to finish later.
    describeWeaponOps(d, "CarShoot", "MissileCarShoot");
}

void Bike_Fire_Script::describe(Describe<Bike_Fire_Script>& d) {
    d.field("shoot_1", &FormWeapon::gun1)
        .field("shoot_2", &FormWeapon::gun2)
        .field("shoot_sound", &FormWeapon::gunSound)
        .field("particle_Prefabs", &FormWeapon::bullets)
        .field("missile_1", &FormWeapon::heavy1)
        .field("missile_2", &FormWeapon::heavy2)
        .field("Missiles", &FormWeapon::heavies)
        .field("MissileBikebtn", &FormWeapon::heavyButton)
        .field("count", &FormWeapon::count)
        .field("counttext", &FormWeapon::counter);
    describeWeaponOps(d, "BikeShoot", "BikeMissileShoot");
}

void Vehicle_Fire_Script::describe(Describe<Vehicle_Fire_Script>& d) {
    d.field("shoot_1", &FormWeapon::gun1)
        .field("shoot_2", &FormWeapon::gun2)
        .field("shoot_sound", &FormWeapon::gunSound)
        .field("particle_Prefabs", &FormWeapon::bullets)
        .field("Missile_1", &FormWeapon::heavy1)
        .field("Missile_2", &FormWeapon::heavy2)
        .field("Missile", &FormWeapon::heavies)
        .field("Missilebtn", &FormWeapon::heavyButton)
        .field("count", &FormWeapon::count)
        .field("countdown", &FormWeapon::counter);
    // The third name is the one that kKind gives as delayedOp; change both together.
    describeWeaponOps(d, "Shoot", "MissileCarShoot", "missiledelay");
}

void shoot_handling_car::describe(Describe<shoot_handling_car>& d) {
    d.field("shoot_1", &FormWeapon::gun1)
        .field("shoot_2", &FormWeapon::gun2)
        .field("shoot_sound", &FormWeapon::gunSound)
        .field("particle_Prefabs", &FormWeapon::bullets);
    // The null heavy name keeps HeavyFire from being registered, which fits the missing missile
    // and counter fields above.
    describeWeaponOps(d, "Shoot", nullptr);
}

// shoot_3 maps to heavy1, the missile's launch point. Both the bullet list and the single bullet
// are offered, but start overwrites the single one from the list.
void FlyOn::describe(Describe<FlyOn>& d) {
    d.field("shoot_1", &FormWeapon::gun1)
        .field("shoot_2", &FormWeapon::gun2)
        .field("shoot_3", &FormWeapon::heavy1)
        .field("Shoot_prefabs", &FormWeapon::bullets)
        .field("Shoot_prefab", &FormWeapon::bullet)
        .field("Mizzile_prefab", &FormWeapon::heavyOne)
        .field("Mizzilebutton", &FormWeapon::heavyButton)
        .field("count", &FormWeapon::count)
        .field("counting", &FormWeapon::counter)
        .field("Jet", &FormWeapon::models)
        .field("fire_sound", &FormWeapon::gunSound);
    describeWeaponOps(d, "jet_shooting", "mizzile_shoot");
}

// The bullet list is not offered, because this form's Pair gun fires the one bullet set here
// whatever the character.
void DragonShooting::describe(Describe<DragonShooting>& d) {
    d.field("shoot_1", &FormWeapon::gun1)
        .field("shoot_2", &FormWeapon::gun2)
        .field("shoot_3", &FormWeapon::heavy1)
        .field("Shoot_prefab", &FormWeapon::bullet)
        .field("Fire_prefab", &FormWeapon::heavyOne)
        .field("Fire_button", &FormWeapon::heavyButton)
        .field("count", &FormWeapon::count)
        .field("counting", &FormWeapon::counter)
        .field("Dragon", &FormWeapon::model)
        .field("fire_sound", &FormWeapon::gunSound)
        .field("Flame_sound", &FormWeapon::heavySound);
    describeWeaponOps(d, "Dragon_shooting", "Fire_shoot", "DelayFire");
}

}  // namespace rc
