// The media model: animation states and clips, sounds and master volume,
// particle effects, renderers, the camera in use, and template copies.
#include <gtest/gtest.h>

#include <limits>

#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/media/camera.h"
#include "engine/media/mesh_renderer.h"
#include "engine/media/particle_system.h"
#include "tests/common/probe.h"

namespace rc::test {
namespace {

// Given as a master volume below, where it must come out as silence and not spread into the
// result.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// ---- Animator ----

TEST_F(WorldTest, AnimatorKeepsItsStateWhileSwitchedOff) {
    GameObject& hero = world.createObject("Hero");
    Animator& anim = hero.addComponent<Animator>();
    anim.state = "Idle";  // as a scene file sets it
    // callOp() reaches the method by its name with its argument as a Value, so this checks that
    // way in as well as the effect of Play.
    ASSERT_TRUE(callOp(anim, "Play", Value(std::string("Victory"))));
    EXPECT_EQ(anim.state, "Victory");

    // Switching off the component and hiding the object are separate ways of turning it off;
    // neither may bring back "Idle".
    anim.setEnabled(false);
    anim.setEnabled(true);
    hero.setActive(false);
    hero.setActive(true);
    EXPECT_EQ(anim.state, "Victory");

    anim.setEnabled(false);
    anim.Play("KB_Hit_m_LowLeft_Weak");  // any name; played while off, resumed with
    anim.setEnabled(true);
    EXPECT_EQ(anim.state, "KB_Hit_m_LowLeft_Weak");
}

TEST_F(WorldTest, AnimatorStateTimeRestartsOnEveryPlay) {
    Animator& anim = world.createObject("Hero").addComponent<Animator>();
    // The time is 0 before anything has been played.
    EXPECT_EQ(anim.stateTime(), 0);
    anim.Play("Take 001");
    // 30 frames of 1/60 s make 0.5 s. Playing the same state again must restart the clock: six
    // more frames give 0.1 s, where a clock that ran on would show 0.6 s.
    frame(30);
    EXPECT_NEAR(anim.stateTime(), 0.5, 1e-9);
    anim.Play("Take 001");
    frame(6);
    EXPECT_NEAR(anim.stateTime(), 0.1, 1e-9);
}

// ---- Animation (clip player) ----

TEST_F(WorldTest, AnimationPlaysNamedClipsForTheirLength) {
    GameObject& btn = world.createObject("MissileCarbtn");
    Animation& anim = btn.addComponent<Animation>();
    anim.playOnAwake = false;
    anim.clip = "Idle";
    anim.clips = {"ClockWise_anim"};
    // `lengths` goes with `clips` by position, so "ClockWise_anim" lasts 0.5 s, which is 30
    // frames.
    anim.lengths = {0.5f};

    ASSERT_TRUE(callOp(anim, "Play", Value(std::string("ClockWise_anim"))));
    EXPECT_EQ(anim.current(), "ClockWise_anim");
    // Checks after 29 and 31 frames and passes over the 30th, where rounding in the added frame
    // times could decide either way.
    frame(29);
    EXPECT_TRUE(anim.isPlaying());
    frame(2);
    EXPECT_FALSE(anim.isPlaying());

    anim.Play("");  // the default clip, no known length: until stopped
    // An empty name chooses `clip`. "Idle" is not in `clips` and so has no length, and after 600
    // frames, or 10 s, it must still be playing.
    EXPECT_EQ(anim.current(), "Idle");
    frame(600);
    EXPECT_TRUE(anim.isPlaying());
    callOp(anim, "Stop");
    EXPECT_FALSE(anim.isPlaying());

    anim.setEnabled(false);
    anim.Play("ClockWise_anim");  // remembered, not played
    EXPECT_EQ(anim.current(), "ClockWise_anim");
    EXPECT_FALSE(anim.isPlaying());
}

// ---- AudioSource ----

TEST_F(WorldTest, AudioVolumeIsScaledByTheMasterVolume) {
    // Volume and master are each held to 0 to 1 before they are multiplied. With 0.5 and 3 the
    // result is 0.5; limiting just the product of 1.5 would give 1. A negative or NaN master gives
    // 0.
    struct Case {
        float volume, master, heard;
    } cases[] = {{1, 1, 1},   {0.5f, 1, 0.5f}, {0.5f, 0.5f, 0.25f}, {1, 0, 0},
                 {2, 1, 1},   {0.5f, 3, 0.5f}, {0.5f, -1, 0},       {1, kNaN, 0}};
    AudioSource& music = world.createObject("Music").addComponent<AudioSource>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volume << " x " << c.master);
        music.volume = c.volume;
        world.masterVolume = c.master;
        EXPECT_FLOAT_EQ(music.effectiveVolume(), c.heard);
    }
}

