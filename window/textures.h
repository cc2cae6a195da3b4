// Pictures for the UI as GL textures: files under the content folder decoded with
// stb_image, and pictures made in code (downloads). A file that cannot be used
// gets one log line and a placeholder (a magenta and black checker), never a crash.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "engine/media/sprite.h"

namespace rc {

class Log;

struct Texture {
    GLuint id = 0;
    int width = 0, height = 0;
    bool placeholder = false;
};

class TextureCache {
public:
    TextureCache(std::filesystem::path content, Log& log) : content_(std::move(content)), log_(log) {}
    ~TextureCache();
    /// The texture of a content file (loaded on first use).
    const Texture& file(const std::string& name);
    /// The texture of a sprite made in code, kept while the sprite lives (an empty
    /// one, a download that failed, shows the placeholder).
    const Texture& sprite(const SpriteRef& sprite);
    /// A plain white texture, for untextured quads.
    const Texture& white();

private:
    Texture upload(const Sprite& s, bool placeholder);
    const Texture& checker();

    std::filesystem::path content_;
    Log& log_;
    std::map<std::string, Texture> files_;
    std::map<const Sprite*, std::pair<std::weak_ptr<const Sprite>, Texture>> sprites_;
    Texture white_, checker_;
};

}  // namespace rc
