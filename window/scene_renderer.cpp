/*
 * Turns the world into a plain list of things to draw, then draws that list with instancing.
 * gatherScene() reads objects, camera, light and particles into a SceneBatch and makes no GL
 * calls; SceneRenderer::draw() works from the batch alone. Meshes sharing shape and material form
 * one group and cost one draw call, and all particles share another. init() must succeed before
 * draw(), and the attribute layouts it sets up have to match both the shader locations and the
 * batch structs.
 */
#include "window/scene_renderer.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/world.h"
#include "engine/media/camera.h"
#include "engine/media/material.h"
#include "engine/media/particle_system.h"
#include "window/gl_program.h"
#include "window/shapes.h"

namespace rc {

namespace {

// A mat4 attribute occupies four locations, so aModel takes 2 to 5 and the colour starts at 6. The
// inverse transpose keeps normals perpendicular to their surface under uneven scale.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(transpose(inverse(aModel))) * aNormal;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// Brightness runs from 0.45 facing across the light to 1.05 along it. Fog starts at 35 percent of
// its full distance: with uFog.a at 300 it begins at 105, is half at 202.5 and complete at 300.
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uLight;
uniform vec3 uEye;
uniform vec4 uFog;  // rgb colour, a: distance where it is full
out vec4 outColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = abs(dot(n, -uLight));  // both faces lit: meshes may be mirrored by scale
    vec3 lit = vColor.rgb * (0.45 + 0.6 * diffuse);
    float d = length(vWorld - uEye);
    float fog = clamp((d - uFog.a * 0.35) / (uFog.a * 0.65), 0.0, 1.0);
    outColor = vec4(mix(lit, uFog.rgb, fog), vColor.a);
}
)";

// Spans the quad along the camera's right and up axes, so it faces the viewer from any angle.
// Corners lie at plus or minus 0.5, which makes aCentreSize.w the full edge length.
const char* kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec4 vColor;
out vec2 vCorner;
void main() {
    vec3 p = aCentreSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aCentreSize.w;
    vColor = aColor;
    vCorner = aCorner;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// Cuts the square to a soft disc: r is 0 at the centre and 1 at the middle of an edge, and the
// corners, at about 1.41, are discarded. At r = 0.5 the alpha is 0.75 of the particle's own.
const char* kBillboardFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vCorner;
out vec4 outColor;
void main() {
    float r = length(vCorner) * 2.0;
    if (r > 1.0) discard;
    outColor = vec4(vColor.rgb, vColor.a * (1.0 - r * r));
}
)";

// Applied right to left: scale, then rotation, then position. Another order would skew the shape
// or swing it around the origin.
glm::mat4 modelOf(const Transform& t) {
    return glm::translate(glm::mat4(1.f), t.position()) * glm::mat4_cast(t.rotation()) *
           glm::scale(glm::mat4(1.f), t.lossyScale());
}

/// A small hash for particle placement: the same inputs give the same spot.
float noise(uint32_t n) {
    // Unsigned arithmetic wraps by definition, so overflow is harmless and repeatable. The mask
    // below keeps 31 bits, which puts the result between 0 and 1.
    n = (n << 13) ^ n;
    n = n * (n * n * 15731u + 789221u) + 1376312589u;
    return static_cast<float>(n & 0x7fffffffu) / 2147483647.f;
}

// Particles have no stored state: each position follows from the time and a seed, so nothing has
// to be updated between frames. The index separates the systems, and seed + 1 to seed + 6 give a
// particle its direction and colour.
void gatherParticles(const ParticleSystem& ps, size_t index, double now, std::vector<SceneBatch::Billboard>& out) {
    const Vec3 origin = ps.transform().position();
    constexpr int kCount = 24;
    for (int i = 0; i < kCount; ++i) {
        const uint32_t seed = static_cast<uint32_t>(index * 131 + static_cast<size_t>(i) * 7919);
        const float life = 1.2f;
        // The noise offset spreads the births over the lifetime. If time plus offset is 3.0, the
        // remainder by 1.2 is 0.6 and the phase 0.5: the particle has moved 1.5 times dir, dropped
        // 0.375, and is at half alpha.
        const float phase = static_cast<float>(std::fmod(now + noise(seed) * life, static_cast<double>(life))) / life;
        const Vec3 dir{noise(seed + 1) - 0.5f, 0.6f + noise(seed + 2), noise(seed + 3) - 0.5f};
        const Vec3 p = origin + dir * (phase * 3.f) + Vec3{0, -phase * phase * 1.5f, 0};
        SceneBatch::Billboard b{{p.x, p.y, p.z}, 0.35f * (1.f - phase * 0.5f),
                                {0.6f + 0.4f * noise(seed + 4), 0.4f + 0.6f * noise(seed + 5), 0.2f + 0.5f * noise(seed + 6),
                                 1.f - phase}};
        out.push_back(b);
    }
}

}  // namespace

