#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.hpp"
#include "library/GameNamespace.hpp"
#include "ui/frame/UIScreen.hpp"

namespace engine {
class Text;
}

namespace zib {

// The phone-state permission notice of the first scene: before the request (ASK) and after a refusal (End).
// Its texts are Korean and show only on a Korean device; elsewhere only its button shows.
class PermissionPopup final : public UIScreen {
public:
    enum class OpenType : int32_t { ASK = 0, End = 1 };

    static constexpr const char* TITLE_KO = "<전화 걸기 및 관리>\n-필수권한-";
    static constexpr const char* INFO_ASK_KO =
        "단말기를 식별 하기 위한 권한입니다.\r\n집런에서는 이 기능을 위해서만 이 권한을 사용합니다.";
    static constexpr const char* INFO_END_KO = "권한 설정이 취소되었습니다.\n게임 이용을 위해서는 권한 설정이 필요합니다.";

    Ref<engine::Text> i_txtTitle;
    Ref<engine::Text> i_txtInfo;
    Ref<engine::GameObject> i_objButtonType_OK;
    Ref<engine::GameObject> i_objButtonType_Quit;

    void Open(OpenType openType, std::function<void()> callBack);
    // Hides the notice, then runs the callback once.
    void Close() override;
    void OnClick_OK() { Close(); }

private:
    std::function<void()> m_callback;
};

} // namespace zib
