/*
 * Turns kairo-ctl's argument list into an Arguments value and holds the help and version texts.
 * parseArguments walks the list once. Words that are not options are kept in order as the
 * command's words, flags set booleans, and --profile and --mode consume the next argument as their
 * value. The first problem stops the walk and is left in error, so later arguments are never read.
 * helpText picks the program overview or one command's text from a static table, and versionText
 * adds the build's version string.
 */
#include "core/ctl/ctlarguments.h"

#include <QMap>

namespace kairo::ctl {

namespace {

// Maps a mode word to the number Arguments::mode holds: office is 0 and game is 1. Any other word,
// including "Office" in another case, gives no value.
std::optional<int> modeNamed(const QString &name)
{
    if (name == QLatin1String("office"))
        return 0;
    if (name == QLatin1String("game"))
        return 1;
    return std::nullopt;
}

// A word that starts with a dash but is a value ("-5") stays a word.
bool isOption(const QString &arg)
{
    // Example: "-5" has a digit after the dash, so it is a word and can serve as a value; "-h" and
    // "--json" are options; a lone "-" is a word because its size is 1.
    return arg.size() > 1 && arg.startsWith(u'-') && !arg.at(1).isDigit();
}

// The text for kairo-ctl --help with no command; helpText returns it when the command is empty.
// Its exit statuses are the Exit values of ctl.h.
const QString overview = QStringLiteral(
    "Usage: kairo-ctl [--json] COMMAND [ARGUMENTS]\n"
    "Changes the settings of a ZENDRA KAIRO MOUSE K1 from a shell or a script, the way\n"
    "Kairo's window does. When Kairo runs, the request goes to it; otherwise kairo-ctl\n"
    "opens the mouse itself.\n"
    "\n"
    "Commands:\n"
    "  list                 the mice found, and whether Kairo can open them\n"
    "  show                 the settings of the current or a given profile\n"
    "  set                  change one setting, store it and send it to the mouse\n"
    "  functions            the functions a button can be given\n"
    "  profile              list, switch, create, rename, delete, export, import profiles\n"
    "  apply                make the mouse and the current profile hold a profile file\n"
    "  macro                list, show, import, export, bind, delete macros\n"
    "  reset                the factory reset (needs --yes)\n"
    "\n"
    "Options:\n"
    "  --json               print machine-readable output\n"
    "  -h, --help           show this help; after a command, that command's help\n"
    "  --version            show the version\n"
    "\n"
    "Exit status:\n"
    "  0 done; 2 a usage error (unknown command, function, stage, or a value out of\n"
    "  range); 3 no mouse, or it cannot be opened; 4 the mouse did not take the\n"
    "  command; 5 a file could not be read or written.\n");

// One help text per command, built on the first call and kept in a function-local static. The keys
// are the exact command words, so a lookup is case sensitive.
const QMap<QString, QString> &commandHelp()
{
    static const QMap<QString, QString> texts{
        {QStringLiteral("list"),
         QStringLiteral("Usage: kairo-ctl list [--json]\n"
                        "The mice found: family, vid:pid, the command and notification\n"
                        "interfaces, and whether Kairo can open them (and why not).\n")},
        {QStringLiteral("show"),
         QStringLiteral("Usage: kairo-ctl show [--profile N] [--json]\n"
                        "The mode, the DPI stages, report rate, lift-off distance, the buttons of\n"
                        "both modes, lighting, gun slots and pointer settings of the current host\n"
                        "profile, or of profile N (0 to 5, as the profile panel numbers them).\n"
                        "With the mouse there, also its current DPI stage and, on 560 mice, its\n"
                        "active device profile.\n")},
        {QStringLiteral("set"),
         QStringLiteral(
             "Usage: kairo-ctl set SETTING VALUE...\n"
             "Stores the setting into the current profile and sends it to the mouse,\n"
             "as the window's Save does. Settings:\n"
             "  dpi STAGE VALUE          a stage's DPI (a multiple of the mouse's step)\n"
             "  dpi-enabled STAGE on|off whether the stage is enabled\n"
             "  dpi-colour STAGE #rrggbb a stage's colour (stages 1 to 6)\n"
             "  dpi-stages COUNT         how many stages are in use\n"
             "  report-rate 125|250|500|1000\n"
             "  lod MM|on|off            lift-off distance, 0.3 to 2.0 mm, or its switch\n"
             "  mode office|game         which button assignments the mouse uses\n"
             "  button [--mode office|game] N FUNCTION\n"
             "                           button N (1 to 16) of a mode (default: the\n"
             "                           current one): a name from \"kairo-ctl functions\",\n"
             "                           a combination such as Ctrl+Z, fire:KEY:PERIOD:TIMES\n"
             "                           or disabled\n")},
        {QStringLiteral("functions"),
         QStringLiteral("Usage: kairo-ctl functions [--json]\n"
                        "The functions a button can be given: machine name, a tab, and the\n"
                        "name the window shows. Besides these, a button takes a combination\n"
                        "of key names (Ctrl+Z), fire:KEY:PERIOD:TIMES or disabled.\n")},
        {QStringLiteral("profile"),
         QStringLiteral(
             "Usage: kairo-ctl profile list | switch N | new NAME | rename N NAME | delete N |\n"
             "                         export N FILE.pf | import FILE.pf [N]\n"
             "The host profiles, with the profile panel's rules: at most six, numbered 0 to 5\n"
             "as \"list\" shows them; profile 0 is kept, and the one in use cannot be deleted.\n"
             "switch sends the profile to the mouse as the window's switch does; import\n"
             "reads a file into profile N (default: a new one).\n")},
        {QStringLiteral("apply"),
         QStringLiteral("Usage: kairo-ctl apply FILE.pf\n"
                        "Makes the current profile hold exactly FILE.pf and sends all of it to\n"
                        "the mouse, in one go, as a profile switch does.\n")},
        {QStringLiteral("macro"),
         QStringLiteral(
             "Usage: kairo-ctl macro list | show NAME | import FILE.mc | export NAME FILE.mc |\n"
             "                       bind BUTTON NAME | delete NAME\n"
             "The macro library. NAME is a macro's name, or FOLDER/NAME inside folders.\n"
             "show prints the actions as the window's action list does; bind gives the\n"
             "macro to button BUTTON of the current mode and sends both to the mouse.\n")},
        {QStringLiteral("reset"),
         QStringLiteral("Usage: kairo-ctl reset --yes\n"
                        "The factory reset of the current profile and the mouse, as the\n"
                        "window's Reset does. Without --yes nothing is done.\n")},
    };
    return texts;
}

} // namespace

// Options may stand anywhere. "set --mode game button 3 left" and "--mode game set button 3 left"
// both give the words set, button, 3, left with mode 1.
Arguments parseArguments(const QStringList &args)
{
    Arguments parsed;
    // An index loop rather than a range loop, because --profile and --mode move past their value.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (!isOption(arg)) {
            // Anything that is not an option keeps its place among the words, including a value
            // such as "-5" or a file name; command() is the first of them.
            parsed.words << arg;
        } else if (arg == QLatin1String("--json")) {
            parsed.json = true;
        } else if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            parsed.help = true;
        } else if (arg == QLatin1String("--version")) {
            parsed.version = true;
        } else if (arg == QLatin1String("--yes")) {
            // Only recorded here; the command that needs the confirmation reads it.
            parsed.yes = true;
        } else if (arg == QLatin1String("--profile") || arg == QLatin1String("--mode")) {
            // A value option at the very end has nothing to read, so it is a usage error rather
            // than an empty value.
            if (i + 1 >= args.size()) {
                parsed.error = QStringLiteral("%1 needs a value").arg(arg);
                return parsed;
            }
            // The pre-increment consumes the value so the loop does not read it again. The value
            // is taken even when it looks like an option: "--profile --json" fails as a number
            // instead of setting json.
            const QString value = args.at(++i);
            if (arg == QLatin1String("--mode")) {
                parsed.mode = modeNamed(value);
                if (!parsed.mode)
                    parsed.error =
                        QStringLiteral("--mode takes office or game, not \"%1\"").arg(value);
            } else {
                // toInt leaves 0 in profile when the text is not a number, and an out-of-range
                // number stays stored too. Callers must therefore test error before profile.
                // Example: "--profile 3" gives 3, while "--profile 6" or "--profile x" sets the
                // error.
                bool read = false;
                parsed.profile = value.toInt(&read);
                if (!read || *parsed.profile < 0 || *parsed.profile > 5)
                    parsed.error = QStringLiteral("--profile takes a number from 0 to 5");
            }
            // Both value options stop here on a bad value, so error holds only the first problem
            // found.
            if (!parsed.error.isEmpty())
                return parsed;
        } else {
            // Any other dashed word, such as --force or -x, is refused and ends the parse.
            parsed.error = QStringLiteral("unknown option %1; see kairo-ctl --help").arg(arg);
            return parsed;
        }
    }
    // Reaching the end means error is empty.
    return parsed;
}

QString helpText(const QString &command)
{
    // An empty command gives the overview. An unknown command gives an empty string from
    // QMap::value, which callers take as "no such command".
    if (command.isEmpty())
        return overview;
    return commandHelp().value(command);
}

QString versionText()
{
    // KAIRO_VERSION is pasted between adjacent string literals, so it has to expand to a string
    // literal at build time.
    return QStringLiteral("kairo-ctl " KAIRO_VERSION "\n");
}

} // namespace kairo::ctl