SceneBatch gatherScene(World& world) {
    SceneBatch batch;
    if (world.sky) batch.sky = world.sky->color;
    // The light is found by object name. An unrotated one leaves the batch's default direction in
    // place.
    if (GameObject* light = world.find("DirectionalLight"))
        if (light->transform().rotation() != kIdentity) batch.lightDirection = light->transform().forward();
    Camera* cam = Camera::active(world);
    // Without a camera the batch carries only sky and light, and draw() stops after clearing.
    if (!cam) return batch;
    batch.hasCamera = true;
    batch.fieldOfView = cam->fieldOfView;
    batch.nearClip = cam->nearClip;
    batch.farClip = cam->farClip;
    // Our world looks along +z with x to the right; GL looks along -z.
    batch.view = glm::scale(glm::mat4(1.f), Vec3{1, 1, -1}) * glm::inverse(glm::translate(glm::mat4(1.f), cam->transform().position()) *
                                                                      glm::mat4_cast(cam->transform().rotation()));
    // Maps shape and material to an index into batch.groups. An index stays valid when push_back()
    // moves the groups to new memory; a pointer would not.
    std::map<std::pair<int, const Material*>, size_t> groupOf;
    size_t particleIndex = 0;
    world.forEachObject([&](GameObject& o) {
        for (const auto& c : o.components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* mr = dynamic_cast<const MeshRenderer*>(c.get())) {
                const Material* m = mr->material.get();
                if (mr->color.a <= 0.f || (m && m->color.a <= 0.f)) continue;  // fully clear: nothing to draw
                const auto key = std::make_pair(static_cast<int>(mr->shape), m);
                // The current size is the index a new group will get. If the key exists, emplace()
                // changes nothing and returns the stored index, so with two groups a third key
                // gets 2 and a repeat of the first gets 0.
                auto [it, fresh] = groupOf.emplace(key, batch.groups.size());
                if (fresh) batch.groups.push_back({mr->shape, m, {}});
                SceneBatch::Instance inst{};
                const glm::mat4 model = modelOf(o.transform());
                const float* mp = glm::value_ptr(model);
                // glm stores matrices by column, the order in which the four vec4 attributes of
                // aModel read them.
                std::copy(mp, mp + 16, inst.model);
                const Color mc = m ? m->color : Color{};
                // Object and material colours multiply per channel: alphas of 0.5 and 0.5 give
                // 0.25.
                inst.color[0] = mr->color.r * mc.r, inst.color[1] = mr->color.g * mc.g;
                inst.color[2] = mr->color.b * mc.b, inst.color[3] = mr->color.a * mc.a;
                batch.groups[it->second].instances.push_back(inst);
            } else if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get()); ps && ps->isPlaying()) {
                gatherParticles(*ps, particleIndex++, world.time().time, batch.billboards);
            }
        }
        return true;
    });
    return batch;
}

