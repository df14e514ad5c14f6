/*
 * Applies macro choices to the current profile. bind stores a macro's name and button code, sends
 * the block when the slot allows, then stores and sends both matrices. without computes both
 * matrices with the buttons of the given macros set back to built-in codes but stores nothing.
 * forgetInProfiles passes each deleted name to MacroLibrary::deleteMacroUpdateProfile.
 */
#include "operations/macrobuttons.h"

#include "operations/deviceoperations.h"
#include "operations/profilesend.h"
#include "operations/storedprofile.h"
#include "settings/macrolibrary.h"
#include "settings/macroselection.h"
#include "settings/settingsstore.h"

void MacroButtons::bind(int modeInUse, int mode, int button, int runMode, const QString &name,
                        const QVariantList &block)
{
    const StoredProfile profile(store);
    // Both matrices are read so the unedited one is stored and sent back unchanged.
    std::array<MacroBinding::Matrix, 2> codes{profile.buttons(0), profile.buttons(1)};
    codes[mode][button] = MacroBinding::code(runMode, button);
    // Held until the function returns, so it spans every write and send below.
    const SettingsStore::Batch batch(store);
    // The name goes in first: the button's text is read from it.
    store.setData(MacroBinding::nameKey(mode, button), name);
    // Uses the matrix after this edit, so a macro bound in the mode in use is always sent.
    if (MacroBinding::slotIsFree(mode, modeInUse, codes[modeInUse], button))
        operations.macros.mouseSendMacroData(block, button);
    ProfileSend(operations, store).storeAndSendButtons(modeInUse, codes);
}

std::optional<std::array<MacroBinding::Matrix, 2>> MacroButtons::without(const QStringList &names)
{
    const StoredProfile profile(store);
    std::array<MacroBinding::Matrix, 2> codes{profile.buttons(0), profile.buttons(1)};
    bool changed = false;
    for (int mode = 0; mode < 2; ++mode) {
        for (const QString &name : names) {
            const QList<int> playing =
                MacroBinding::buttonsPlaying(store.currentProfile(), mode, codes[mode], name);
            for (int button : playing)
                codes[mode][button] = ButtonFunctions::builtIn(mode, button);
            // Once any name has a player, changed stays true; nullopt means neither matrix moved.
            changed = changed || !playing.isEmpty();
        }
    }
    if (!changed)
        return std::nullopt;
    return codes;
}

void MacroButtons::forgetInProfiles(const QStringList &names)
{
    // The selection only serves to build the library and is discarded afterwards.
    MacroSelection unused;
    MacroLibrary library(store, unused);
    const SettingsStore::Batch batch(store);
    for (const QString &name : names)
        library.deleteMacroUpdateProfile(name);
}
