/*
 * Derives the spinner's angle from the clock on each update instead of adding steps, so uneven
 * frames cause no drift.
 */
#include "ui/frame/LoadingIndicator.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/ui/RectTransform.hpp"

namespace zib {

// At 4 s, 1200 degrees wrap to 120, giving a rotation of -120.
void LoadingIndicator::Update()
{
    // One turn in about 1.2 s, clockwise.
    if (i_rtfmSpinner)
        i_rtfmSpinner->SetLocalRotation(engine::Quaternion::Euler(
            0.0f, 0.0f, -static_cast<float>(std::fmod(engine::Time::unscaledTimeAsDouble() * 300.0, 360.0))));
}

} // namespace zib