class AudioTest : public WorldTest {
protected:
    // A component added to an object in the scene awakes at once, before a test could set its
    // fields. The settings therefore go on a template, and the copy awakes with them in place.
    AudioTest() : holder(world.createAsset("Sound")), tpl(holder.addComponent<AudioSource>()) {}
    AudioSource& make(bool playOnAwake, float length, bool loop = false) {
        // Writes all three settings on every call, because the template is shared and would
        // otherwise pass on those of the previous call.
        tpl.playOnAwake = playOnAwake;
        tpl.length = length;
        tpl.loop = loop;
        return *world.instantiate(holder).getComponent<AudioSource>();
    }
    // Must stay declared before `tpl`: members are initialised in this order, and `tpl` is made
    // from `holder`.
    GameObject& holder;
    AudioSource& tpl;
};

TEST_F(AudioTest, PlayOnAwakePlaysEachTimeItIsSwitchedOn) {
    AudioSource& music = make(true, 0);
    EXPECT_TRUE(music.isPlaying());
    music.setEnabled(false);  // "switch off the audio source"
    EXPECT_FALSE(music.isPlaying());
    // Time passes while the source is off, yet it comes back at 0: switching on starts the sound
    // anew and does not resume it.
    frame(10);
    music.setEnabled(true);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.playTime(), 0);

    AudioSource& quiet = make(false, 0);
    EXPECT_FALSE(quiet.isPlaying());
    // Without playOnAwake, switching off and on must not start anything.
    quiet.setEnabled(false);
    quiet.setEnabled(true);
    EXPECT_FALSE(quiet.isPlaying());
}

TEST_F(AudioTest, PlayStartsOverAndStopEnds) {
    AudioSource& tick = make(false, 0.5f);
    ASSERT_TRUE(callOp(tick, "Play"));
    // 18 frames are 0.3 s of a 0.5 s sound. After the second Play it has its full 30 frames again,
    // so it still plays 29 frames later, 47 after the first start.
    frame(18);
    EXPECT_NEAR(tick.playTime(), 0.3, 1e-9);
    callOp(tick, "Play");  // from its beginning again
    EXPECT_EQ(tick.playTime(), 0);
    frame(29);
    EXPECT_TRUE(tick.isPlaying());
    frame(2);
    EXPECT_FALSE(tick.isPlaying());

    callOp(tick, "Play");
    callOp(tick, "Stop");
    EXPECT_FALSE(tick.isPlaying());
}

TEST_F(AudioTest, SoundsRunInGameTime) {
    AudioSource& win = make(false, 1);
    win.Play();
    // At this scale 600 frames advance game time by 0.001 s, so the one-second sound has hardly
    // begun although 10 s of frames went by.
    world.setTimeScale(0.0001);  // paused
    frame(600);
    EXPECT_TRUE(win.isPlaying());
    world.setTimeScale(1);
    frame(61);
    EXPECT_FALSE(win.isPlaying());

    AudioSource& loop = make(false, 1, true);
    loop.Play();
    // 90 frames are 1.5 s. A looping sound of 1 s goes round once and shows 0.5, not 1.5.
    frame(90);
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_NEAR(loop.playTime(), 0.5, 1e-6);
}

