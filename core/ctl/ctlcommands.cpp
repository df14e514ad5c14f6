/*
 * Lists the button functions and routes a session command to its handler. run parses the arguments
 * once and stops on a usage error. It then dispatches on the first word to the handlers declared
 * in ctlinternal.h, each of which receives the parsed Arguments and the Session.
 */
#include "core/ctl/ctlinternal.h"

#include "operations/buttonfunctions.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kairo::ctl {

Reply functionsList(bool json)
{
    // A local Arguments carries only the json flag, so printed chooses between text and JSON the
    // same way it does for the commands.
    Arguments args;
    args.json = json;
    QString text;
    QJsonArray list;
    for (const ButtonFunctions::Fixed &f : ButtonFunctions::fixedTable()) {
        text +=
            QStringLiteral("%1\t%2\n").arg(QLatin1String(f.machineName), QLatin1String(f.label));
        list.append(QJsonObject{{QStringLiteral("name"), QLatin1String(f.machineName)},
                                {QStringLiteral("function"), QLatin1String(f.label)}});
    }
    // disabled is not in the fixed table, so it is added last by hand; functions::parse accepts it
    // the same way.
    text += QStringLiteral("disabled\tDisabled\n");
    list.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("disabled")},
                            {QStringLiteral("function"), QStringLiteral("Disabled")}});
    return printed(args, {text, list});
}

Reply run(const QStringList &argList, Session &session)
{
    const Arguments args = parseArguments(argList);
    if (!args.error.isEmpty())
        return usageError(args.error);
    const QString command = args.command();
    if (command == QLatin1String("show"))
        return show(args, session);
    if (command == QLatin1String("set"))
        return set(args, session);
    if (command == QLatin1String("macro"))
        return macro(args, session);
    if (command == QLatin1String("profile"))
        return profile(args, session);
    if (command == QLatin1String("apply"))
        return apply(args, session);
    if (command == QLatin1String("reset"))
        return reset(args, session);
    // Any other word ends here as a usage error, including list and functions, which runLocal
    // answers. An empty command gives no command "".
    return usageError(QStringLiteral("no command \"%1\"; see kairo-ctl --help").arg(command));
}
} // namespace kairo::ctl
