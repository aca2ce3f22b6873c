/*
 * Claims the shared instance slot on enable and releases it on disable.
 */
#include "library/localization/LocalizationLanguageSetter.hpp"

namespace zib {

void LocalizationLanguageSetter::OnEnable() { ClaimInstance(this); }

void LocalizationLanguageSetter::OnDisable() { ReleaseInstance(this); }

} // namespace zib
