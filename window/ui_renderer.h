// Draws the UI over the scene: every element of uiLayers in order, scaled to the
// window and letterboxed like the canvases say. Images (colour, picture, fill),
// texts (wrapped in their rectangle), buttons in their normal, highlighted,
// pressed and non-interactable looks with the key that presses them, sliders,
// and input fields with focus and caret.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/math.h"
#include "window/font.h"
#include "window/textures.h"

namespace rc {

class World;
class Text;
struct UiRect;
struct CanvasView;

class UiRenderer {
public:
    UiRenderer(const std::filesystem::path& content, const std::string& fontFile, Log& log);
    ~UiRenderer();
    bool init(std::string& error);
    /// Draws the UI of `world` on a window of `width` x `height`; `realTime` blinks the caret.
    void draw(World& world, int width, int height, double realTime);
    const Font& font() const { return font_; }

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& c, GLuint tex);
    void rect(float x0, float y0, float x1, float y1, const Color& c) { quad(x0, y0, x1, y1, 0, 0, 1, 1, c, whiteTex_); }
    void text(const Text& t, float x0, float y0, float x1, float y1, float scale);
    void line(const std::string& s, float x, float baseline, float pixels, const Color& c);
    void flush();

    Font font_;
    TextureCache textures_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, fontTex_ = 0, whiteTex_ = 0;
    GLuint currentTex_ = 0;
    std::vector<Vertex> vertices_;
    int width_ = 0, height_ = 0;
};

}  // namespace rc
