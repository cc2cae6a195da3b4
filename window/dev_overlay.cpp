/*
 * Draws a debugging panel over the game's picture and lets it change live objects. GameWindow
 * passes it input through handle(), timings through frameTime(), and calls draw() after the scene
 * and the UI. Within draw(), tree() runs first and records a click in selected_, then inspector()
 * checks that pointer against the world and shows the object's fields, so a new selection appears
 * in the same frame. While visible_ is false, handle() and draw() both return at once, so Dear
 * ImGui never queues input that no frame would consume.
 */
#include "window/dev_overlay.h"

#include <cstdio>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/core/world.h"
#include "engine/store/store.h"

namespace rc {

namespace {

// Gives a value as one line of read-only text. The constexpr branches matter: calls such as
// x.size() would not compile for the other alternatives. From inspector() it receives only what
// has no editor there, such as references and lists; an empty reference reads "none".
std::string show(const Value& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>) return "-";
            else if constexpr (std::is_same_v<T, bool>) return x ? "true" : "false";
            else if constexpr (std::is_same_v<T, int32_t>) return std::to_string(x);
            else if constexpr (std::is_same_v<T, float>) return std::to_string(x);
            else if constexpr (std::is_same_v<T, std::string>) return '"' + x + '"';
            else if constexpr (std::is_same_v<T, Vec3>)
                return "(" + std::to_string(x.x) + ", " + std::to_string(x.y) + ", " + std::to_string(x.z) + ")";
            else if constexpr (std::is_same_v<T, Ref<GameObject>>) return x ? x->name() : "none";
            else if constexpr (std::is_same_v<T, Ref<Component>>) return x ? x->gameObject().name() : "none";
            else if constexpr (std::is_same_v<T, ValueList>) return "[" + std::to_string(x.size()) + " entries]";
            else return "...";
        },
        v.data);
}

}  // namespace

// The ImGui context must exist before GetIO() and before either backend starts, and the GL context
// must already be current for the OpenGL backend.
DevOverlay::DevOverlay(SDL_Window* window, void* glContext) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // leaves no file behind
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

