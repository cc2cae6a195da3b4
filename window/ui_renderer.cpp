/*
 * Draws the UI as textured, tinted quads in pixel coordinates. The constructor loads the font,
 * init() uploads its atlas and must succeed before draw(), and draw() walks the UI elements in
 * layer order. Images, text and widgets all become vertices in one shared list, which flush()
 * sends to GL whenever the texture changes and once more at the end. Depth testing is off, so what
 * is queued later covers what came before.
 */
#include "window/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/touch_joystick.h"
#include "engine/input/ui_layers.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "window/gl_program.h"

namespace rc {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// Texture times vertex colour serves pictures, glyphs and plain boxes alike; a white texture
// leaves just the colour.
const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 outColor;
void main() { outColor = texture(uTex, vUv) * vColor; }
)";

Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Scales brightness and leaves alpha alone; channels are capped at 1, so 0.9 * 1.15 gives 1.
Color shade(const Color& c, float k) {
    return {std::min(1.f, c.r * k), std::min(1.f, c.g * k), std::min(1.f, c.b * k), c.a};
}
bool shown(const Component* c) { return c && c->isActiveAndEnabled(); }

/// The button whose look this image shows: its own object's, or one that names it.
const Button* buttonOf(const GameObject& o, const Image& img) {
    // The image's own button comes first. Failing that, only the direct parent is asked, and its
    // button must name this very image, so other pictures inside a button keep their own colours.
    if (const Button* b = o.getComponent<Button>(); shown(b)) return b;
    if (const GameObject* p = o.parent())
        if (const Button* b = p->getComponent<Button>(); shown(b) && b->image.get() == &img) return b;
    return nullptr;
}

}  // namespace

UiRenderer::UiRenderer(const std::filesystem::path& content, const std::string& fontFile, Log& log)
    : textures_(content, log) {
    font_.load(fontFile, log);
}

UiRenderer::~UiRenderer() {
    // init() builds the program first and stops if that fails, so without a program none of the
    // other objects exist.
    if (!program_) return;
    glDeleteProgram(program_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &fontTex_);
}

