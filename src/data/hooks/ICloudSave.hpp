#pragma once

#include "data/hooks/Hook.hpp"
#include "library/GameNamespace.hpp"

namespace zib {

// The game-services cloud save, as progress code asks for it after spending
// currency or gaining an owned thing. Installed by the platform layer.
class ICloudSave {
public:
    virtual ~ICloudSave() = default;
    // Saves the snapshot without asking the player, when signed in; nothing otherwise.
    virtual void SaveDataIfOnSign() = 0;

    // Asks the installed implementation, if any.
    static void RequestSaveIfOnSign()
    {
        if (ICloudSave* save = Hook<ICloudSave>::Get())
            save->SaveDataIfOnSign();
    }
};

} // namespace zib
