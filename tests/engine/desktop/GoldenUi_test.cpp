/*
 * Renders a scene of UI widgets offscreen and compares the frame with a stored golden picture,
 * with counters and log lines checked beside it. The fixture writes two generated sprites into the
 * test's own assets folder, BuildUi loads them and builds two canvases through the small Node,
 * Picture and Label helpers, and stepping the app draws the frames that the checks read. One test
 * looks at the whole scene, one at the glyph atlas growing between two equal frames, and one at
 * textures that cannot be decoded. The sprites have to be on disk before BuildUi runs, and a step
 * has to come before any frame, statistic or layout is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "engine/app/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Primitives.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiModelHolder.hpp"
#include "engine/ui/UiNode.hpp"
#include "engine/ui/draw/GlyphAtlas.hpp"
#include "engine/ui/draw/UiRenderer.hpp"
#include "engine/desktop/DesktopTestSupport.hpp"
#include "support/TempDir.hpp"

using namespace engine;
using namespace desktoptest;

namespace {

// One line in each of the game's sixteen languages.
const char* const kLines[] = {
    "고양이가 골목을 달린다",          // Korean
    "The cat runs through town",        // English
    "猫が町を走る！",                    // Japanese
    "小猫在城里奔跑",                    // Simplified Chinese
    "小貓在城裡奔跑",                    // Traditional Chinese
    "Die Katze läuft durch die Stadt", // German
    "Il gatto corre più veloce",        // Italian
    "¡El gato corre por la ciudad!",    // Spanish
    "Le chat court très vite",          // French
    "Kucing berlari di kota",           // Indonesian
    "O gato corre pela cidade",         // Portuguese
    "Con mèo chạy qua thị trấn",       // Vietnamese
    "Kedi şehirde hızla koşuyor",       // Turkish
    "แมวกำลังวิ่งผ่านเมือง",              // Thai
    "Кошка бежит по городу",            // Russian
    "बिल्ली शहर में दौड़ रही है",            // Hindi
};

// Pictures made here so the test needs no art: a rounded white panel with a
// grey rim (18 px borders for slicing) and a ringed, opaque icon.
void WriteSprites(const std::filesystem::path& assets)
{
    std::filesystem::create_directories(assets / "Sprite");
    ImageRGBA8 panel{48, 48, std::vector<uint8_t>(48 * 48 * 4)};
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // Clamping the pixel centre to 14..34 gives the nearest point of an inner square, so d
            // is 0 inside that square and grows outwards, which rounds the corners with a radius
            // of 14.
            const float cx = std::clamp(static_cast<float>(x) + 0.5f, 14.0f, 34.0f);
            const float cy = std::clamp(static_cast<float>(y) + 0.5f, 14.0f, 34.0f);
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            // Opaque up to d = 13, then fading to nothing at 14. The pixel at x = 0 halfway up has
            // d = 14 - 0.5 = 13.5 and so alpha 0.5, while the one at (0, 0) has d of about 19.1
            // and is clear.
            const float alpha = std::clamp(14.0f - d, 0.0f, 1.0f);
            // The rim starts past d = 10: on a straight side x = 3 gives 10.5 and is grey, x = 4
            // gives 9.5 and is white.
            const uint8_t shade = d > 10.0f ? 150 : 255;
            uint8_t* p = &panel.pixels[static_cast<size_t>((y * 48 + x) * 4)];
            p[0] = p[1] = p[2] = shade;
            p[3] = static_cast<uint8_t>(alpha * 255.0f);
        }
    ImageRGBA8 icon{64, 64, std::vector<uint8_t>(64 * 64 * 4)};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Rings are 6 pixels wide about the picture's centre, which lies between pixels 31 and
            // 32. The cast rounds down, so the centre is ring 0 and the far corners, about 44.5
            // pixels out, are ring 7.
            const int ring = static_cast<int>(std::hypot(x - 31.5f, y - 31.5f) / 6.0f);
            uint8_t* p = &icon.pixels[static_cast<size_t>((y * 64 + x) * 4)];
            p[0] = ring % 2 ? 250 : 230;
            p[1] = ring % 2 ? 200 : 60;
            p[2] = ring % 2 ? 40 : 90;
            p[3] = 255;
        }
    ASSERT_TRUE(WritePng(panel, assets / "Sprite" / "Panel.png"));
    ASSERT_TRUE(WritePng(icon, assets / "Sprite" / "Icon.png"));
}

RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

GameObject* Node(const char* name, GameObject* parent, Vector2 pos, Vector2 size)
{
    // The position is that of the node's centre, so the helpers built on this one take centres
    // too, not corners.
    return CreateUiNode(name, parent, UiRect::Centered(pos, size));
}

// Without a sprite argument an empty Sprite is set, which is how the plain coloured rectangles of
// the scene are made.
Image* Picture(const char* name, GameObject* parent, Vector2 pos, Vector2 size, Color color, Sprite sprite = {})
{
    auto* img = Node(name, parent, pos, size)->AddComponent<Image>();
    img->SetColor(color);
    img->SetSprite(std::move(sprite));
    return img;
}

Text* Label(const char* name, GameObject* parent, Vector2 pos, Vector2 size, const char* text, int fontSize)
{
    auto* t = Node(name, parent, pos, size)->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetAlignment(TextAnchor::MiddleLeft);
    // Text wider than its rectangle runs on in one line instead of wrapping. The rectangle mask
    // case needs this: wrapped text would not reach the edge that should cut it.
    t->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
    return t;
}

// Holds plain pointers to components owned by their game objects, so they are good only while the
// scene stands.
struct UiScene {
    std::vector<Text*> lines;
};

UiScene BuildUi()
{
    UiScene scene;
    BuildScope scope;
    // The borders are given here because WriteSprites puts no border file beside this picture. At
    // 18 pixels they are wider than the corner radius of 14, so the whole curve falls in the
    // corner slices and is not stretched.
    const Sprite panelSprite = Sprite::Load("Sprite/Panel").WithBorder({18, 18, 18, 18});
    const Sprite icon = Sprite::Load("Sprite/Icon");
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and this function
    // has to return a scene.
    EXPECT_TRUE(panelSprite);
    EXPECT_TRUE(icon);

    // Made first but sorted higher: drawn over the main canvas.
    GameObject* overlay = GameObject::Create<RectTransform>("Overlay");
    overlay->AddComponent<CanvasScaler>();
    overlay->AddComponent<Canvas>()->SetSortingOrder(5);
    Picture("Badge", overlay, {300, 560}, {90, 90}, Color(0.9f, 0.2f, 0.6f, 0.8f));

    GameObject* canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>();
    GameObject* bg = GameObject::Create<RectTransform>("Background", canvas->transform());
    Rt(bg)->StretchToParent();
    bg->AddComponent<Image>()->SetColor(Color::FromBytes(30, 40, 70));

    // Anchors: a marker pinned in each corner and a bar stretched along the top.
    const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const Color marks[4] = {Color::red(), Color::green(), Color::blue(), Color::yellow()};
    for (int i = 0; i < 4; ++i) {
        // Anchor and pivot are the same corner and the offset is zero, so each marker's own corner
        // lies on the canvas's corner and the marker stays inside. For {1, 1} the marker's upper
        // right corner meets the canvas's upper right corner.
        Image* m = Picture("Corner", canvas, {}, {40, 40}, marks[i]);
        Rt(m->gameObject())->SetAnchors(corners[i], corners[i]);
        Rt(m->gameObject())->SetPivot(corners[i]);
        Rt(m->gameObject())->SetAnchoredPosition({});
    }
    // With the anchors stretched from 0 to 1 across the width, -120 is an amount added to the
    // canvas's width: 600 units on a 720-unit canvas. The pivot at the top and the offset of -10
    // leave a gap of 10 above the bar.
    Image* bar = Picture("TopBar", canvas, {}, {-120, 60}, Color(1.0f, 1.0f, 1.0f, 0.5f));
    Rt(bar->gameObject())->SetAnchors({0, 1}, {1, 1});
    Rt(bar->gameObject())->SetPivot({0.5f, 1});
    Rt(bar->gameObject())->SetAnchoredPosition({0, -10});

    // A row laid out by a horizontal group.
    GameObject* row = Node("Row", canvas, {0, 480}, {600, 80});
    // The group sets the cells' sizes, so the 10 x 10 they are made with should not show. Five
    // cells with four gaps of 12 share 600 units: (600 - 48) / 5 = 110.4 each.
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(12);
    group->SetChildControlSize(true, true);
    group->SetChildForceExpand(true, true);
    for (int i = 0; i < 5; ++i)
        Picture("Cell", row, {}, {10, 10}, Color::FromBytes(80 + i * 35, 200 - i * 25, 220));

    // The fill modes, a plain icon and a model under a UI node.
    Image* h = Picture("FillH", canvas, {-270, 330}, {120, 120}, Color::white(), icon);
    h->SetType(Image::Type::Filled);
    h->SetFillMethod(Image::FillMethod::Horizontal);
    h->SetFillAmount(0.6f);
    Image* v = Picture("FillV", canvas, {-130, 330}, {120, 120}, Color::white(), icon);
    v->SetType(Image::Type::Filled);
    v->SetFillMethod(Image::FillMethod::Vertical);
    v->SetFillOrigin(Image::FillOrigin::Bottom);
    v->SetFillAmount(0.4f);
    Image* r = Picture("FillR", canvas, {10, 330}, {120, 120}, Color::white(), icon);
    r->SetType(Image::Type::Filled);
    r->SetFillMethod(Image::FillMethod::Radial360);
    r->SetFillOrigin(Image::FillOrigin::Top);
    r->SetFillAmount(0.7f);
    Picture("Icon", canvas, {150, 330}, {120, 120}, Color(1.0f, 1.0f, 1.0f, 0.5f), icon);

    GameObject* holder = Node("ModelHolder", canvas, {290, 330}, {120, 120});
    // The model is built of ordinary transforms with no UI parent, and joins the UI only when the
    // holder takes it in SetModel.
    GameObject* model = GameObject::Create("Toy");
    GameObject* body = GameObject::Create("Body", model->transform());
    body->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Box());
    // A textured material: the ringed icon on every face of the box.
    auto bodyMaterial = std::make_shared<Material>("Body", Color::FromBytes(255, 230, 200));
    bodyMaterial->SetTexturePath("Sprite/Icon");
    body->AddComponent<MeshRenderer>()->SetSharedMaterial(bodyMaterial);
    GameObject* head = GameObject::Create("Head", model->transform());
    head->transform()->SetLocalPosition({0, 0.8f, 0});
    head->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Sphere(0.45f));
    head->AddComponent<MeshRenderer>()->SetSharedMaterial(
        std::make_shared<Material>("Head", Color::FromBytes(250, 230, 200)));
    // The meshes are modelled in small units, so this scale brings them to UI size: the head's
    // offset of 0.8 becomes 40 units along the model's tilted up axis.
    model->transform()->SetLocalScale({50, 50, 50});
    model->transform()->SetLocalRotation(Quaternion::Euler(20, 35, 0));
    holder->AddComponent<UiModelHolder>()->SetModel(model);
    // Written after SetModel, so this is the position that stands. Lowering the box by 25 puts the
    // head's centre about 12.6 above the holder's centre (40 x cos 20 degrees - 25), which keeps
    // the pair near the middle.
    model->transform()->SetLocalPosition({0, -25, 0});

    // A sliced panel, and a Mask of the rounded picture over a turned icon.
    Image* sliced = Picture("Panel", canvas, {-130, 150}, {420, 150}, Color::FromBytes(255, 170, 80), panelSprite);
    sliced->SetType(Image::Type::Sliced);
    Label("PanelTitle", sliced->gameObject(), {0, 0}, {360, 60}, "9-slice panel", 36);
    Image* maskImage = Picture("Mask", canvas, {230, 150}, {160, 160}, Color::white(), panelSprite);
    maskImage->SetType(Image::Type::Sliced);
    // The panel picture gives only the shape here and is not drawn itself. This is the scene's one
    // Mask, which is what the maskBuilds check counts on.
    maskImage->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    // Bigger than the mask and off its centre: before the turn it spans -90 to 150 on both axes
    // against the mask's -80 to 80, so the mask has something to cut.
    Image* inside = Picture("Masked", maskImage->gameObject(), {30, 30}, {240, 240}, Color::white(), icon);
    Rt(inside->gameObject())->SetLocalRotation(Quaternion::Euler(0, 0, 25));

    // A rectangle mask cutting a line that runs past it.
    GameObject* clip = Node("Clip", canvas, {-130, 30}, {420, 56});
    clip->AddComponent<RectMask2D>();
    clip->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.35f));
    // The clip spans -210 to 210 about its centre and this label -180 to 420: the text starts 30
    // units inside the left edge and can be cut only at the right.
    Label("Long", clip, {120, 0}, {600, 56}, "Cut off by the rectangle mask at its right edge", 32);

    GameObject* texts = Node("Texts", canvas, {0, -340}, {680, 560});
    // Rows 35 units apart for labels 34 high, from y = 262 down to 262 - 15 x 35 = -263, which
    // fits the parent's range of -280 to 280. The count of 16 must match kLines.
    for (int i = 0; i < 16; ++i)
        scene.lines.push_back(Label("Line", texts, {0, 262.0f - 35.0f * static_cast<float>(i)}, {660, 34}, kLines[i], 26));
    return scene;
}

class GoldenUi : public OwnAssetsTest {
protected:
    GoldenUi() : OwnAssetsTest("golden-ui") {}
    void WriteAssets(const std::filesystem::path& assets) override { WriteSprites(assets); }
};

} // namespace

TEST_F(GoldenUi, WidgetsMasksModelAndSixteenLanguages)
{
    OffscreenApp offscreen;
    ASSERT_TRUE(offscreen.window);
    DesktopBackend* window = offscreen.window;
    Application& app = *offscreen.app;
    UiScene scene = BuildUi();
    app.Step(3);
    // Checked line by line so that a font gap names the text it hits; the golden picture alone
    // would only show that something differs.
    for (size_t i = 0; i < scene.lines.size(); ++i)
        EXPECT_EQ(scene.lines[i]->layout().missingGlyphCount, 0) << kLines[i];
    const UiRenderStats& stats = window->uiStats();
    // A loose lower bound, there to show that text was really drawn.
    EXPECT_GT(stats.glyphs, 250);
    EXPECT_EQ(stats.maskBuilds, 1);
    // The sixteen lines share the atlas, clip and mask: one draw call for all of them.
    EXPECT_LT(stats.drawCalls, stats.items / 2) << stats.items << " items";
    EXPECT_TRUE(MatchesGolden(window->lastFrame(), "ui"));
}

TEST_F(GoldenUi, AGrowingAtlasKeepsTheGlyphsAlreadyDrawn)
{
    OffscreenApp offscreen;
    ASSERT_TRUE(offscreen.window);
    DesktopBackend* window = offscreen.window;
    Application& app = *offscreen.app;
    BuildUi();
    app.Step(2);
    // A copy and not a reference, because the frames stepped below replace what lastFrame() gives.
    const ImageRGBA8 before = window->lastFrame();
    const int grows = window->glyphAtlas().growCount();

    // Many new glyphs at many sizes, drawn clear in the same frame as the old ones.
    GameObject* canvas = GameObject::Find("Canvas");
    std::vector<GameObject*> extra;
    // Sizes 20, 23 and so on up to 119, 34 in all, with 36 different visible characters at each.
    for (int size = 20; size < 120; size += 3) {
        Text* t = Label("Extra", canvas, {0, 0}, {700, 200}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789", size);
        t->SetColor(Color::clear());
        extra.push_back(t->gameObject());
    }
    app.Step();
    // Guards the comparison below: if the atlas had not grown, equal pictures would prove nothing.
    EXPECT_GT(window->glyphAtlas().growCount(), grows);
    for (GameObject* go : extra)
        Destroy(go);
    // With the extra labels gone the scene is the one drawn before, so any difference left comes
    // from old glyphs that were lost or misplaced when the atlas grew.
    app.Step(2);
    EXPECT_EQ(CountDifferences(before, window->lastFrame(), 0, nullptr), 0);
}

TEST_F(GoldenUi, PicturesThatCannotBeReadAreDrawnPlainAndLoggedOnce)
{
    // Not a picture at all, and a picture whose header claims 5000 x 5000.
    {
        std::ofstream(m_assets.path / "Sprite" / "Text.png") << "not a picture";
        const uint8_t header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  0, 0, 0x13, 0x88, 0, 0, 0x13, 0x88, 8, 6, 0, 0, 0, 0, 0, 0, 0};
        // The file is binary and ends with the header: no pixel data follows. Leaving this block
        // closes it, so all its bytes are on disk before the engine reads it.
        std::ofstream huge(m_assets.path / "Sprite" / "Huge.png", std::ios::binary);
        huge.write(reinterpret_cast<const char*>(header), sizeof header);
    }
    OffscreenApp offscreen;
    ASSERT_TRUE(offscreen.window);
    // Listening starts before the scene exists, so an error logged as early as the material's
    // set-up is counted too.
    LogCapture log;
    {
        BuildScope scope;
        for (const char* path : {"Sprite/Text", "Sprite/Huge"}) {
            GameObject* go = GameObject::Create(path);
            go->AddComponent<MeshFilter>()->SetSharedMesh(Primitives::Box());
            auto material = std::make_shared<Material>(path);
            material->SetTexturePath(path);
            go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        }
        // Looks from z = -5 towards both boxes at the origin, so that they are drawn and their
        // textures are wanted.
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -5});
        cam->AddComponent<Camera>();
    }
    offscreen.app->Step(3);
    // Three frames but one error each: a failed picture has to be remembered, not tried and logged
    // again every frame.
    EXPECT_EQ(log.Count("Sprite/Text", LogLevel::Error), 1);
    EXPECT_EQ(log.Count("Sprite/Huge", LogLevel::Error), 1);
}
