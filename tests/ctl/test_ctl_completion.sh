#!/usr/bin/env bash
# Completing kairo-ctl offers what the program's own help lists: its commands,
# each command's verbs or settings, the values written a|b in a form, the
# options a form needs, .pf and .mc files where a form takes one, and the
# functions `kairo-ctl functions` prints after `set button N`. The lists are
# read from the program, so a command added to it and not to the completion
# (or left in the completion after it went) fails here. It runs once with
# bash-completion's helpers, as installed, and once sourced alone.
#   test_ctl_completion.sh KAIRO_CTL COMPLETION_FILE
set -uo pipefail
program=$1
completion=$2
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
checks=0
fail() {
    echo "FAIL ($mode): $*"
    failures=$((failures + 1))
}

# The forms a help text gives, one a line, prefixed "u" for a form of a usage
# line (the words after "kairo-ctl CMD"; "a | b" gives two forms, and a line
# ending in "|" goes on on the next) and "s" for an entry of a section other
# than the options or exit status (an entry is indented by two to eight
# spaces; deeper lines go on a description). Bracketed parts are optional and
# left out.
forms() { # forms [CMD]
    "$program" ${1:+"$1"} --help | awk -v cmd="${1-}" '
        function usage(text, forms, k, n) {
            n = split(text, forms, / +\| +/)
            for (k = 1; k <= n; k++) print "u " forms[k]
        }
        /^[^ ].*:$/ { in_section = 1; skip = tolower($0) ~ /option|exit|example|file|see also|environment/; next }
        {
            line = $0
            gsub(/\[[^]]*\]/, "", line)
            sub(/^[ \t]*((Usage|or):)?[ \t]*/, "", line)
            sub(/[ \t]+$/, "", line)
            if (pending != "") {
                pending = pending " " line
                if (pending !~ /\|$/) { usage(pending); pending = "" }
                next
            }
            n = split(line, f, " ")
            if (f[1] == "kairo-ctl") {
                if (cmd == "" || f[2] != cmd) next
                rest = ""
                for (i = 3; i <= n; i++) rest = rest (i > 3 ? " " : "") f[i]
                if (rest ~ /\|$/) pending = rest
                else usage(rest)
                next
            }
            match($0, /^ */)
            if (!in_section || skip || RLENGTH < 2 || RLENGTH > 8) next
            # The form ends where its description starts: at two spaces, or at
            # a plain word after the first (the arguments are placeholders).
            split(line, parts, /  +|\t/)
            n = split(parts[1], f, " ")
            out = "s " f[1]
            for (i = 2; i <= n && f[i] !~ /^[a-z][a-z-]*$/; i++) out = out " " f[i]
            print out
        }'
}

