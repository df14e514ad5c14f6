# bash completion for kairo-ctl                            -*- shell-script -*-
# Installed as share/bash-completion/completions/kairo-ctl, where
# bash-completion loads it the first time kairo-ctl is completed; it can also
# be sourced on its own from ~/.bashrc.

# The functions a button can be given are asked of the very program being
# completed, so the list lives in one place and matches that program's version.
_kairo_ctl_functions()
{
    local program=${COMP_WORDS[0]}
    # The word as typed: a leading ~ is not expanded yet.
    # shellcheck disable=SC2088
    [[ $program == "~/"* ]] && program=$HOME/${program#"~/"}
    # A completion must never hang the shell, whatever state the program is in.
    timeout 3 "$program" functions 2>/dev/null | cut -f1
}

# Files ending in .$1, and folders to walk into.
_kairo_ctl_files()
{
    if declare -F _filedir >/dev/null; then
        _filedir "$1"
        return
    fi
    # Kairo's window takes the extension in any case (P1.PF), and so does
    # _filedir above.
    compopt -o filenames 2>/dev/null
    local name
    while IFS= read -r name; do
        if [[ -d $name || ${name,,} == *."$1" ]]; then
            COMPREPLY+=("$name")
        fi
    done < <(compgen -f -- "$cur")
}

_kairo_ctl()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()

    # --json may stand anywhere, and the values of --mode and --profile are
    # no arguments, so the command and its arguments are found around them.
    local cmd='' word seen=' ' i
    local -a args=()
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        case $word in
        --mode | --profile)
            seen+="$word "
            i=$((i + 1))
            ;;
        -*) seen+="$word " ;;
        *)
            if [[ -z $cmd ]]; then
                cmd=$word
            else
                args+=("$word")
            fi
            ;;
        esac
    done

    case $prev in
    --mode)
        mapfile -t COMPREPLY < <(compgen -W 'office game' -- "$cur")
        return
        ;;
    --profile) return ;; # a profile's number: nothing to offer
    esac

    if [[ $cur == -* ]]; then
        local options='--json --help'
        case $cmd in
        '') options+=' -h --version' ;;
        show) options+=' --profile' ;;
        set) [[ ${args[0]-} == button ]] && options+=' --mode' ;;
        reset) options+=' --yes' ;;
        esac
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
        return
    fi

    local words='' n=${#args[@]}
    case $cmd in
    '') words='list show set functions profile apply macro reset' ;;
    show) [[ $seen != *' --profile '* ]] && words='--profile' ;;
    set)
        case ${args[0]-}:$n in
        *:0) words='dpi dpi-enabled dpi-colour dpi-stages report-rate lod mode button' ;;
        dpi-enabled:2) words='on off' ;;
        report-rate:1) words='125 250 500 1000' ;;
        lod:1) words='on off' ;;
        mode:1) words='office game' ;;
        button:2) words=$(_kairo_ctl_functions) ;;
        esac
        ;;
    profile)
        case ${args[0]-}:$n in
        *:0) words='list switch new rename delete export import' ;;
        export:2 | import:1)
            _kairo_ctl_files pf
            return
            ;;
        esac
        ;;
    apply)
        if ((n == 0)); then
            _kairo_ctl_files pf
            return
        fi
        ;;
    macro)
        case ${args[0]-}:$n in
        *:0) words='list show import export bind delete' ;;
        import:1 | export:2)
            _kairo_ctl_files mc
            return
            ;;
        esac
        ;;
    reset) [[ $seen != *' --yes '* ]] && words='--yes' ;;
    esac
    [[ -n $words ]] && mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
    return 0
}

complete -F _kairo_ctl kairo-ctl
