#include "window/textures.h"

#include <stb_image.h>

#include "engine/scene/json_reader.h"
#include "engine/services/log.h"

namespace rc {

std::shared_ptr<Sprite> decodePicture(const std::filesystem::path& file, std::string& error) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        error = why ? why : "unreadable";
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->name = file.string();
    s->width = w;
    s->height = h;
    s->pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return s;
}

std::shared_ptr<Sprite> placeholderPicture() {
    auto s = std::make_shared<Sprite>();
    s->name = "placeholder";
    s->width = s->height = 8;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool on = ((x / 2) + (y / 2)) % 2 == 0;
            s->pixels.insert(s->pixels.end(), {static_cast<uint8_t>(on ? 255 : 0), 0, static_cast<uint8_t>(on ? 255 : 0), 255});
        }
    return s;
}

TextureCache::~TextureCache() {
    for (auto& [name, t] : files_) glDeleteTextures(1, &t.id);
    for (auto& [key, entry] : sprites_) glDeleteTextures(1, &entry.second.id);
    if (white_.id) glDeleteTextures(1, &white_.id);
}

Texture TextureCache::upload(const Sprite& s, bool placeholder) {
    Texture t{0, s.width, s.height, placeholder};
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, placeholder ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, placeholder ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const bool fits = s.width > 0 && s.height > 0 &&
                      s.pixels.size() >= static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, fits ? s.width : 0, fits ? s.height : 0, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 fits ? s.pixels.data() : nullptr);
    return t;
}

const Texture& TextureCache::file(const std::string& name) {
    if (auto it = files_.find(name); it != files_.end()) return it->second;
    std::string error = contentPathProblem(name);
    std::shared_ptr<Sprite> s;
    if (error.empty()) s = decodePicture(content_ / name, error);
    if (!s) {
        log_.warning("picture '" + Log::printable(name, 200) + "' could not be loaded (" + error +
                     "): a placeholder is shown");
        return files_.emplace(name, upload(*placeholderPicture(), true)).first->second;
    }
    return files_.emplace(name, upload(*s, false)).first->second;
}

const Texture& TextureCache::sprite(const SpriteRef& s) {
    for (auto it = sprites_.begin(); it != sprites_.end();) {  // drop textures of pictures gone
        if (it->second.first.expired()) {
            glDeleteTextures(1, &it->second.second.id);
            it = sprites_.erase(it);
        } else ++it;
    }
    auto it = sprites_.find(s.get());
    if (it == sprites_.end()) it = sprites_.emplace(s.get(), std::make_pair(std::weak_ptr<const Sprite>(s), upload(*s, false))).first;
    return it->second.second;
}

const Texture& TextureCache::white() {
    if (!white_.id) {
        Sprite s;
        s.width = s.height = 1;
        s.pixels = {255, 255, 255, 255};
        white_ = upload(s, false);
    }
    return white_;
}

}  // namespace rc
