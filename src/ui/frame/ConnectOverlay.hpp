#pragma once

#include "ui/frame/BusyOverlay.hpp"

namespace zib {

// The overlay over everything while a cloud save runs (the settings' save button).
class ConnectOverlay final : public BusyOverlay {};

} // namespace zib
