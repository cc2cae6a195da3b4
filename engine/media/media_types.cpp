/*
 * Registers the concrete animation, sound, particle, mesh and camera components with the given
 * type registry; the abstract Playable base is not added here.
 */
#include "engine/core/reflection.h"
#include "engine/engine_types.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/media/camera.h"
#include "engine/media/mesh_renderer.h"
#include "engine/media/particle_system.h"

namespace rc {

void registerMediaTypes(TypeRegistry& r) {
    r.add<Animator>();
    r.add<Animation>();
    r.add<AudioSource>();
    r.add<ParticleSystem>();
    r.add<MeshRenderer>();
    r.add<Camera>();
}

}  // namespace rc
