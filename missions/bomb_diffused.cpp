#include "missions/bomb_diffused.h"

#include "common/stored_keys.h"
#include "engine/core/world.h"
#include "engine/media/animator.h"
#include "engine/physics/physics.h"
#include "engine/store/store.h"
#include "common/bounded.h"
#include "common/display.h"
#include "common/stored_keys.h"

namespace rc {

void BombDiffused::start() {
    World& w = world();
    Mananimation = objectAt(Mananimations, keys::CurrentItemInPlay.read(w.store()));
    if (!setShown(Manwithbomb, true)) return;
    // The figure goes 20 s later whatever happens, also when the bomb itself has
    // been defused and removed by then: the call is held by the figure's first
    // component when it has one, so it outlives the bomb.
    Ref<GameObject> man = Manwithbomb;
    Component* holder = Manwithbomb->components().empty() ? this : Manwithbomb->components().front().get();
    w.scheduler().schedule(*holder, "", w.time().time + kManShown, -1, [man] { setShown(man, false); });
}

void BombDiffused::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (Mananimation)
        if (auto* a = Mananimation->getComponent<Animator>()) a->Play("Take 001");
    if (auto* box = getComponent<BoxCollider>()) box->setEnabled(false);
    startRoutine(defuse());
    setShown(Enemies, true);
    setShown(Timer, false);
}

Routine BombDiffused::defuse() {
    co_await wait(kToNotice);
    setShown(Bombdiffusepanel, true);
    co_await wait(kNotice);
    setShown(Bombdiffusepanel, false);
    world().destroy(gameObject());
}

void BombDiffused::describe(Describe<BombDiffused>& d) {
    using B = BombDiffused;
    d.field("Manwithbomb", &B::Manwithbomb)
        .field("Mananimations", &B::Mananimations)
        .field("Mananimation", &B::Mananimation)
        .field("Enemies", &B::Enemies)
        .field("Bombdiffusepanel", &B::Bombdiffusepanel)
        .field("Timer", &B::Timer);
}

}  // namespace rc
