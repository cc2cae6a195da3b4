// The developer overlay (F1), drawn with Dear ImGui: the frame-time graph, the
// scene tree with the active switches, every component's described fields
// (read and written through the reflection) and the store's keys and values.
// Off by default; it never takes part in the game's own UI.
#pragma once

#include <array>
#include <string>

#include <SDL.h>

namespace rc {

class World;
class GameObject;

class DevOverlay {
public:
    DevOverlay(SDL_Window* window, void* glContext);
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    bool visible() const { return visible_; }
    void toggle() { visible_ = !visible_; }
    /// Hands an event to the overlay; true when the overlay used it (keep it from the game).
    bool handle(const SDL_Event& e);
    void frameTime(float milliseconds);
    void draw(World& world);

private:
    void tree(GameObject& o);
    void inspector(World& world);

    bool visible_ = false;
    std::array<float, 120> times_{};
    size_t next_ = 0;
    GameObject* selected_ = nullptr;  // checked against the live objects each frame
    std::string error_;
};

}  // namespace rc
