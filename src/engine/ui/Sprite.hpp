#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Vector2.hpp"

namespace engine {

// A picture an Image shows: a PNG under the assets folder, named by its path
// without the extension ("Sprite/ItemIcon/COIN" is assets/Sprite/ItemIcon/COIN.png).
// Loading reads only the file's header (name and pixel size); the renderer
// decodes the pixels when it first draws it. An empty Sprite is "no picture".
// Loaded sprites are kept in a small cache, so a screen that asks for the same
// icon again gets the same sprite without touching the disk.
//
// A frame picture declares its 9-slice borders in a small file beside it,
// "Panel.png" with "Panel.border.json" holding {"left": 36, "bottom": 44,
// "right": 36, "top": 36} (the picture's pixels, all four required); Load
// reads it, so every screen slices a frame the same way. A border file that is
// larger than 1 KB, not that object, or whose borders do not fit the picture
// is refused (logged) and the picture loads without borders.
class Sprite {
public:
    // The edges a sliced image keeps at their size, in the picture's pixels.
    struct Border {
        float left = 0.0f;
        float bottom = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
    };

    // Pictures larger than this on a side are refused as damaged or mistaken:
    // it is the largest texture the renderer makes, so a larger one could
    // never be drawn.
    static constexpr int kMaxSide = 4096;
    static constexpr std::size_t kCacheCapacity = 256;

    Sprite() = default;

    // None (logged) when the path leaves the assets folder, names no file, or
    // the file is not a readable PNG.
    static Sprite Load(std::string_view path);
    static void ClearCache();
    static std::size_t CachedCount();
    // A PNG that is not part of the assets (a picture the game downloaded and keeps in its data folder),
    // by its file; `name` becomes its name. Not cached: the file may be replaced. None (logged) when the
    // file is not a usable PNG.
    static Sprite FromFile(const std::string& file, std::string_view name);

    explicit operator bool() const { return m_data != nullptr; }
    bool operator==(const Sprite& o) const { return m_data == o.m_data; }
    bool operator!=(const Sprite& o) const { return m_data != o.m_data; }

    // The path it was loaded by ("Sprite/ItemIcon/COIN"); empty for none.
    const std::string& path() const;
    // The last part of the path ("COIN").
    const std::string& name() const;
    int width() const { return m_data ? m_data->width : 0; }
    int height() const { return m_data ? m_data->height : 0; }
    Vector2 size() const { return {static_cast<float>(width()), static_cast<float>(height())}; }
    // The file on disk, for the renderer.
    const std::string& filePath() const;
    // The borders its border file declares, else none unless given (WithBorder).
    const Border& border() const;
    // The same picture with 9-slice borders for sliced images; negative or
    // non-finite edges count as 0, and each pair is cut down to the picture's side.
    Sprite WithBorder(Border border) const;

private:
    struct Data {
        std::string path;
        std::string name;
        std::string filePath;
        int width = 0;
        int height = 0;
        Border border;
    };

    explicit Sprite(std::shared_ptr<const Data> data) : m_data(std::move(data)) {}

    std::shared_ptr<const Data> m_data;
};

} // namespace engine
