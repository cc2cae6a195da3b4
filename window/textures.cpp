/*
 * Loads pictures into GL textures on first request and hands out references to cached entries.
 * File textures are kept by name until the cache is destroyed; sprite textures are dropped once
 * their sprite has expired. Both kinds fall back to one shared checker texture. Every call that
 * may create or delete a texture, the destructor included, needs the GL context to be current.
 */
#include "window/textures.h"

#include <fstream>
#include <iterator>

#include "engine/net/picture.h"
#include "engine/scene/json_reader.h"
#include "engine/services/log.h"

namespace rc {

namespace {

Sprite checkerSprite() {
    Sprite s;
    s.name = "placeholder";
    s.width = s.height = 8;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Tiles of 2 x 2 pixels: (0,0) sums to 0 and is magenta, (2,0) sums to 1 and is black.
            const uint8_t on = ((x / 2) + (y / 2)) % 2 == 0 ? 255 : 0;
            s.pixels.insert(s.pixels.end(), {on, 0, on, 255});
        }
    return s;
}

}  // namespace

TextureCache::~TextureCache() {
    for (auto& [name, t] : files_)
        if (t.id != checker_.id) glDeleteTextures(1, &t.id);
    for (auto& [key, entry] : sprites_) glDeleteTextures(1, &entry.second.id);
    if (white_.id) glDeleteTextures(1, &white_.id);
    if (checker_.id) glDeleteTextures(1, &checker_.id);
}

Texture TextureCache::upload(const Sprite& s, bool placeholder) {
    Texture t{0, s.width, s.height, placeholder};
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // The minifying filter must be set, since GL's default expects mipmaps and none are uploaded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, placeholder ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, placeholder ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL reads width * height * 4 bytes from the pointer, so a sprite with fewer pixels than its
    // size claims is uploaded as 0 x 0 instead.
    const bool fits = s.width > 0 && s.height > 0 &&
                      s.pixels.size() >= static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, fits ? s.width : 0, fits ? s.height : 0, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 fits ? s.pixels.data() : nullptr);
    return t;
}

const Texture& TextureCache::checker() {
    if (!checker_.id) checker_ = upload(checkerSprite(), true);
    return checker_;
}

const Texture& TextureCache::file(const std::string& name) {
    if (auto it = files_.find(name); it != files_.end()) return it->second;
    std::string error = contentPathProblem(name);
    SpriteRef s;
    if (error.empty()) {
        std::ifstream in(content_ / name, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Reading through the buffer iterators does not set the stream's flags, so this catches a
        // failed open; a file that exists but is empty goes on to the decoder.
        if (!in && bytes.empty()) error = "no such file";
        else s = decodePicture(bytes, name, error);
    }
    if (!s) {
        log_.warning("picture '" + Log::printable(name, 200) + "' could not be loaded (" + error +
                     "): a placeholder is shown");
        // The failure is cached too, so the file is not tried again and the warning appears once
        // per name.
        return files_.emplace(name, checker()).first->second;
    }
    return files_.emplace(name, upload(*s, false)).first->second;
}

const Texture& TextureCache::sprite(const SpriteRef& s) {
    // This has to come before the lookup: a new sprite can be allocated at a dead one's address
    // and would otherwise get the old picture. Textures are keyed by address, so pixels changed
    // later are not uploaded again.
    for (auto it = sprites_.begin(); it != sprites_.end();) {  // drop textures of pictures gone
        if (it->second.first.expired()) {
            glDeleteTextures(1, &it->second.second.id);
            it = sprites_.erase(it);
        } else ++it;
    }
    if (!s || s->width <= 0 || s->height <= 0) return checker();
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
