// The weapons of the hero's vehicle forms (car, bike, jet, dragon): a gun that
// fires one bullet from each of two muzzles per press, and a heavy weapon with a
// use counter whose button hides at 0. One implementation; each class differs
// only by its constants (tags, lifetimes, heavy-weapon kind) and by the names it
// gives the shared fields and operations.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/reflection.h"

namespace rc {

class AudioSource;
class Text;

class FormWeapon : public Component {
    RC_COMPONENT(FormWeapon, Component)
    /// How the gun leaves.
    enum class Gun {
        PerMuzzle,  ///< each set muzzle: bullet of the character, sound, removal
        Pair,       ///< sound once, a bullet at each muzzle, both removed together
    };
    enum class Heavy {
        None,
        Salvo,         ///< two missiles with the weapon's rotation, button animation
        LockedSalvo,   ///< two missiles with their points' rotation, button locked 2.5 s
        SingleMissile, ///< one missile with the weapon's rotation, button animation
        Flame,         ///< an attack animation, then the flame 0.5 s later
    };
    struct Kind {
        const char* gunTags[2];    ///< null: the muzzles are scene settings only
        const char* heavyTags[2];  ///< null: that point is not looked up
        double bulletLife;
        Gun gun;
        Heavy heavy;
        /// The operation the heavy weapon's delayed step is called by.
        const char* delayedOp;
        bool lookup;  ///< the per-frame counter text and point look-up
    };

    // Muzzles and launch points.
    Ref<GameObject> gun1, gun2, heavy1, heavy2;
    Ref<AudioSource> gunSound;
    Ref<AudioSource> heavySound;
    /// Bullets per character, and the one in use (jet: chosen at start; dragon: set).
    std::vector<TemplateRef> bullets;
    TemplateRef bullet;
    /// Missiles per character, or the one heavy template (jet missile, flame).
    std::vector<TemplateRef> heavies;
    TemplateRef heavyOne;
    Ref<GameObject> heavyButton;
    int32_t count = 3;
    Ref<Text> counter;
    /// Jet: one model per character, the one in play shown at start. Dragon: its model.
    std::vector<Ref<GameObject>> models;
    Ref<GameObject> model;

    /// Gun press.
    void Gunfire();
    /// Heavy-weapon press.
    void HeavyFire();
    /// The heavy weapon's delayed step (button back, or the flame).
    void HeavyDelayed();

    void start() override;
    void lateUpdate() override;

protected:
    virtual const Kind& kind() const = 0;

private:
    void lookUp(Ref<GameObject>& point, const char* tag);
};

/// Registers the shared operations under a class's own names.
template <class T>
void describeWeaponOps(Describe<T>& d, const char* gun, const char* heavy, const char* delayed = nullptr) {
    d.op(gun, &FormWeapon::Gunfire);
    if (heavy) d.op(heavy, &FormWeapon::HeavyFire);
    if (delayed) d.op(delayed, &FormWeapon::HeavyDelayed);
}

#define RC_FORM_WEAPON(Class)                                 \
    class Class : public FormWeapon {                         \
        RC_COMPONENT(Class, FormWeapon)                       \
        static const Kind kKind;                              \
        static void describe(Describe<Class>& d);             \
                                                              \
    protected:                                                \
        const Kind& kind() const override { return kKind; }   \
    };

RC_FORM_WEAPON(Car_Fire_Script)
RC_FORM_WEAPON(Bike_Fire_Script)
RC_FORM_WEAPON(Vehicle_Fire_Script)
RC_FORM_WEAPON(shoot_handling_car)
RC_FORM_WEAPON(FlyOn)
RC_FORM_WEAPON(DragonShooting)

#undef RC_FORM_WEAPON

}  // namespace rc
