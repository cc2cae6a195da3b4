// Draws the 3-D scene from the active camera: mesh renderers grouped by shape
// and material, one instanced draw per group; particle systems as billboards in
// one more draw; one directional light with ambient and distance fog; the scene's
// sky colour behind.
#pragma once

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include <epoxy/gl.h>

#include <glm/mat4x4.hpp>
#include <string>

#include "engine/core/math.h"
#include "engine/media/mesh_renderer.h"

namespace rc {

class World;
class Material;

/// What one frame of the scene draws: its groups, before any GL call (also for
/// benchmarks and tests without a window).
struct SceneBatch {
    struct Instance {
        float model[16];
        float color[4];
    };
    struct Group {
        Primitive shape;
        const Material* material;
        std::vector<Instance> instances;
    };
    std::vector<Group> groups;
    struct Billboard {
        float centre[3];
        float size;
        float color[4];
    };
    std::vector<Billboard> billboards;
    bool hasCamera = false;
    glm::mat4 view{1.f};
    float fieldOfView = 60.f, nearClip = 0.3f, farClip = 1000.f;
    Color sky{0.53f, 0.74f, 0.92f, 1.f};
    Vec3 lightDirection{-0.4f, -1.f, -0.3f};

    /// Draw calls the batch takes: one per group, one for all billboards.
    size_t drawCalls() const { return groups.size() + (billboards.empty() ? 0 : 1); }
};

/// Gathers what `world` shows now. Particles are placed by game time, so the same
/// frame always looks the same.
SceneBatch gatherScene(World& world);

class SceneRenderer {
public:
    /// Builds the shaders and meshes; false with `error` when the GL lacks something.
    bool init(std::string& error);
    ~SceneRenderer();
    /// Clears to the sky and draws the batch on a viewport of `width` x `height`.
    void draw(const SceneBatch& batch, int width, int height);
    size_t lastDrawCalls() const { return drawCalls_; }

private:
    struct Mesh {
        GLuint vao = 0, vbo = 0;
        GLsizei count = 0;
    };
    GLuint program_ = 0, billboardProgram_ = 0;
    GLuint instanceVbo_ = 0, quadVao_ = 0, quadVbo_ = 0, billboardVbo_ = 0;
    Mesh meshes_[4];
    size_t drawCalls_ = 0;
};

}  // namespace rc
