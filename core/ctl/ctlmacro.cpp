#include "core/ctl/ctlinternal.h"

namespace kairo::ctl {

Reply macro(const Arguments &args, Session &session)
{
    Q_UNUSED(session);
    return usageError(
        QStringLiteral("no command \"%1\"; see kairo-ctl --help").arg(args.command()));
}

} // namespace kairo::ctl
