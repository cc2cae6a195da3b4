// The desktop window: SDL2 with an OpenGL 3.3 core context. Each frame it turns
// the window's events into the engine's Input (the same calls the scenario
// runner makes), steps the world, plays its sounds, and draws the scene, the UI
// and, on F1, the developer overlay.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "window/scene_renderer.h"

namespace rc {

class World;
class UiRenderer;
class SoundPlayer;
class DevOverlay;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// Not shown on screen (tests, screenshots): drawn the same all the same.
    bool hidden = false;
    std::filesystem::path content;
    std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    bool sound = true;
};

class GameWindow {
public:
    /// Null with `error` when no window or GL 3.3 context can be had.
    static std::unique_ptr<GameWindow> open(World& world, const WindowOptions& options, std::string& error);
    ~GameWindow();

    /// Handles pending events; false once the player closed the window.
    bool pumpEvents();
    /// One frame: events, a world step of `dt` real seconds, sound, drawing.
    bool frame(double dt);
    /// Draws what the world shows now and presents it.
    void render();
    /// Frames until the window is closed or the game quits; the exit code.
    int run();
    /// What the world shows now as a PNG; false with `error` when it cannot be written.
    bool screenshot(const std::filesystem::path& file, std::string& error);
    /// What the world shows now, RGBA rows top to bottom.
    std::vector<uint8_t> pixels(int& width, int& height);

    /// Size of the drawing surface in pixels.
    void drawableSize(int& width, int& height) const;
    SDL_Window* sdlWindow() const { return window_; }
    const SceneRenderer& sceneRenderer() const { return *scene_; }
    /// Canvas point of a window pixel (what a click there reaches).
    Vec2 canvasPoint(int x, int y) const;

private:
    explicit GameWindow(World& world);
    void handle(const SDL_Event& e);
    void draw();

    World& world_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<SoundPlayer> sound_;
    std::unique_ptr<DevOverlay> overlay_;
    bool textInput_ = false;
    uint64_t startTicks_ = 0;
};

}  // namespace rc
