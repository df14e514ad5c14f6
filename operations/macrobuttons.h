#pragma once

// The button page's side of the macro library on the current profile: a
// macro given to a button, and the buttons of macros that are deleted.

#include "operations/macrobinding.h"

#include <QStringList>
#include <QVariantList>

#include <array>
#include <optional>

class DeviceOperations;
class SettingsStore;

class MacroButtons
{
public:
    MacroButtons(DeviceOperations &operations, SettingsStore &store)
        : operations(operations)
        , store(store)
    {}

    // The macro dialog's choice and the page's Save in one: the name stored,
    // the block sent to the button's slot unless the mode in use plays
    // another macro from it, both matrices stored and sent with that mode.
    void bind(int modeInUse, int mode, int button, int runMode, const QString &name,
              const QVariantList &block);

    // Both matrices with every button playing one of the macros back on its
    // built-in function; nothing when no button plays them.
    std::optional<std::array<MacroBinding::Matrix, 2>> without(const QStringList &names);
    // The other profiles' buttons: as MacroLibrary::deleteMacroUpdateProfile.
    void forgetInProfiles(const QStringList &names);

private:
    DeviceOperations &operations;
    SettingsStore &store;
};
