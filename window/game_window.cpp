/*
 * Owns the SDL window and its GL context and runs the game's frame loop in them. open() builds
 * everything in dependency order and the destructor takes it down again, also after a
 * half-finished start. run() calls frame(), which handles events, steps the world, updates sound,
 * then draws and swaps. draw() itself never swaps, so pixels() and screenshot() can reuse it and
 * read the picture back before it is presented.
 */
#include "window/game_window.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/ui_layers.h"
#include "engine/services/app_services.h"
#include "engine/services/log.h"
#include "window/dev_overlay.h"
#include "window/sound.h"
#include "window/ui_renderer.h"

namespace rc {

std::unique_ptr<GameWindow> GameWindow::open(World& world, const WindowOptions& o, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    // Created only once SDL_InitSubSystem() has succeeded, because the destructor quits those
    // subsystems. From here on each early return destroys w, which frees whatever was made so far.
    std::unique_ptr<GameWindow> w(new GameWindow(world));
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    w->window_ = SDL_CreateWindow("robotcity", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!w->window_) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    w->gl_ = SDL_GL_CreateContext(w->window_);
    if (!w->gl_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // A hidden window does not wait for the display's refresh, so tests and screenshots are not
    // slowed by it.
    SDL_GL_SetSwapInterval(o.hidden ? 0 : 1);
    // The renderers issue GL calls in init(), which works because SDL_GL_CreateContext() has made
    // the new context current.
    w->scene_ = std::make_unique<SceneRenderer>();
    if (!w->scene_->init(error)) return nullptr;
    w->ui_ = std::make_unique<UiRenderer>(o.content, o.fontFile, world.log());
    if (!w->ui_->init(error)) return nullptr;
    if (o.sound) w->sound_ = std::make_unique<SoundPlayer>(world.log());
    w->overlay_ = std::make_unique<DevOverlay>(w->window_, w->gl_);
    w->startTicks_ = SDL_GetTicks64();
    return w;
}

// Only stores the world, which must outlive the window. Steps that can fail stay in open(), where
// they can be reported.
GameWindow::GameWindow(World& world) : world_(world) {}

GameWindow::~GameWindow() {
    overlay_.reset();
    ui_.reset();
    sound_.reset();
    scene_.reset();  // the renderers need the context: gone before it
    // After a failed open() either handle may still be null. The context goes before the window it
    // was made for.
    if (gl_) SDL_GL_DeleteContext(gl_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void GameWindow::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

// With a window 1280 points wide and a drawable of 2560 pixels, sx is 2 and x = 100 becomes pixel
// 200, which the view then maps to the canvas. A zero window size uses a factor of 1 instead of
// dividing by zero.
Vec2 GameWindow::canvasPoint(int x, int y) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    drawableSize(dw, dh);
    // Events come in window points; the canvas sits on the drawable's pixels.
    const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.f;
    const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.f;
    CanvasView view{{static_cast<float>(dw), static_cast<float>(dh)}, Canvas::kReferenceResolution};
    return view.toCanvas({static_cast<float>(x) * sx, static_cast<float>(y) * sy});
}

void GameWindow::handle(const SDL_Event& e) {
    // Tested before the overlay sees the event, so F1 closes the panel even while one of its
    // fields holds the keyboard. Ignoring repeats stops a held key from flickering it.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1 && !e.key.repeat) {
        overlay_->toggle();
        return;
    }
    if (overlay_->handle(e)) return;
    Input& in = Input::of(world_);
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) in.pointerDown(canvasPoint(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) in.pointerUp(canvasPoint(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION: in.pointerMove(canvasPoint(e.motion.x, e.motion.y)); break;
        case SDL_TEXTINPUT: in.typeText(e.text.text); break;
        case SDL_KEYDOWN:
            // Holding a key counts as one press for the game; characters typed into a field arrive
            // separately as SDL_TEXTINPUT.
            if (!e.key.repeat) in.keyDown(SDL_GetKeyName(e.key.keysym.sym));
            break;
        case SDL_KEYUP: in.keyUp(SDL_GetKeyName(e.key.keysym.sym)); break;
        default: break;
    }
}

bool GameWindow::pumpEvents() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        // The queue is drained even after a quit event, so the last frame still sees the remaining
        // input.
        if (e.type == SDL_QUIT) open = false;
        else handle(e);
    }
    // Text input (and the on-screen keyboard where there is one) only while a field is focused.
    const bool wantText = Input::of(world_).focused() != nullptr;
    // Checked after all events, so a click that focuses a field starts text input in the same
    // frame. SDL is called only when the state changes.
    if (wantText != textInput_) {
        wantText ? SDL_StartTextInput() : SDL_StopTextInput();
        textInput_ = wantText;
    }
    return open;
}

void GameWindow::draw() {
    int w = 0, h = 0;
    drawableSize(w, h);
    // Back to front: the scene clears the buffer, so it has to come first, then the UI and the
    // overlay are painted over it.
    scene_->draw(gatherScene(world_), w, h);
    ui_->draw(world_, w, h, static_cast<double>(SDL_GetTicks64() - startTicks_) / 1000.0);
    overlay_->draw(world_);
}

void GameWindow::render() {
    draw();
    SDL_GL_SwapWindow(window_);
}

// Input comes before the step so that the step reacts to it, and drawing comes last to show the
// result. The measured time includes the swap, and so any wait for the display; it appears in the
// next frame's graph.
bool GameWindow::frame(double dt) {
    const uint64_t before = SDL_GetPerformanceCounter();
    const bool open = pumpEvents();
    world_.step(dt);
    if (sound_) sound_->update(world_);
    render();
    const double ms = static_cast<double>(SDL_GetPerformanceCounter() - before) * 1000.0 /
                      static_cast<double>(SDL_GetPerformanceFrequency());
    overlay_->frameTime(static_cast<float>(ms));
    return open;
}

int GameWindow::run() {
    uint64_t last = SDL_GetPerformanceCounter();
    while (!world_.app().quitRequested()) {
        const uint64_t now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        // Taken before dt is limited, so time above the limit is dropped rather than carried over:
        // a stall of 2 s advances the world by 0.1 s once.
        last = now;
        if (dt > 0.1) dt = 0.1;  // after a stall (a dragged window), no burst of catch-up steps
        if (!frame(dt)) break;
    }
    return 0;
}

std::vector<uint8_t> GameWindow::pixels(int& width, int& height) {
    draw();  // read before a swap: the back buffer is undefined after one
    drawableSize(width, height);
    std::vector<uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // A zero-sized surface gives an empty vector, which screenshot() reports as a failure.
    if (rows.empty()) return rows;
    // Rows must be packed without padding, as stride assumes. An alignment of 8, for example,
    // would pad each row of an odd width.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads bottom-up; pictures go top-down.
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> out(rows.size());
    // With a height of 3, output row 0 is taken from GL row 2 and row 2 from GL row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(rows.data() + static_cast<size_t>(height - 1 - y) * stride, stride, out.data() + static_cast<size_t>(y) * stride);
    return out;
}

bool GameWindow::screenshot(const std::filesystem::path& file, std::string& error) {
    int w = 0, h = 0;
    std::vector<uint8_t> px = pixels(w, h);
    // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;  // the picture is opaque whatever the blending left
    if (px.empty() || !stbi_write_png(file.string().c_str(), w, h, 4, px.data(), w * 4)) {
        error = "cannot write the screenshot to '" + file.string() + "'";
        return false;
    }
    return true;
}

}  // namespace rc
