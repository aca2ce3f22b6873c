/*
 * Passes a request to quit to the platform's quit service.
 */
#include "app/services/AN_QuitHelper.hpp"

#include "engine/platform/Quit.hpp"
#include "engine/platform/Services.hpp"

namespace zib {

void AN_QuitHelper::Quit() { engine::Services::GetQuit().Request(0); }

} // namespace zib
