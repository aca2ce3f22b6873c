#include "library/localization/LocalizationLanguageSetter.hpp"

namespace zib {

namespace {
Ref<LocalizationLanguageSetter> s_currentActiveInstance;
}

LocalizationLanguageSetter* LocalizationLanguageSetter::currentActiveInstance() { return s_currentActiveInstance.get(); }

void LocalizationLanguageSetter::OnEnable()
{
    if (!s_currentActiveInstance)
        s_currentActiveInstance = this;
}

void LocalizationLanguageSetter::OnDisable()
{
    if (s_currentActiveInstance == this)
        s_currentActiveInstance = nullptr;
}

} // namespace zib
