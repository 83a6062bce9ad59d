# Bash completion for vireo and its command-line programs. Installed once under each program's
# name, so bash-completion loads it on the first Tab after any of them.
#
# Options are read from the program's own --help, so an option a newer version adds completes
# without a change here; the values of the options that take one are known below.

# Every option a program's --help names ("--json", "-o"; not the hyphen of "ir-ctl").
_vireo_options() {
    LC_ALL=C "$1" --help 2>&1 | grep -oE '(^|[^A-Za-z0-9_-])--?[A-Za-z][A-Za-z0-9_-]*' |
        sed -E 's/^[^-]*//' | sort -u
}

# The formats --export takes, as the program names them when refusing another ("--export needs
# pronto, mode2, flipper or durations, not '?'"); the four raw formats when it says nothing like it.
_vireo_export_formats() {
    local said
    said=$(LC_ALL=C "$1" --export '?' 2>&1 | sed -nE "s/.*--export needs (.*), not '.*/\1/p" | head -n 1)
    said=${said//,/ }
    said=${said// or / }
    if [[ -n $said && $said != *[^A-Za-z0-9_\ -]* ]]; then
        echo "$said"
    else
        echo "pronto mode2 flipper durations"
    fi
}

# Protocol names for --generate, from `vireo-decode --protocols --json` when the program has it;
# kept for the rest of the shell session.
_vireo_protocols() {
    if [[ -z ${_vireo_protocol_cache-} ]]; then
        _vireo_protocol_cache=$(LC_ALL=C "$1" --protocols --json 2>/dev/null |
            sed -nE 's/.*"protocol"[[:space:]]*:[[:space:]]*"([^"]*)".*/\1/p')
        [[ -n $_vireo_protocol_cache ]] || _vireo_protocol_cache=" "
    fi
    printf '%s\n' $_vireo_protocol_cache
}

_vireo_complete() {
    local cur prev words cword
    if declare -F _init_completion >/dev/null; then
        _init_completion || return
    else
        cur=${COMP_WORDS[COMP_CWORD]}
        prev=${COMP_WORDS[COMP_CWORD - 1]}
    fi
    local cmd=${COMP_WORDS[0]}

    case $prev in
        --export)
            COMPREPLY=($(compgen -W "$(_vireo_export_formats "$cmd")" -- "$cur"))
            return ;;
        --generate)
            # The value is quoted ("NAME FIELD=VALUE ..."): its first word is the protocol.
            local quote="" word=$cur
            [[ $cur == [\"\']* ]] && quote=${cur:0:1} word=${cur:1}
            if [[ $word != *" "* ]]; then
                local IFS=$'\n'
                COMPREPLY=($(compgen -P "$quote" -W "$(_vireo_protocols "$cmd")" -- "$word"))
            fi
            return ;;
        --lang)
            COMPREPLY=($(compgen -W "en zh-CN zh-TW" -- "$cur"))
            return ;;
        --kind)
            COMPREPLY=($(compgen -W "aa bb cc" -- "$cur"))
            return ;;
        --air-row)
            COMPREPLY=($(compgen -W "1 2" -- "$cur"))
            return ;;
        --row)
            COMPREPLY=($(compgen -W "$(seq 1 88)" -- "$cur"))
            return ;;
        --port-index)
            COMPREPLY=($(compgen -W "0 1 2 3 4 5 6 7" -- "$cur"))
            return ;;
        --zoom)
            COMPREPLY=($(compgen -W "0 1 2 3 4 5 6 7 8 9 10 11" -- "$cur"))
            return ;;
        --stream | --text | --records | --container | --pronto | --mode2 | --flipper | --durations | \
            --userdef | --unpack | -o | --out | --log | --link | --identify-db | --screenshot)
            COMPREPLY=($(compgen -f -- "$cur"))
            compopt -o filenames 2>/dev/null
            return ;;
        --coefficient | --air-coefficient | --user-coefficient | --cutoff-ms | --user-row | --server | \
            --key | --count | --interval | --size | --scroll | --marker-a | --marker-b | --average)
            return ;;  # a number or a name: nothing to offer
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_vireo_options "$cmd")" -- "$cur"))
        return
    fi
    # Bare arguments: capture files; vireo opens signal files too, vireo-encode-stream reads text.
    compopt -o filenames 2>/dev/null
    case ${cmd##*/} in
        pipit-listen) ;;
        vireo | vireo-encode-stream) COMPREPLY=($(compgen -f -- "$cur")) ;;
        *) COMPREPLY=($(compgen -f -X '!*.@(wir|WIR)' -- "$cur") $(compgen -d -- "$cur")) ;;
    esac
}

complete -F _vireo_complete vireo vireo-decode vireo-render vireo-send pipit-listen vireo-sampler-sim \
    vireo-encode-stream
