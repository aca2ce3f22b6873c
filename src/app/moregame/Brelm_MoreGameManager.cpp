/*
 * Runs the cross-promotion panel from opening to closing. Open starts a routine that polls curStep
 * once a frame: step 0 fetches the list, step 1 decides whether to show the panel and loads its
 * pictures, step 2 deals the games out to the slots. Download callbacks advance curStep and the
 * routine acts on the change, while Close can end the sequence at any point. The callbacks
 * therefore test m_shown before they use what arrived.
 */
#include "app/moregame/Brelm_MoreGameManager.hpp"

#include <utility>

#include "app/moregame/MoreGamePicture.hpp"
#include "data/prefs/SharedData.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Settings.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Services.hpp"
#include "library/util/Util.hpp"

namespace zib {

using engine::Log;

std::function<void()> Brelm_MoreGameManager::failProcessHandler;
std::function<void()> Brelm_MoreGameManager::loadStepProcessHandler;

namespace {

// Which panel failProcessHandler closes; cleared when that panel goes.
engine::Ref<Brelm_MoreGameManager>& FailOwner()
{
    static engine::Ref<Brelm_MoreGameManager> s_owner;
    return s_owner;
}

} // namespace

Brelm_MoreGameManager::Brelm_MoreGameManager()
    : JSON_DATA_URL(engine::Settings::GetString("moregame.json_url")),
      i_strApplicationId(engine::Settings::GetString("app.application_id"))
{
}

// Copies the list, the addresses, the slots and the orientation only. Request handles and the
// state of an opening stay with the source, so a copy never cancels the source's downloads.
Brelm_MoreGameManager::Brelm_MoreGameManager(const Brelm_MoreGameManager& other)
    : UIMoreGameIcon_UGUI(other), jsonDataInfo(other.jsonDataInfo), JSON_DATA_URL(other.JSON_DATA_URL),
      i_strApplicationId(other.i_strApplicationId), gameIconInfos(other.gameIconInfos), isRow(other.isRow)
{
}

void Brelm_MoreGameManager::Fail()
{
    if (failProcessHandler)
        failProcessHandler();
}

// Open sets m_shown before it activates the object, so an Awake that runs during that activation
// doesn't hide the panel again.
void Brelm_MoreGameManager::Awake()
{
    ClaimInstance(this);
    engine::Ref<Brelm_MoreGameManager> self(this);
    FailOwner() = self;
    failProcessHandler = [self] {
        if (self)
            self->Close();
    };
    MoreGamePicture::EnsureFolder();
    // Hidden until opened.
    if (!m_shown)
        gameObject()->SetActive(false);
}

void Brelm_MoreGameManager::OnDisable() { CancelRequests(); }

void Brelm_MoreGameManager::OnDestroy()
{
    ReleaseInstance(this);
    // A panel that woke later has replaced the owner and the handler; this test keeps an older
    // panel's end from clearing them.
    if (FailOwner().get() == this || !FailOwner()) {
        FailOwner() = nullptr;
        failProcessHandler = nullptr;
    }
}

void Brelm_MoreGameManager::CancelRequests()
{
    engine::HttpClient& http = engine::Services::GetHttpClient();
    for (engine::HttpHandle handle : m_requests)
        http.Cancel(handle);
    m_requests.clear();
}

void Brelm_MoreGameManager::Open()
{
    if (m_shown)
        return;
    m_shown = true;
    // In the lobby the back key reaches the panel through the back-key stack; in the loading scene the step
    // routine watches the key itself.
    gameObject()->SetActive(true);
    if (Util::CheckCurrentScene("Main"))
        if (BackButtonHandler* handler = BackButtonHandler::Instance()) {
            handler->Push(this, false);
            m_pushed = true;
        }
    // An opening shows only the pictures it loaded.
    for (ImageType slot : {ImageType::BG, ImageType::Close, ImageType::More, ImageType::Start})
        SetImage(slot, {});
    // Differs from curStep, so the routine's first pass sees a change and runs step 0.
    oldStep = -1;
    curStep = 0;
    StartRoutine(StepRoutine(), "MoreGameStep");
}

void Brelm_MoreGameManager::Close()
{
    if (!m_shown)
        return;
    // Cleared before anything else, so a Close reached again from the calls below returns at once.
    m_shown = false;
    // Only what this opening pushed: a panel opened in the loading scene and closed in "Main" pops nothing.
    if (std::exchange(m_pushed, false))
        if (BackButtonHandler* handler = BackButtonHandler::Instance())
            handler->Pop(this);
    CancelRequests();
    textureBG.clear();
    gameObject()->SetActive(false);
    // Taken out before it runs: the handler may open a panel again, and a second close must not run it twice.
    std::function<void()> handler = std::exchange(loadStepProcessHandler, nullptr);
    if (handler)
        handler();
}

void Brelm_MoreGameManager::OnClick_BackButton()
{
    Log::Error("OnClick_BackButton");
    Close();
}

// Runs each step once, when curStep differs from oldStep. A step that sets curStep itself is
// followed up a frame later: an application found in the deny list goes from 1 to 2, and the next
// pass fills the icons. Unscaled time keeps the deadline running while game time is slowed or
// paused.
engine::Routine Brelm_MoreGameManager::StepRoutine()
{
    const double timeout = static_cast<double>(engine::Settings::GetInt("moregame.load_timeout_ms", 10000)) / 1000.0;
    const double deadline = engine::Time::unscaledTimeAsDouble() + timeout;
    while (m_shown) {
        if (!m_pushed && engine::Input::GetKeyUp(engine::KeyCode::Escape)) {
            Close();
            co_return;
        }
        // The limit covers the list and the panel's pictures only; from step 2 on the panel stays
        // until it is closed. The default of 10000 ms gives 10 s.
        if (curStep < 2 && engine::Time::unscaledTimeAsDouble() >= deadline) {
            Log::Warning("the cross-promotion panel did not load within ", timeout, " s; it closes");
            Close();
            co_return;
        }
        if (curStep != oldStep) {
            oldStep = curStep;
            switch (curStep) {
            case 0: FetchList(); break;
            case 1: DrawAndLoad(); break;
            case 2: FillIcons(); break;
            default: break;
            }
        }
        // A step can close the panel itself, as a lost draw does in step 1.
        if (!m_shown)
            co_return;
        co_await engine::NextFrame();
    }
}

void Brelm_MoreGameManager::FetchList()
{
    engine::Ref<Brelm_MoreGameManager> self(this);
    m_requests.push_back(engine::Services::GetHttpClient().Get(
        JSON_DATA_URL, this, [self](const engine::HttpResponse& response) {
            if (!self || !self->m_shown)
                return;
            if (!response.ok) {
                Log::Warning("the cross-promotion list did not come: ", response.error);
                self->Close();
                return;
            }
            if (std::optional<JsonDataInfo> list = JsonDataInfo::Parse(response.Text()))
                self->jsonDataInfo = std::move(*list);
            else
                Log::Warning("the cross-promotion list is not a JSON object; the panel's own list stays");
            // Filled once in the panel's life, from the list it has then.
            if (self->bgURL.size() <= 6) {
                self->bgURL.clear();
                for (Key key : kMoreGameKeys)
                    self->bgURL[key] = self->jsonDataInfo.Url(key);
            }
            self->curStep = 1;
        }));
}

void Brelm_MoreGameManager::DrawAndLoad()
{
    const int draw = engine::Random::Range(1, 100);
    // With a RATE of 30, draws of 1 to 30 go on and 31 or more closes the panel; a RATE of 0
    // always closes it.
    if (jsonDataInfo.RATE < draw) {
        Close();
        return;
    }
    // When the list denies this application, the panel's pictures are skipped but the game icons
    // are still filled.
    if (MoreGameListHolds(jsonDataInfo.DENY_APPID, i_strApplicationId)) {
        curStep = 2;
        return;
    }
    LoadPictures();
}

void Brelm_MoreGameManager::LoadPictures()
{
    // Starts at the full number of addresses, before the loop, so a picture that finishes early
    // can't bring the count to 0 while others are still to be requested. With 7 addresses and 5 of
    // them cached, 2 downloads remain to be counted down.
    loadCount = static_cast<int32_t>(bgURL.size());
    engine::Ref<Brelm_MoreGameManager> self(this);
    for (const auto& [key, url] : bgURL) {
        if (engine::Sprite cached = MoreGamePicture::LoadCached(url)) {
            textureBG[key] = cached;
            --loadCount;
            continue;
        }
        const Key k = key;
        // The first callback lowers the count and the second reads it, so the last picture
        // completes the set only if its ok callback runs first.
        m_requests.push_back(MoreGamePicture::Download(
            this, url,
            [self](bool ok) {
                if (!self)
                    return;
                if (!ok)
                    Fail();
                else
                    --self->loadCount;
            },
            [self, k](engine::Sprite picture) {
                if (!self || !self->m_shown)
                    return;
                self->textureBG[k] = picture;
                if (self->loadCount <= 0)
                    self->PlacePictures();
            }));
    }
    // With every picture cached, or no addresses at all, no callback will come to do this.
    if (loadCount <= 0)
        PlacePictures();
}

void Brelm_MoreGameManager::PlacePictures()
{
    for (const auto& [key, picture] : textureBG) {
        switch (key) {
        case Key::START_IMG_URL: SetImage(ImageType::Start, picture); break;
        // Both backgrounds are loaded, but only the one matching isRow is placed.
        case Key::BG_IMG_URL_ROW:
            if (isRow)
                SetImage(ImageType::BG, picture);
            break;
        case Key::BG_IMG_URL_COL:
            if (!isRow)
                SetImage(ImageType::BG, picture);
            break;
        case Key::X_IMG_URL: SetImage(ImageType::Close, picture); break;
        case Key::MORE_IMG_URL: SetImage(ImageType::More, picture); break;
        // This picture and the next belong to the game slots, so they are kept for FillIcons.
        case Key::GOTIT_IMG_URL: m_gotit = picture; break;
        case Key::ICONBACK_IMG_URL: m_shadow = picture; break;
        }
    }
    curStep = 2;
}

void Brelm_MoreGameManager::FillIcons()
{
    if (curStep > 2)
        return;
    const SharedData* shared = SharedData::Instance();
    const std::string country = shared ? shared->currentMCC : std::string();
    // A reference, so drawn games leave the stored list itself and no entry is dealt to two slots.
    std::vector<MoreGamePackageInfo>& games = jsonDataInfo.PACKAGE;
    for (const Ref<Brelm_MoreGameIcon>& slot : gameIconInfos) {
        // Draws until an entry fits this slot; every drawn entry leaves the list for good.
        while (!games.empty()) {
            // The upper bound is left out of the draw: 3 entries give an index from 0 to 2.
            const int index = engine::Random::Range(0, static_cast<int>(games.size()));
            MoreGamePackageInfo game = std::move(games[static_cast<size_t>(index)]);
            games.erase(games.begin() + index);
            // Refuses this application itself and games not meant for the player's country; a
            // refused entry is gone and the same slot draws again.
            const bool accepted = game.AOS_PACKAGE != i_strApplicationId && MoreGameShownInCountry(game, country);
            if (accepted) {
                // A null slot still uses up the game drawn for it.
                if (slot)
                    slot->SetGameIconInfo(game, m_gotit, m_shadow);
                break;
            }
        }
        if (games.empty())
            break;
    }
}

} // namespace zib
