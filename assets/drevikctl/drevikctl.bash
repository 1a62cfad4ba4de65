# bash completion for drevikctl
_drevikctl() {
    local cur prev words cword
    _init_completion 2>/dev/null || {
        cur=${COMP_WORDS[COMP_CWORD]}
        prev=${COMP_WORDS[COMP_CWORD-1]}
        words=("${COMP_WORDS[@]}")
        cword=$COMP_CWORD
    }
    local first=${words[1]} second=${words[2]}
    if [[ $cword -eq 1 ]]; then
        COMPREPLY=($(compgen -W "status connect disconnect hops rules services gateway logs report login logout --help --version" -- "$cur"))
        return
    fi
    case "$prev" in
        --timeout) return ;;
        --period)
            COMPREPLY=($(compgen -W "1h 6h 12h 24h 7d 30d" -- "$cur"))
            return
            ;;
    esac
    case "$first" in
        status) COMPREPLY=($(compgen -W "--json --check --listen --help" -- "$cur")) ;;
        connect) COMPREPLY=($(compgen -W "--wait --timeout --json --help" -- "$cur")) ;;
        disconnect|logout) COMPREPLY=($(compgen -W "--json --help" -- "$cur")) ;;
        login) COMPREPLY=($(compgen -W "--token --json --help" -- "$cur")) ;;
        hops)
            if [[ $cword -eq 2 ]]; then
                COMPREPLY=($(compgen -W "set --json --help" -- "$cur"))
            elif [[ $second == set && $cword -eq 3 ]]; then
                COMPREPLY=($(compgen -W "pu1 pu2 slave master holo" -- "$cur"))
            elif [[ $second == set && $cword -eq 4 ]]; then
                COMPREPLY=($(compgen -W "auto continent country node" -- "$cur"))
            fi
            ;;
        rules)
            if [[ $cword -eq 2 ]]; then
                COMPREPLY=($(compgen -W "list connect disconnect export import" -- "$cur"))
            elif [[ $second == export || $second == import ]]; then
                COMPREPLY=($(compgen -f -- "$cur"))
            else
                COMPREPLY=($(compgen -W "--json --wait --timeout --help" -- "$cur"))
            fi
            ;;
        services)
            if [[ $cword -eq 2 ]]; then
                COMPREPLY=($(compgen -W "list connect disconnect" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "--json --wait --timeout --help" -- "$cur"))
            fi
            ;;
        logs)
            if [[ $cword -eq 2 ]]; then
                COMPREPLY=($(compgen -W "traffic actions" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "--period --json --csv --help" -- "$cur"))
            fi
            ;;
        report)
            if [[ $cword -eq 2 ]]; then
                COMPREPLY=($(compgen -W "save" -- "$cur"))
            else
                COMPREPLY=($(compgen -f -- "$cur"))
            fi
            ;;
        gateway)
            if [[ $cword -eq 2 ]]; then
                COMPREPLY=($(compgen -W "start stop" -- "$cur"))
            elif [[ $second == start ]]; then
                COMPREPLY=($(compgen -W "--wait --timeout --json --help" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "--json --help" -- "$cur"))
            fi
            ;;
    esac
}
complete -F _drevikctl drevikctl
