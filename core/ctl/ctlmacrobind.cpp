// The macro commands that reach the buttons: a bind, and a delete of a
// macro some button plays.

#include "core/ctl/ctlfunctions.h"
#include "core/ctl/ctlinternal.h"
#include "core/ctl/ctlmacro.h"

#include "operations/deviceoperations.h"
#include "operations/keyrecords.h"
#include "operations/macrobuttons.h"
#include "operations/macrotransfer.h"
#include "operations/profilesend.h"
#include "settings/macroselection.h"
#include "settings/macrotree.h"
#include "settings/settingsstore.h"

namespace kairo::ctl {

namespace {

// Reads the stored button count; a value that is not a number falls back to 14, and a number is
// clamped to 1..16, so a stored 20 gives 16 and a stored 0 gives 1. setButton repeats this
// computation inline, so the two must change together.
int keyCount(Session &session)
{
    bool read = false;
    const int count =
        session.settings().getGlobalData(QStringLiteral("mouse/keyCount")).toInt(&read);
    return read ? std::clamp(count, 1, 16) : 14;
}

// set button's refusals, and the slot a macro needs.
std::optional<Reply> buttonRefused(Session &session, int button)
{
    // The range is checked first so that isFixedByMouse only ever sees a 0-based index within the
    // count.
    const int buttons = keyCount(session);
    if (button < 1 || button > buttons)
        return usageError(QStringLiteral("the button must be 1 to %1").arg(buttons));
    if (KeyRecords::isFixedByMouse(button - 1))
        return usageError(QStringLiteral("the mouse keeps button %1 to itself").arg(button));
    // This refusal comes after the fixed-button check and before the slot limit, so button 1
    // always gets the click-or-key message rather than the macro one.
    if (button == 1)
        return usageError(QStringLiteral("button 1 must keep a click or a key; give the function "
                                         "to another button"));
    if (button > MacroTransfer::slotCount)
        return usageError(QStringLiteral("the mouse plays macros from buttons 2 to %1 only; give "
                                         "the macro to one of them")
                              .arg(MacroTransfer::slotCount));
    return std::nullopt;
}

} // namespace

// The order matters. The button refusals, the name lookup (macros only) and the size check all run
// before mouseMissing, so a bad button, name or oversized macro is refused even when no mouse is
// connected.
Reply bindMacro(Session &session, std::optional<int> mode, int button, const QString &name)
{
    if (const auto refused = buttonRefused(session, button))
        return *refused;
    MacroSelection selection;
    MacroTree tree(session.settings(), selection);
    Reply refused;
    const int found = findEntry(tree, name, true, refused);
    if (found < 0)
        return refused;
    const MacroTreeEntry &entry = tree.entries().at(found);
    tree.select(entry);
    const QVariantList block =
        MacroBinding::block(tree.library().loadMacroIni(entry.level, entry.name));
    // The reply compares the block's size with the size of a fresh MacroBlock, which is the limit
    // that fitsBlock enforces.
    if (!MacroTransfer::fitsBlock(block))
        return usageError(QStringLiteral("the macro \"%1\" takes %2 bytes, more than the "
                                         "mouse's %3; shorten it in Kairo's window")
                              .arg(entry.name)
                              .arg(block.size())
                              .arg(MacroTransfer::MacroBlock().size()));
    if (const auto missing = mouseMissing(session))
        return *missing;
    const int modeInUse = session.mode();
    // Without --mode, the macro goes to the mode in use. Both the mode in use and the target mode
    // go to bind.
    const int boundMode = mode.value_or(modeInUse);
    DeviceOperations &operations = session.operations();
    operations.beginAction();
    MacroButtons(operations, session.settings())
        .bind(modeInUse, boundMode, button - 1, 0, entry.name, block);
    // This uses the same 0 and 0-based button that bind received, so the reply's function text
    // matches what was bound.
    const ButtonFunctions::Code code = MacroBinding::code(0, button - 1);
    return sent(session, QStringLiteral("buttons"), operations.endAction(),
                QStringLiteral("%1 button %2: %3\n")
                    .arg(modeName(boundMode))
                    .arg(button)
                    .arg(functions::text(code, entry.name)));
}

// The buttons that played the macros go back to their built-in functions
// first, as the window's delete does; the mouse is needed only for them.
Reply deleteMacro(Session &session, const QString &name)
{
    MacroSelection selection;
    MacroTree tree(session.settings(), selection);
    Reply refused;
    const int found = findEntry(tree, name, false, refused);
    if (found < 0)
        return refused;
    const QString path = tree.entries().at(found).path();
    // removed holds the macro names that go with the entry. For a folder these may be several
    // names.
    const QStringList removed = tree.macrosIn(found);
    MacroButtons buttons(session.operations(), session.settings());
    // codes has a value only when some button loses a function. When it is empty, no button plays
    // the macros, and the delete neither needs nor touches the mouse.
    const auto codes = buttons.without(removed);
    // The mouse is checked before tree.remove, so a missing mouse leaves the library as it was.
    if (codes) {
        if (const auto missing = mouseMissing(session))
            return *missing;
    }
    tree.remove(found);
    session.changed(QStringLiteral("macros"), QStringLiteral("done"));
    const QString done = QStringLiteral("Deleted %1\n").arg(path);
    ActionOutcome outcome = ActionOutcome::Done;
    if (codes) {
        DeviceOperations &operations = session.operations();
        operations.beginAction();
        ProfileSend(operations, session.settings()).storeAndSendButtons(session.mode(), *codes);
        outcome = operations.endAction();
    }
    // Runs whether or not any button changed, and after the send, so each stored profile drops the
    // removed names.
    buttons.forgetInProfiles(removed);
    // With no button changed there is nothing sent, so the reply is Ok without going through sent.
    return codes ? sent(session, QStringLiteral("buttons"), outcome, done) : Reply{Ok, done, {}};
}

} // namespace kairo::ctl
