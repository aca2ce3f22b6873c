#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/desktop/DesktopTestSupport.hpp"

using namespace engine;
using namespace desktoptest;

namespace {

// A 40 x 40 frame whose nine parts each have their own colour, with 10-pixel
// borders declared in its border file: a slice drawn from the wrong part of
// the picture, or at the wrong size, shows as the wrong colour at a known spot.
struct Part {
    const char* name;
    uint8_t r, g, b;
};
constexpr Part kCorner[4] = {{"lower left", 230, 40, 40},
                             {"upper left", 40, 200, 60},
                             {"upper right", 40, 80, 230},
                             {"lower right", 240, 210, 30}};
constexpr Part kEdgeX = {"left or right edge", 30, 200, 210};   // the left and right edges
constexpr Part kEdgeY = {"top or bottom edge", 210, 40, 200};   // the top and bottom edges
constexpr Part kMiddle = {"middle", 250, 250, 250};

void WriteFrame(const std::filesystem::path& assets)
{
    std::filesystem::create_directories(assets / "Sprite");
    ImageRGBA8 img{40, 40, std::vector<uint8_t>(40 * 40 * 4)};
    for (int y = 0; y < 40; ++y)       // rows top to bottom
        for (int x = 0; x < 40; ++x) {
            const bool left = x < 10, right = x >= 30, top = y < 10, bottom = y >= 30;
            const Part* p = &kMiddle;
            if ((left || right) && (top || bottom))
                p = &kCorner[left ? (bottom ? 0 : 1) : (top ? 2 : 3)];
            else if (left || right)
                p = &kEdgeX;
            else if (top || bottom)
                p = &kEdgeY;
            uint8_t* px = &img.pixels[static_cast<size_t>((y * 40 + x) * 4)];
            px[0] = p->r;
            px[1] = p->g;
            px[2] = p->b;
            px[3] = 255;
        }
    ASSERT_TRUE(WritePng(img, assets / "Sprite" / "Frame.png"));
    std::ofstream(assets / "Sprite" / "Frame.border.json") << R"({"left": 10, "bottom": 10, "right": 10, "top": 10})";
}

class GoldenSliced : public OwnAssetsTest {
protected:
    GoldenSliced() : OwnAssetsTest("golden-sliced") {}
    void WriteAssets(const std::filesystem::path& assets) override { WriteFrame(assets); }
};

struct Placed {
    float x, y, w, h; // UI units from the canvas's lower left
};

// The colour a 540 x 960 frame shows at a point given in UI units of the
// 720-wide reference canvas (scale 0.75, y up).
const uint8_t* At(const ImageRGBA8& frame, float ux, float uy)
{
    const int px = static_cast<int>(ux * 0.75f);
    const int py = frame.height - 1 - static_cast<int>(uy * 0.75f);
    return &frame.pixels[static_cast<size_t>((py * frame.width + px) * 4)];
}

::testing::AssertionResult Shows(const ImageRGBA8& frame, float ux, float uy, const Part& want)
{
    const uint8_t* p = At(frame, ux, uy);
    for (int c = 0; c < 3; ++c) {
        const int expect = c == 0 ? want.r : c == 1 ? want.g : want.b;
        if (std::abs(int(p[c]) - expect) > 12)
            return ::testing::AssertionFailure() << "at (" << ux << ", " << uy << ") the " << want.name << " was expected, "
                                                 << "found " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(GoldenSliced, CornersKeepTheirSizeEdgesStretchAndSmallNodesShrinkTheBordersEvenly)
{
    OffscreenApp offscreen;
    ASSERT_TRUE(offscreen.window);
    const Sprite frame = Sprite::Load("Sprite/Frame");
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame.border().left, 10.0f) << "the border file beside the picture";

    // Native size, wide, tall, large, thinner than its borders, and smaller than them both ways.
    const Placed sizes[] = {{40, 40, 40, 40},     {120, 40, 360, 80},  {520, 40, 80, 360},
                            {40, 480, 640, 440},  {40, 960, 400, 12},  {480, 960, 16, 16}};
    {
        BuildScope scope;
        GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<Canvas>();
        GameObject* bg = GameObject::Create<RectTransform>("Background", canvas->transform());
        static_cast<RectTransform*>(bg->transform())->StretchToParent();
        bg->AddComponent<Image>()->SetColor(Color::FromBytes(20, 24, 32));
        for (const Placed& s : sizes) {
            GameObject* go = GameObject::Create<RectTransform>("Sliced", canvas->transform());
            auto* rt = static_cast<RectTransform*>(go->transform());
            rt->SetAnchors({0, 0}, {0, 0});
            rt->SetPivot({0, 0});
            rt->SetSizeDelta({s.w, s.h});
            rt->SetAnchoredPosition({s.x, s.y});
            auto* img = go->AddComponent<Image>();
            img->SetSprite(frame);
            img->SetType(Image::Type::Sliced);
        }
    }
    offscreen.app->Step(2);
    const ImageRGBA8& shot = offscreen.window->lastFrame();

    // Every frame of at least 20 x 20: corners 10 units square at their corners,
    // edges between them, the middle filling the rest.
    for (const Placed& s : sizes) {
        if (s.w < 20 || s.h < 20)
            continue;
        const float x0 = s.x, y0 = s.y, x1 = s.x + s.w, y1 = s.y + s.h;
        EXPECT_TRUE(Shows(shot, x0 + 5, y0 + 5, kCorner[0]));
        EXPECT_TRUE(Shows(shot, x0 + 5, y1 - 5, kCorner[1]));
        EXPECT_TRUE(Shows(shot, x1 - 5, y1 - 5, kCorner[2]));
        EXPECT_TRUE(Shows(shot, x1 - 5, y0 + 5, kCorner[3]));
        EXPECT_TRUE(Shows(shot, x0 + 5, (y0 + y1) / 2, kEdgeX));
        EXPECT_TRUE(Shows(shot, x1 - 5, (y0 + y1) / 2, kEdgeX));
        EXPECT_TRUE(Shows(shot, (x0 + x1) / 2, y0 + 5, kEdgeY));
        EXPECT_TRUE(Shows(shot, (x0 + x1) / 2, y1 - 5, kEdgeY));
        EXPECT_TRUE(Shows(shot, (x0 + x1) / 2, (y0 + y1) / 2, kMiddle));
        // Corners stay 10 units whatever the frame's size: just inside them the edges begin.
        if (s.w > 40) {
            EXPECT_TRUE(Shows(shot, x0 + 14, y0 + 5, kEdgeY));
        }
        if (s.h > 40) {
            EXPECT_TRUE(Shows(shot, x0 + 5, y0 + 14, kEdgeX));
        }
    }
    // 12 units tall: the top and bottom borders shrink to 6 each and nothing of
    // the middle rows shows; the corners still sit at the ends.
    EXPECT_TRUE(Shows(shot, 45, 962, kCorner[0]));
    EXPECT_TRUE(Shows(shot, 45, 970, kCorner[1]));
    EXPECT_TRUE(Shows(shot, 240, 962, kEdgeY));
    EXPECT_TRUE(Shows(shot, 240, 970, kEdgeY));
    // 16 x 16: four corners of 8, no edge and no middle.
    EXPECT_TRUE(Shows(shot, 483, 963, kCorner[0]));
    EXPECT_TRUE(Shows(shot, 483, 973, kCorner[1]));
    EXPECT_TRUE(Shows(shot, 493, 973, kCorner[2]));
    EXPECT_TRUE(Shows(shot, 493, 963, kCorner[3]));

    EXPECT_TRUE(MatchesGolden(shot, "sliced"));
}