TEST_F(AudioTest, SourceThatIsOffCannotPlay) {
    AudioSource& fun = make(false, 0);
    fun.setEnabled(false);
    fun.Play();
    EXPECT_FALSE(fun.isPlaying());
    fun.setEnabled(true);
    fun.gameObject().setActive(false);
    // Here the component is enabled and its object is not; that alone has to keep Play from
    // working.
    fun.Play();
    EXPECT_FALSE(fun.isPlaying());
    fun.gameObject().setActive(true);
    // Starts the sound for real, so that hiding the object has something to stop. With playOnAwake
    // off, showing it again must not bring the sound back.
    fun.Play();
    fun.gameObject().setActive(false);  // hiding the object stops it
    fun.gameObject().setActive(true);
    EXPECT_FALSE(fun.isPlaying());
}

// ---- ParticleSystem ----

TEST_F(WorldTest, ParticlesPlayStopAndEndAfterTheirDurationUnlessLooping) {
    GameObject& o = world.createObject("particles");
    ParticleSystem& ps = o.addComponent<ParticleSystem>();  // plays on awake, loops
    EXPECT_TRUE(ps.isPlaying());
    ASSERT_TRUE(callOp(ps, "Stop"));
    EXPECT_FALSE(ps.isPlaying());
    // Changed while stopped, so the next Play runs with a limit of 1 s: on after 59 frames, over
    // after 61.
    ps.looping = false;
    ps.duration = 1;
    ASSERT_TRUE(callOp(ps, "Play"));
    frame(59);
    EXPECT_TRUE(ps.isPlaying());
    frame(2);
    EXPECT_FALSE(ps.isPlaying());
}

// ---- MeshRenderer ----