// Undoes the constructor in reverse. The backends free GL objects here, so the GL context must
// still exist; ~GameWindow() resets the overlay first for that reason.
DevOverlay::~DevOverlay() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DevOverlay::handle(const SDL_Event& e) {
    if (!visible_) return false;
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    const bool mouse = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEWHEEL ||
                       e.type == SDL_MOUSEMOTION;
    const bool keys = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
    // ImGui sets the two capture flags in NewFrame(), so they reflect the last drawn frame. A
    // click beside the panel therefore still reaches the game, while typing into one of its fields
    // does not.
    return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

void DevOverlay::frameTime(float ms) {
    times_[next_] = ms;
    // A ring buffer: after slot 119 is written next_ returns to 0, so next_ points at the oldest
    // sample, which is the offset draw() gives to the graph.
    next_ = (next_ + 1) % times_.size();
}

void DevOverlay::tree(GameObject& o) {
    // The address serves as ID, so siblings with equal names, and the "##active" boxes that all
    // share one label, keep separate states.
    ImGui::PushID(&o);
    bool active = o.activeSelf();
    if (ImGui::Checkbox("##active", &active)) o.setActive(active);
    ImGui::SameLine();
    const ImGuiTreeNodeFlags flags = (o.children().empty() ? ImGuiTreeNodeFlags_Leaf : 0) |
                                     (selected_ == &o ? ImGuiTreeNodeFlags_Selected : 0) |
                                     ImGuiTreeNodeFlags_OpenOnArrow;
    const bool open = ImGui::TreeNodeEx(o.name().c_str(), flags);
    if (ImGui::IsItemClicked()) selected_ = &o;
    if (open) {
        // A leaf also counts as open, and its loop simply has nothing to visit. TreePop() belongs
        // to open nodes only; calling it for a closed one would unbalance ImGui's stack.
        for (GameObject* c : o.children()) tree(*c);
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void DevOverlay::inspector(World& world) {
    // The selection may have been freed by a scene load: keep it only while it is still listed.
    bool alive = false;
    // Compares addresses only, so a dangling pointer is never followed. The callback returns false
    // at the match to end the walk there; another visit would overwrite alive with false.
    world.forEachObject([&](GameObject& o) { return !(alive = &o == selected_); }, false);
    if (!alive) selected_ = nullptr;
    if (!selected_) {
        ImGui::TextUnformatted("Select an object in the tree.");
        return;
    }
    ImGui::Text("%s (tag \"%s\")", selected_->name().c_str(), selected_->tag().c_str());
    for (const auto& c : selected_->components()) {
        const TypeInfo& t = c->type();
        // Two components of the same type have the same label and field names, so the component's
        // address keeps their widgets apart.
        ImGui::PushID(c.get());
        bool on = c->enabled();
        if (ImGui::Checkbox(t.name.c_str(), &on)) c->setEnabled(on);
        for (const FieldInfo& f : t.fields) {
            // The value is held here for the whole field, because the get_if pointers below point
            // into it. Each editor works on a copy and calls set() only when ImGui reports a
            // change.
            const Value v = f.get(*c);
            ImGui::PushID(f.name.c_str());
            std::string err;
            if (auto* b = std::get_if<bool>(&v.data)) {
                bool x = *b;
                if (ImGui::Checkbox(f.name.c_str(), &x)) f.set(*c, Value(x), err);
            } else if (auto* i = std::get_if<int32_t>(&v.data)) {
                int x = *i;
                if (ImGui::InputInt(f.name.c_str(), &x)) f.set(*c, Value(static_cast<int32_t>(x)), err);
            } else if (auto* fl = std::get_if<float>(&v.data)) {
                float x = *fl;
                if (ImGui::InputFloat(f.name.c_str(), &x)) f.set(*c, Value(x), err);
            } else if (auto* p = std::get_if<Vec3>(&v.data)) {
                float x[3] = {p->x, p->y, p->z};
                if (ImGui::InputFloat3(f.name.c_str(), x)) f.set(*c, Value(Vec3{x[0], x[1], x[2]}), err);
            } else if (auto* col = std::get_if<Color>(&v.data)) {
                float x[4] = {col->r, col->g, col->b, col->a};
                if (ImGui::ColorEdit4(f.name.c_str(), x)) f.set(*c, Value(Color{x[0], x[1], x[2], x[3]}), err);
            } else if (auto* s = std::get_if<std::string>(&v.data)) {
                char buf[256];
                std::snprintf(buf, sizeof buf, "%s", s->c_str());
                // Enter commits the text. Without this flag every keystroke would be written to
                // the component.
                if (ImGui::InputText(f.name.c_str(), buf, sizeof buf, ImGuiInputTextFlags_EnterReturnsTrue))
                    f.set(*c, Value(std::string(buf)), err);
            } else {
                ImGui::Text("%s: %s", f.name.c_str(), show(v).c_str());
            }
            // The message goes into a member because the failed write happens in a single frame,
            // while the text has to remain readable in later ones.
            if (!err.empty()) error_ = f.name + ": " + err;
            ImGui::PopID();
        }
        ImGui::Separator();
        ImGui::PopID();
    }
    if (!error_.empty()) ImGui::TextColored(ImVec4(1, 0.4f, 0.4f, 1), "%s", error_.c_str());
}

void DevOverlay::draw(World& world) {
    if (!visible_) return;
    // Both backends prepare their frame before ImGui::NewFrame(), which uses the display size and
    // input they supply.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(460, 660), ImGuiCond_FirstUseEver);
    ImGui::Begin("Developer (F1)");
    float worst = 0;
    for (float t : times_) worst = std::max(worst, t);
    // The graph's top is at least 20 ms, so small jitter is not blown up: a worst frame of 16
    // gives 20, a worst of 45 gives 45.
    ImGui::PlotLines("frame ms", times_.data(), static_cast<int>(times_.size()), static_cast<int>(next_), nullptr, 0.f,
                     std::max(20.f, worst), ImVec2(0, 60));
    ImGui::Text("scene \"%s\", %zu objects, time scale %.4f", world.scenes().activeScene().c_str(), world.objectCount(),
                world.timeScale());
    if (ImGui::CollapsingHeader("Scene", ImGuiTreeNodeFlags_DefaultOpen)) {
        ImGui::BeginChild("tree", ImVec2(0, 220), true);
        for (GameObject* r : world.roots()) tree(*r);
        ImGui::EndChild();
        inspector(world);
    }
    if (ImGui::CollapsingHeader("Store")) {
        for (const auto& [key, value] : world.store().entries()) {
            std::string text = std::visit(
                [](const auto& x) -> std::string {
                    // Quotes tell a stored string "5" from the number 5.
                    if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>) return '"' + x + '"';
                    else return std::to_string(x);
                },
                value);
            ImGui::Text("%s = %s", key.c_str(), text.c_str());
        }
    }
    // End() must follow Begin() even when the window is collapsed, so nothing between them may
    // return early.
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace rc