bool UiRenderer::init(std::string& error) {
    program_ = gl::buildProgram(kVertex, kFragment, error);
    if (!program_) return false;
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    // The offsets must match Vertex: position at byte 0, texture coordinates at 8, colour at 16.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    // The font atlas as white with the glyphs' coverage in alpha, so one shader serves all.
    std::vector<uint8_t> rgba(static_cast<size_t>(Font::kAtlasSize) * Font::kAtlasSize * 4, 255);
    const auto& alpha = font_.atlas();
    // Each atlas byte becomes the alpha of one texel: byte 0 goes to rgba[3], byte 1 to rgba[7].
    for (size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
    glGenTextures(1, &fontTex_);
    glBindTexture(GL_TEXTURE_2D, fontTex_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 alpha.empty() ? nullptr : rgba.data());
    whiteTex_ = textures_.white().id;
    return true;
}

void UiRenderer::quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& c,
                      GLuint tex) {
    // Fully transparent quads are dropped before they can cause a texture switch.
    if (c.a <= 0.f) return;
    // Queued vertices belong to the old texture and must be drawn before it is replaced. Quads are
    // not sorted by texture, since that would change what covers what.
    if (tex != currentTex_) {
        flush();
        currentTex_ = tex;
    }
    const Vertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, b{x1, y0, u1, v0, c.r, c.g, c.b, c.a},
        d{x1, y1, u1, v1, c.r, c.g, c.b, c.a}, e{x0, y1, u0, v1, c.r, c.g, c.b, c.a};
    // Two triangles sharing the diagonal from top left to bottom right.
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void UiRenderer::flush() {
    if (vertices_.empty()) return;
    // Bound again for each batch, because loading a picture during the walk leaves that texture
    // bound.
    glBindTexture(GL_TEXTURE_2D, currentTex_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    // Relies on the program and vertex array that draw() has bound.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
}

void UiRenderer::line(const std::string& s, float x, float baseline, float pixels, const Color& c) {
    for (const GlyphQuad& q : font_.quads(s, pixels)) {
        if (q.s0 < 0) rect(x + q.x0, baseline + q.y0, x + q.x1, baseline + q.y1, c);  // no glyph: a box
        else quad(x + q.x0, baseline + q.y0, x + q.x1, baseline + q.y1, q.s0, q.t0, q.s1, q.t1, c, fontTex_);
    }
}

void UiRenderer::text(const Text& t, float x0, float y0, float x1, float y1, float scale) {
    if (t.text.empty()) return;
    const float px = std::max(1.f, static_cast<float>(t.fontSize) * scale);
    // At least one font size wide, so a very narrow or inverted rectangle still gives a usable
    // limit.
    const float maxWidth = std::max(px, x1 - x0);
    // Words wrapped to the rectangle; explicit line breaks kept.
    std::vector<std::string> lines;
    size_t start = 0;
    // With <=, a trailing line break still yields a last empty line: "a\n" gives "a" and "".
    while (start <= t.text.size()) {
        size_t end = t.text.find('\n', start);
        if (end == std::string::npos) end = t.text.size();
        std::string para = t.text.substr(start, end - start), cur;
        size_t i = 0;
        while (i <= para.size()) {
            size_t sp = para.find(' ', i);
            if (sp == std::string::npos) sp = para.size();
            const std::string word = para.substr(i, sp - i);
            const std::string next = cur.empty() ? word : cur + " " + word;
            // Greedy wrapping: a line is closed when the next word would overflow it. A word too
            // wide by itself is not split; it gets its own line and sticks out.
            if (!cur.empty() && font_.width(next, px) > maxWidth) {
                lines.push_back(cur);
                cur = word;
            } else cur = next;
            i = sp + 1;
        }
        // Runs for empty paragraphs as well, so "a\n\nb" keeps its blank middle line.
        lines.push_back(cur);
        start = end + 1;
    }
    const float lh = font_.lineHeight(px);
    const float total = lh * static_cast<float>(lines.size());
    const int a = static_cast<int>(t.alignment);
    // Alignment 5, for example, gives column 2 and row 1: right, halfway down.
    const int col = a % 3, row = a / 3;  // TopLeft..BottomRight in rows of three
    // Text taller than the rectangle is not cut: it runs out below, on both sides or above,
    // depending on the row.
    float y = row == 0 ? y0 : row == 1 ? (y0 + y1 - total) * 0.5f : y1 - total;
    for (const std::string& l : lines) {
        const float w = font_.width(l, px);
        const float x = col == 0 ? x0 : col == 1 ? (x0 + x1 - w) * 0.5f : x1 - w;
        // line() wants the baseline, so the ascent is added to the line's top, plus half the
        // spacing beyond the font size.
        line(l, x, y + font_.ascent(px) + (lh - px) * 0.5f, px, t.color);
        y += lh;
    }
}

void UiRenderer::draw(World& world, int width, int height, double realTime) {
    width_ = width, height_ = height;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    // Top is 0 and bottom is height, so y grows downwards as in window pixels.
    const glm::mat4 proj = glm::ortho(0.f, static_cast<float>(width), static_cast<float>(height), 0.f);
    glUniformMatrix4fv(glGetUniformLocation(program_, "uProj"), 1, GL_FALSE, glm::value_ptr(proj));
    glUniform1i(glGetUniformLocation(program_, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // Forgets last frame's texture, so the first quad sets its own.
    currentTex_ = 0;

    Input& input = Input::of(world);
    const GameObject* pressed = input.pressed();
    const GameObject* hovered = input.hit(input.pointer());
    const InputField* focused = input.focused();
    const auto keyLabels = input.keyLabels();
    for (const UiElement& e : uiLayers(world)) {
        CanvasView view{{static_cast<float>(width), static_cast<float>(height)}, e.canvas->referenceResolution};
        const float scale = view.scale();
        // UI rectangles have y pointing up and pixels have it pointing down, so the top left
        // corner takes max.y and the bottom right min.y.
        const Vec2 tl = view.toPixel({e.rect.min.x, e.rect.max.y}), br = view.toPixel({e.rect.max.x, e.rect.min.y});
        const float x0 = tl.x, y0 = tl.y, x1 = br.x, y1 = br.y;
        const GameObject& o = *e.object;
        if (const Image* img = o.getComponent<Image>(); shown(img)) {
            Color c = img->color;
            if (img->material) c = times(c, img->material->color);
            if (const Button* b = buttonOf(o, *img)) {
                c = times(c, b->tint());
                // Pressed wins over hovered, and a button that is not interactable shows neither.
                // With a channel at 0.5, pressing gives 0.35 and hovering 0.575. A hovered child
                // counts as hovering over the button.
                if (b->interactable && pressed == &b->gameObject()) c = shade(c, 0.7f);
                else if (b->interactable && hovered && (hovered == &b->gameObject() || hovered->isChildOf(b->gameObject())))
                    c = shade(c, 1.15f);
            }
            // A picture made in code goes before a file name; with neither, the white texture
            // shows the plain colour.
            GLuint tex = whiteTex_;
            if (img->picture) tex = textures_.sprite(img->picture).id;
            else if (!img->sprite.empty()) tex = textures_.file(img->sprite).id;
            const float fill = img->fillAmount;
            // The fill cuts the width and the texture coordinate alike, so 0.25 shows the left
            // quarter of the picture rather than squeezing all of it.
            quad(x0, y0, x0 + (x1 - x0) * fill, y1, 0, 0, fill, 1, c, tex);
        }
        if (const Slider* s = o.getComponent<Slider>(); shown(s)) {
            const float span = s->maxValue - s->minValue;
            // Equal limits would divide by zero, so the knob then rests at the left. Otherwise a
            // value of 5 in 0..20 gives 0.25.
            const float t = span != 0.f ? std::clamp((s->value - s->minValue) / span, 0.f, 1.f) : 0.f;
            // h is half the track's height and r below half the knob's: an element 40 pixels high
            // gets a 20 pixel track and a 36 pixel knob. The minimums keep small sliders visible.
            const float mid = (y0 + y1) * 0.5f, h = std::max(4.f, (y1 - y0) * 0.25f);
            rect(x0, mid - h, x1, mid + h, {0.15f, 0.15f, 0.2f, 0.9f});
            rect(x0, mid - h, x0 + (x1 - x0) * t, mid + h, s->interactable ? Color{0.3f, 0.75f, 1.f, 1.f} : Color{0.5f, 0.5f, 0.5f, 1.f});
            const float hx = x0 + (x1 - x0) * t, r = std::max(8.f, (y1 - y0) * 0.45f);
            rect(hx - r * 0.6f, mid - r, hx + r * 0.6f, mid + r, {1.f, 1.f, 1.f, 1.f});
        }
        if (const Text* t = o.getComponent<Text>(); shown(t)) text(*t, x0 + 4 * scale, y0, x1 - 4 * scale, y1, scale);
        if (const InputField* f = o.getComponent<InputField>(); shown(f) && f == focused) {
            const float bw = std::max(2.f, 2 * scale);
            const Color ring{1.f, 0.8f, 0.1f, 1.f};
            rect(x0, y0, x1, y0 + bw, ring), rect(x0, y1 - bw, x1, y1, ring);
            rect(x0, y0, x0 + bw, y1, ring), rect(x1 - bw, y0, x1, y1, ring);
            // The caret is visible for the first 0.6 of each second.
            if (std::fmod(realTime, 1.0) < 0.6) {
                const Text* shownText = f->textComponent.get();
                const float px = shownText ? static_cast<float>(shownText->fontSize) * scale : 20 * scale;
                // Starts from the same 4-unit inset as the text above and adds the width of what
                // was typed.
                float cx = x0 + 4 * scale + font_.width(f->text, px);
                // Centred text ends at its middle plus half its width: from 0 to 200 with 60
                // pixels of text, the caret stands at 130.
                if (shownText && static_cast<int>(shownText->alignment) % 3 == 1)
                    cx = (x0 + x1 + font_.width(f->text, px)) * 0.5f;
                rect(cx, (y0 + y1 - px) * 0.5f, cx + std::max(2.f, 2 * scale), (y0 + y1 + px) * 0.5f, {0.1f, 0.1f, 0.1f, 1.f});
            }
        }
        // Comes last within the element, so the key hint lies over the button's own image and
        // text.
        if (const Button* b = o.getComponent<Button>(); shown(b)) {
            auto found = std::find_if(keyLabels.begin(), keyLabels.end(), [&](const auto& e) { return e.first == b; });
            if (found != keyLabels.end()) {
                const std::string& key = found->second;
                const float px = 14 * scale;
                // The box is anchored to the top right corner and grows leftwards with the label,
                // leaving 4 units on either side.
                const float w = font_.width(key, px) + 8 * scale;
                rect(x1 - w, y0, x1, y0 + px * 1.4f, {0.f, 0.f, 0.f, 0.7f});
                line(key, x1 - w + 4 * scale, y0 + px * 1.1f, px, {1.f, 1.f, 0.6f, 1.f});
            }
        }
    }
    // The last run of quads has no texture change after it to send it, so it is drawn here.
    flush();
    glBindVertexArray(0);
}

}  // namespace rc
