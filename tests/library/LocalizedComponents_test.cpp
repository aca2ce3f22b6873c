/*
 * Puts localized components next to the widgets they drive, runs a frame and reads what the
 * widgets then hold. The fixture fills the shared LocalizationManager with a single English
 * phrase, "OK", so another id is a miss unless a test adds it. Make attaches the parts and sets
 * the ids, but the widget is filled in the component's first frame, which leaves room to set
 * fallbacks before app.Step(). The setter test needs no frame, because a setter claims or gives up
 * its place as soon as it is enabled or disabled.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "data/DataTestSupport.hpp"
#include "engine/app/Application.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "library/localization/LocalizationLanguageSetter.hpp"
#include "library/localization/LocalizationManager.hpp"
#include "library/localization/LocalizedAudioSourceComponent.hpp"
#include "library/localization/LocalizedImageComponent.hpp"
#include "library/localization/LocalizedTextComponent.hpp"

using namespace zib;

namespace {

// The smallest PNG: one transparent pixel.
const unsigned char kPng[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
                              0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                              0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0A, 0x49, 0x44, 0x41, 0x54, 0x78,
                              0x9C, 0x63, 0x00, 0x01, 0x00, 0x00, 0x05, 0x00, 0x01, 0x0D, 0x0A, 0x2D, 0xB4, 0x00,
                              0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

class LocalizedComponentsTest : public ::testing::Test {
protected:
    // The member app is built before this body runs, so the application exists by the time the
    // store is filled.
    LocalizedComponentsTest()
    {
        LocalizationManager& store = LocalizationManager::Instance();
        store.Clear();
        store.AddCategory("UI");
        store.AddLanguage("English");
        store.SetLanguage("English");
        store.AddTextPhrase("English", "UI", "OK", "Okay");
    }
    // This body runs before app is destroyed, so the phrases go while the components still exist.
    // A component must not count on its phrase during its own teardown.
    ~LocalizedComponentsTest() override { LocalizationManager::Instance().Clear(); }

    // Adds the widget first, so that it is already on the object when the localized component
    // arrives. The phrase id doubles as the object's name. The ids are set after AddComponent,
    // which works because they are not read before the first frame.
    template <class Widget, class Localized>
    Localized* Make(const char* phrase)
    {
        GameObject* go = GameObject::Create(phrase);
        go->AddComponent<Widget>();
        Localized* l = go->AddComponent<Localized>();
        l->CategoryId = "UI";
        l->PhraseId = phrase;
        return l;
    }

    Application app;
};

} // namespace

TEST_F(LocalizedComponentsTest, TextShowsThePhraseTheFallbackOrThePlaceholder)
{
    auto* found = Make<Text, LocalizedTextComponent>("OK");
    auto* missing = Make<Text, LocalizedTextComponent>("NOPE");
    auto* fallback = Make<Text, LocalizedTextComponent>("NOPE");
    fallback->AllowFallback = true;
    fallback->FallbackText = "spare";
    // Opened before the step, since that is when the components look up their phrases and the miss
    // is logged.
    LogCapture log;
    app.Step(); // components start in their first frame
    EXPECT_EQ(found->GetComponent<Text>()->text(), "Okay");
    EXPECT_EQ(missing->GetComponent<Text>()->text(), "@@@@@");
    EXPECT_EQ(fallback->GetComponent<Text>()->text(), "spare");
    // Two components miss the same phrase, yet there is one line.
    EXPECT_EQ(log.Count("missing phrase \"NOPE\""), 1);

    // Setting the field alone changes nothing on screen. OnPropertyChanged() reads the phrase
    // again at once, with no further frame.
    found->PhraseId = "NOPE";
    found->OnPropertyChanged();
    EXPECT_EQ(found->GetComponent<Text>()->text(), "@@@@@");
    EXPECT_EQ(log.Count("missing phrase \"NOPE\""), 1) << "logged once";
}

TEST_F(LocalizedComponentsTest, PicturesAndClipsComeOnlyFromPhrasesThatCarryThem)
{
    zibtest::TempAssets assets;
    std::filesystem::create_directories(assets.Dir() / "Sprite");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Sprite::Load reads the file. Load takes the path without the extension.
    std::ofstream(assets.Dir() / "Sprite" / "Flag.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(kPng), sizeof kPng);
    Sprite flag = Sprite::Load("Sprite/Flag");
    ASSERT_TRUE(flag);
    // The samples are silence: the test compares which clip is set and plays nothing.
    auto clip = AudioClip::Create("Hello", 1, 8000, std::vector<float>(80, 0.0f));

    // A text phrase: no picture, and the fallback is not used for it.
    auto* textPhrase = Make<Image, LocalizedImageComponent>("OK");
    textPhrase->AllowFallback = true;
    textPhrase->FallbackSprite = flag;
    // Sets a picture beforehand, so that the empty sprite after the frame proves the component
    // cleared it. A fallback covers a missing phrase, not a phrase that exists without a picture.
    textPhrase->GetComponent<Image>()->SetSprite(flag);
    auto* missingImage = Make<Image, LocalizedImageComponent>("NOPE");
    missingImage->AllowFallback = true;
    missingImage->FallbackSprite = flag;
    auto* missingClip = Make<AudioSource, LocalizedAudioSourceComponent>("NOPE");
    missingClip->AllowFallback = true;
    missingClip->FallbackAudioClip = clip;
    // AllowFallback keeps its default here, and the clip is set beforehand for the same reason: a
    // miss without a fallback has to replace it with null.
    auto* noFallback = Make<AudioSource, LocalizedAudioSourceComponent>("NOPE");
    noFallback->GetComponent<AudioSource>()->SetClip(clip);
    app.Step();

    EXPECT_FALSE(textPhrase->GetComponent<Image>()->sprite());
    EXPECT_EQ(missingImage->GetComponent<Image>()->sprite(), flag);
    EXPECT_EQ(missingClip->GetComponent<AudioSource>()->clip(), clip);
    EXPECT_EQ(noFallback->GetComponent<AudioSource>()->clip(), nullptr);
}

TEST_F(LocalizedComponentsTest, TheFirstEnabledSetterStaysActiveUntilDisabled)
{
    auto* first = GameObject::Create("First")->AddComponent<LocalizationLanguageSetter>();
    auto* second = GameObject::Create("Second")->AddComponent<LocalizationLanguageSetter>();
    // The place is taken in AddComponent, so the first setter created has it and the second finds
    // it occupied.
    EXPECT_TRUE(first->IsActive());
    EXPECT_FALSE(second->IsActive());
    second->SetEnabled(false);
    EXPECT_TRUE(first->IsActive()) << "disabling another setter changes nothing";
    // Enabling the second again while the first is active does not move the place.
    second->SetEnabled(true);
    // Deactivating the object frees the place just as disabling the component does. The second
    // setter is enabled but does not step in by itself; it has to be disabled and enabled again to
    // claim it.
    first->gameObject()->SetActive(false);
    EXPECT_EQ(LocalizationLanguageSetter::currentActiveInstance(), nullptr);
    second->SetEnabled(false);
    second->SetEnabled(true);
    EXPECT_TRUE(second->IsActive());
}

// The phrase's text is shaped in the phrase's language, whatever the UI
// language is (the Han forms of a Japanese phrase are Japanese).
TEST_F(LocalizedComponentsTest, TextIsShapedInTheLanguageOfItsPhrase)
{
    LocalizationManager& store = LocalizationManager::Instance();
    store.AddLanguage("Japanese");
    store.AddLanguage("ChineseTraditional");
    // "UI" already exists from the fixture, so this empties it, and the phrases have to be added
    // afterwards. "OK" is lost too, which this test does not need.
    store.AddCategory("UI");
    store.AddTextPhrase("Japanese", "UI", "LANG", "日本語");
    store.AddTextPhrase("ChineseTraditional", "UI", "LANG", "繁體中文");
    // Thai is not in the store, so English becomes current. English has no "LANG" phrase either,
    // so the expected "en" covers the placeholder.
    struct Case {
        const char* language;
        const char* tag;
    } cases[] = {{"Japanese", "ja"}, {"ChineseTraditional", "zh-Hant"}, {"Thai", "en"}};
    for (const Case& c : cases) {
        store.SetLanguage(c.language); // an unknown language falls back to English
        // A new component for each row, because the phrase is looked up in the component's first
        // frame.
        auto* shown = Make<Text, LocalizedTextComponent>("LANG");
        app.Step();
        EXPECT_EQ(shown->GetComponent<Text>()->language(), c.tag) << c.language;
    }
}