// Needs a current GL context. The vertex arrays record which buffer each attribute reads, so
// draw() only refills the buffers and binds an array.
bool SceneRenderer::init(std::string& error) {
    program_ = gl::buildProgram(kVertex, kFragment, error);
    if (!program_) return false;
    billboardProgram_ = gl::buildProgram(kBillboardVertex, kBillboardFragment, error);
    if (!billboardProgram_) return false;
    glGenBuffers(1, &instanceVbo_);
    // The loop index is both the Primitive value and the slot in meshes_, which draw() looks up by
    // shape.
    for (int s = 0; s < 4; ++s) {
        const auto tris = shapeTriangles(static_cast<Primitive>(s));
        Mesh& m = meshes_[s];
        m.count = static_cast<GLsizei>(tris.size());
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(tris.size() * sizeof(ShapeVertex)), tris.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ShapeVertex), reinterpret_cast<void*>(offsetof(ShapeVertex, normal)));
        // From here the attributes read the instance buffer, which all four meshes share, instead
        // of the mesh's own vertices.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // One vec4 per matrix column: column 2 goes to location 4 at byte offset 32. This requires
        // model to be the first member of Instance.
        for (int col = 0; col < 4; ++col) {
            glEnableVertexAttribArray(2 + col);
            glVertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, sizeof(SceneBatch::Instance),
                                  reinterpret_cast<void*>(sizeof(float) * 4 * col));
            // A divisor of 1 advances the attribute once per instance; by default it would advance
            // with every vertex.
            glVertexAttribDivisor(2 + col, 1);
        }
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(SceneBatch::Instance),
                              reinterpret_cast<void*>(offsetof(SceneBatch::Instance, color)));
        glVertexAttribDivisor(6, 1);
    }
    // Two triangles forming a unit square around the origin, six vertices in total, matching the
    // count draw() uses.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &quadVao_);
    glBindVertexArray(quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &billboardVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
    glEnableVertexAttribArray(1);
    // Centre and size are read together as one vec4, so they must stay the first four floats of
    // Billboard.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(SceneBatch::Billboard), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SceneBatch::Billboard),
                          reinterpret_cast<void*>(offsetof(SceneBatch::Billboard, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    return true;
}

SceneRenderer::~SceneRenderer() {
    // init() builds this program first, so without it no other GL object was created. Otherwise
    // the context must still be current, which ~GameWindow() ensures.
    if (!program_) return;
    for (Mesh& m : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
    }
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteBuffers(1, &billboardVbo_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteProgram(program_);
    glDeleteProgram(billboardProgram_);
}

void SceneRenderer::draw(const SceneBatch& batch, int width, int height) {
    drawCalls_ = 0;
    glViewport(0, 0, width, height);
    glClearColor(batch.sky.r, batch.sky.g, batch.sky.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The clear above happens regardless, so an empty scene still shows the sky. A height of 0
    // would divide by zero in the aspect ratio.
    if (!batch.hasCamera || height <= 0) return;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // Unusable clip distances are replaced, since perspective() needs 0 < near < far: near 0
    // becomes 0.3, and a far of 0 then becomes 1000.3.
    const float nearClip = batch.nearClip > 0.f ? batch.nearClip : 0.3f;
    const float farClip = batch.farClip > nearClip ? batch.farClip : nearClip + 1000.f;
    const glm::mat4 proj = glm::perspective(glm::radians(batch.fieldOfView), aspect, nearClip, farClip);
    const glm::mat4 viewProj = proj * batch.view;
    // Columns 0, 1 and 3 are the camera's right, up and position. The z flip in the view only
    // negates column 2, so they hold in world space.
    const glm::mat4 camWorld = glm::inverse(batch.view);
    const Vec3 eye = Vec3(camWorld[3]);

    glEnable(GL_DEPTH_TEST);
    // The z flip in the view and mirrored scales reverse the winding, so culling would remove
    // faces that should be seen.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    // A direction of near-zero length cannot be normalized; straight down stands in for it.
    const Vec3 light = glm::length(batch.lightDirection) > 1e-4f ? glm::normalize(batch.lightDirection) : Vec3{0, -1, 0};
    glUniform3f(glGetUniformLocation(program_, "uLight"), light.x, light.y, light.z);
    glUniform3f(glGetUniformLocation(program_, "uEye"), eye.x, eye.y, eye.z);
    // Fog takes the sky's colour, so distant meshes fade into the background before the far plane
    // cuts them off.
    glUniform4f(glGetUniformLocation(program_, "uFog"), batch.sky.r, batch.sky.g, batch.sky.b, std::min(farClip, 300.f));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (const auto& g : batch.groups) {
        const Mesh& m = meshes_[static_cast<int>(g.shape)];
        // Each group overwrites the same buffer, so its upload must come directly before its own
        // draw call.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.instances.size() * sizeof(SceneBatch::Instance)),
                     g.instances.data(), GL_STREAM_DRAW);
        glBindVertexArray(m.vao);
        glDrawArraysInstanced(GL_TRIANGLES, 0, m.count, static_cast<GLsizei>(g.instances.size()));
        ++drawCalls_;
    }
    if (!batch.billboards.empty()) {
        glUseProgram(billboardProgram_);
        glUniformMatrix4fv(glGetUniformLocation(billboardProgram_, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        const Vec3 right = Vec3(camWorld[0]), up = Vec3(camWorld[1]);
        glUniform3f(glGetUniformLocation(billboardProgram_, "uRight"), right.x, right.y, right.z);
        glUniform3f(glGetUniformLocation(billboardProgram_, "uUp"), up.x, up.y, up.z);
        // Particles are still hidden by nearer meshes but write no depth, so they do not cut holes
        // into one another. Writing must be switched on again afterwards, because glClear() obeys
        // this mask and the next frame's depth clear would do nothing.
        glDepthMask(GL_FALSE);
        glBindBuffer(GL_ARRAY_BUFFER, billboardVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.billboards.size() * sizeof(SceneBatch::Billboard)),
                     batch.billboards.data(), GL_STREAM_DRAW);
        glBindVertexArray(quadVao_);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(batch.billboards.size()));
        glDepthMask(GL_TRUE);
        ++drawCalls_;
    }
    glBindVertexArray(0);
    // Depth testing is left off for what GameWindow::draw() paints over the scene.
    glDisable(GL_DEPTH_TEST);
}

}  // namespace rc
