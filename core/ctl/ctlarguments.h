#pragma once

// kairo-ctl's command line: options may stand anywhere, the rest are the
// command's words in order.

#include <QString>
#include <QStringList>

#include <optional>

namespace kairo::ctl {

struct Arguments {
    bool json = false;
    bool help = false;
    bool version = false;
    bool yes = false;
    std::optional<int> profile; // --profile N
    std::optional<int> mode;    // --mode office|game: 0 or 1
    QStringList words;
    QString error; // a usage error, when not empty

    QString command() const { return words.value(0); }
};

Arguments parseArguments(const QStringList &args);

// The whole program's help, or one command's; empty for an unknown command.
QString helpText(const QString &command = {});
QString versionText();

} // namespace kairo::ctl