TEST_F(WorldTest, MeshShapeIsNamedInFiles) {
    MeshRenderer& mr = world.createObject("Goal").addComponent<MeshRenderer>();
    // Goes through the field description instead of the member, since that is where names are
    // turned into enum values and back.
    const FieldInfo* shape = mr.type().field("shape");
    ASSERT_NE(shape, nullptr);
    std::string error;
    for (const char* name : {"box", "sphere", "capsule", "plane"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(shape->set(mr, Value(std::string(name)), error));
        EXPECT_EQ(shape->get(mr), Value(std::string(name)));
    }
    // The loop ended with "plane". The two refused values below must leave this in place: an
    // unknown name, and a number, which is not accepted for a named value.
    EXPECT_EQ(mr.shape, Primitive::Plane);
    EXPECT_FALSE(shape->set(mr, Value(std::string("cube")), error));
    EXPECT_EQ(error, "unknown value 'cube' (one of box, sphere, capsule, plane)");
    EXPECT_FALSE(shape->set(mr, Value(int32_t{1}), error));
    EXPECT_EQ(mr.shape, Primitive::Plane);
}

// ---- Camera ----

class CameraTest : public WorldTest {
protected:
    // Each camera gets an object of its own, so a test can switch off one camera by its component,
    // its object or its parent without touching another.
    Camera& rig(const std::string& name, GameObject* parent = nullptr) {
        return world.createObject(name, parent).addComponent<Camera>();
    }
};

TEST_F(CameraTest, NewestCameraSwitchedOnIsTheOneInUse) {
    EXPECT_EQ(Camera::active(world), nullptr);
    Camera& robot = rig("Robot_Camera");
    Camera& car = rig("Car_Camera");
    EXPECT_EQ(Camera::active(world), &car);  // both on from the start: the last in order

    // Hiding the newest camera falls back to the one still on. Showing it again makes it newest
    // once more, and hiding the older one then changes nothing.
    car.gameObject().setActive(false);
    EXPECT_EQ(Camera::active(world), &robot);
    car.gameObject().setActive(true);  // shown before the other is hidden
    EXPECT_EQ(Camera::active(world), &car);
    robot.gameObject().setActive(false);
    EXPECT_EQ(Camera::active(world), &car);

    car.setEnabled(false);
    // With one camera's component off and the other's object hidden there is nothing left to use,
    // and the answer is null.
    EXPECT_EQ(Camera::active(world), nullptr);
    robot.gameObject().setActive(true);
    EXPECT_EQ(Camera::active(world), &robot);
}

TEST_F(CameraTest, CameraUnderAHiddenRigDoesNotCount) {
    GameObject& cutscene = world.createObject("CutsceneCamera");
    Camera& inner = rig("Lens", &cutscene);
    Camera& env = rig("Env_Camera");
    // The lens object is not switched off itself, but its parent is, and that is enough to take
    // its camera out.
    cutscene.setActive(false);
    EXPECT_EQ(Camera::active(world), &env);
    // Showing the parent counts as a fresh switch-on for the camera below it, so it passes `env`,
    // although `env` was made later.
    cutscene.setActive(true);
    EXPECT_EQ(Camera::active(world), &inner);
    world.destroy(cutscene);
    // Destruction takes effect in this frame; after it the choice has to fall back to the
    // remaining camera.
    frame();
    EXPECT_EQ(Camera::active(world), &env);
}

// ---- templates ----

TEST_F(WorldTest, TemplateCopiesMediaFields) {
    GameObject& root = world.createAsset("Boom");
    Animator& an = root.addComponent<Animator>();
    an.state = "FireAttack";
    Animation& clip = root.addComponent<Animation>();
    clip.clip = "Spin";
    clip.clips = {"Spin"};
    clip.lengths = {2};
    clip.playOnAwake = false;
    AudioSource& src = root.addComponent<AudioSource>();
    src.clip = "sounds/blast.ogg";
    src.volume = 0.4f;
    src.loop = true;
    src.length = 3;
    src.playOnAwake = false;
    GameObject& fx = world.createAsset("Fx", &root);
    ParticleSystem& ps = fx.addComponent<ParticleSystem>();
    ps.looping = false;
    ps.duration = 2.5f;
    MeshRenderer& mr = fx.addComponent<MeshRenderer>();
    mr.shape = Primitive::Capsule;
    mr.color = {0, 1, 0, 1};
    // Held by a shared pointer. The check further down compares pointers, so the copy has to share
    // this material and not get an equal one of its own.
    mr.material = std::make_shared<Material>();
    // The enabled state belongs to the component and not to its own fields, and has to be copied
    // as well.
    mr.setEnabled(false);
    Camera& cam = fx.addComponent<Camera>();
    cam.fieldOfView = 45;
    cam.farClip = 50;

    GameObject& copy = world.instantiate(root);
    const Animator* can = copy.getComponent<Animator>();
    EXPECT_EQ(can->state, "FireAttack");
    const Animation* cclip = copy.getComponent<Animation>();
    EXPECT_EQ(cclip->clip, "Spin");
    EXPECT_EQ(cclip->clips, clip.clips);
    EXPECT_EQ(cclip->lengths, clip.lengths);
    EXPECT_FALSE(cclip->isPlaying());
    const AudioSource* csrc = copy.getComponent<AudioSource>();
    EXPECT_EQ(csrc->clip, "sounds/blast.ogg");
    EXPECT_EQ(float(csrc->volume), 0.4f);
    EXPECT_TRUE(csrc->loop);
    EXPECT_EQ(csrc->length, 3.f);
    EXPECT_FALSE(csrc->isPlaying());
    // The template's child must come along as a child of the copy, with its components.
    GameObject* cfx = copy.child(0);
    ASSERT_NE(cfx, nullptr);
    const ParticleSystem* cps = cfx->getComponent<ParticleSystem>();
    EXPECT_FALSE(cps->looping);
    EXPECT_EQ(cps->duration, 2.5f);
    EXPECT_TRUE(cps->isPlaying());  // plays on awake by default
    const MeshRenderer* cmr = cfx->getComponent<MeshRenderer>();
    EXPECT_EQ(cmr->shape, Primitive::Capsule);
    EXPECT_EQ(cmr->color, mr.color);
    EXPECT_EQ(cmr->material, mr.material);
    EXPECT_FALSE(cmr->enabled());
    EXPECT_EQ(cfx->getComponent<Camera>()->fieldOfView, 45.f);
    EXPECT_EQ(cfx->getComponent<Camera>()->farClip, 50.f);
    // The template has a camera too, but just the copy's one is in the scene and can be in use.
    EXPECT_EQ(Camera::active(world), cfx->getComponent<Camera>());
}

}  // namespace
}  // namespace rc::test