# What completing the last of the words offers, one a line.
offered() { # offered WORD... (the last one is the word being completed)
    COMP_WORDS=("$program" "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    "$handler" kairo-ctl "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sed 's#/$##' | sort -u
}

# The words (one a line) must all be offered; with "exactly", nothing else.
expect() { # expect exactly|all WANTED WORD...
    local how=$1 wanted got
    wanted=$(sort -u <<<"$2")
    shift 2
    checks=$((checks + 1))
    got=$(offered "$@")
    local what="kairo-ctl $* <TAB>"
    [ -n "$wanted" ] || fail "$what: nothing to expect"
    local missing extra
    missing=$(comm -23 <(echo "$wanted") <(echo "$got") | tr '\n' ' ')
    [ -z "$missing" ] || fail "$what does not offer: $missing(offers: $(flat "$got"))"
    if [ "$how" = exactly ]; then
        extra=$(comm -13 <(echo "$wanted") <(echo "$got") | tr '\n' ' ')
        [ -z "$extra" ] || fail "$what offers what the help does not list: $extra"
    fi
}

flat() { tr '\n' ' ' <<<"$1"; }

lowercase_word() { [[ $1 =~ ^[a-z][a-z0-9-]*$ ]]; }

check_command() { # check_command CMD: its verbs or settings, values, options and files
    local cmd=$1 kind first form token
    local -a words subwords=()
    forms "$cmd" >"$work/forms" || fail "kairo-ctl $cmd --help failed"
    while read -r kind first form; do
        [ -n "${first-}" ] || continue
        if lowercase_word "$first"; then
            subwords+=("$first")
        elif [ "$kind" = s ]; then
            continue
        fi
        # Each token of the form, after the words before it (placeholders as "1").
        words=("$cmd")
        for token in $first ${form-}; do
            if [[ $token == *'|'* ]]; then
                expect all "$(tr '|' '\n' <<<"$token" | grep -E '^[a-z0-9.]+$')" "${words[@]}" ""
            elif [[ $token == --* ]]; then
                expect all "$token" "${words[@]}" ""
            elif [[ $token =~ \.(pf|mc)$ ]]; then
                check_files "${BASH_REMATCH[1]}" "${words[@]}"
            fi
            if lowercase_word "$token"; then words+=("$token"); else words+=(1); fi
        done
    done <"$work/forms"
    if ((${#subwords[@]})); then
        expect exactly "$(printf '%s\n' "${subwords[@]}")" "$cmd" ""
    fi
}

# In a folder holding files of each kind and a subfolder, only the wanted
# kind (in either case, as the window takes it) and the folder are offered.
check_files() { # check_files EXTENSION WORD...
    local ext=$1 got
    shift
    checks=$((checks + 1))
    got=$(cd "$work/files" && offered "$@" "")
    grep -qx "p.$ext" <<<"$got" || fail "kairo-ctl $* <TAB> does not offer p.$ext (offers: $(flat "$got"))"
    grep -qx "Q.${ext^^}" <<<"$got" || fail "kairo-ctl $* <TAB> does not offer Q.${ext^^}"
    grep -qx "folder" <<<"$got" || fail "kairo-ctl $* <TAB> does not offer a folder"
    if grep -v -x -e "p.$ext" -e "Q.${ext^^}" -e folder <<<"$got" | grep -q .; then
        fail "kairo-ctl $* <TAB> offers other files: $(flat "$got")"
    fi
}

mkdir -p "$work/files/folder"
touch "$work/files/"{p.pf,Q.PF,p.mc,Q.MC,notes.txt}

check_all() {
    # shellcheck source=/dev/null
    source "$completion" || {
        fail "cannot source $completion"
        return
    }
    handler=$(complete -p kairo-ctl 2>/dev/null | sed -n 's/.*-F \([^ ]*\) .*/\1/p')
    [ -n "$handler" ] || {
        fail "$completion registers no completion for kairo-ctl"
        return
    }

    local commands functions cmd
    commands=$(forms | awk '$1 == "s" { print $2 }' | grep -E '^[a-z][a-z0-9-]*$')
    expect exactly "$commands" ""
    expect exactly "$commands" --json ""
    for cmd in $commands; do
        check_command "$cmd"
    done

    functions=$("$program" functions | cut -f1)
    [ "$(wc -l <<<"$functions")" -gt 1 ] || fail "kairo-ctl functions printed: $functions"
    expect exactly "$functions" set button 3 ""
    expect exactly "$functions" --json set button --mode game 3 ""
}

run_mode() { # run_mode NAME [SCRIPT TO SOURCE FIRST]
    (
        mode=$1
        # shellcheck source=/dev/null
        [ -z "${2-}" ] || source "$2"
        check_all
        echo "$mode: $checks checks, $failures failed"
        exit $((failures > 0))
    )
}

status=0
helpers=/usr/share/bash-completion/bash_completion
if [ -f "$helpers" ]; then
    run_mode "with bash-completion" "$helpers" || status=1
else
    echo "SKIP with bash-completion: it is not installed (scripts/deps.sh installs it)"
fi
run_mode "sourced alone" || status=1
exit $status
