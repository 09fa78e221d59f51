# bash completion for quillon-plot. The words come from the program's own --help, which
# lists its options and every command with its fields, so they never go stale.

_quillon_plot_words()
{
    [[ -n ${_quillon_plot_help-} ]] && return
    _quillon_plot_help=$("${1:-quillon-plot}" --help 2>/dev/null)
}

_quillon_plot()
{
    local cur prev words cword
    _init_completion -n = || return
    _quillon_plot_words "${words[0]}"

    case $prev in
        -o | --output)
            _filedir '@(bmp|png|svg|pdf|tex|wav|quillon|txt|gif)'
            return ;;
        --open)
            _filedir quillon
            return ;;
        --batch)
            _filedir
            return ;;
        --points | --table | --monotonicity)
            _filedir csv
            return ;;
        --page)
            COMPREPLY=($(compgen -W "a3 a4 a5 letter b5 16k 8k a3-landscape a4-landscape a5-landscape letter-landscape b5-landscape 16k-landscape 8k-landscape" -- "$cur"))
            return ;;
        --x-step | --y-step)
            COMPREPLY=($(compgen -W "π/12 π/6 π/4 π/3 π/2 π 0.5 1 2" -- "$cur"))
            return ;;
        --fps)
            COMPREPLY=($(compgen -W "5 10 15 20 25" -- "$cur"))
            return ;;
        --steps)
            COMPREPLY=($(compgen -W "shift-first stretch-first" -- "$cur"))
            return ;;
        --size | --sheet | --view | --scale | --cells | --sound-speed | --line-width | --title | --reference | --vary | --slider | --tangent | --normal | --tangent-through | --area | --param)
            return ;;
        --option)
            # The option buttons of the plot being typed.
            COMPREPLY=($(compgen -W "$(grep -o 'Option[0-9]' <<<"$_quillon_plot_help" | sort -u)" -- "$cur"))
            return ;;
    esac

    # The command of the plot being typed: the first word after the last "--" (or "//",
    # between a sheet's panels) that is a command; none yet means a command comes next.
    local command= i
    for ((i = 1; i < cword; i++)); do
        if [[ ${words[i]} == @(--|//) ]]; then
            command=
        elif [[ -z $command && ${words[i]} != -* && ${words[i - 1]} != @(-o|--output|--size|--option|--sheet|--page|--batch|--open|--view|--scale|--cells|--sound-speed|--line-width|--title|--points|--table|--monotonicity|--tangent|--normal|--tangent-through|--area|--x-step|--y-step|--reference|--vary|--fps|--slider|--param|--steps) ]]; then
            command=${words[i]}
        fi
    done

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(grep -oE '(^|[ ,])--?[a-z][a-z-]*' <<<"$_quillon_plot_help" | tr -d ' ,' | sort -u) --" -- "$cur"))
        return
    fi
    if [[ -z $command ]]; then
        # "  name (frmName)" lines: both spellings of each command.
        COMPREPLY=($(compgen -W "$(sed -nE 's/^  ([a-z]+) \((frm[A-Za-z]+)\)$/\1 \2/p' <<<"$_quillon_plot_help")" -- "$cur"))
        return
    fi
    # The fields on the lines below the command's, one a line, as FIELD=.
    local fields
    fields=$(awk -v c="$command" '
        found && /^  [a-z]+ \(frm/ { exit }
        found && $1 ~ /^txt[A-Za-z0-9]*=/ { sub(/=.*/, "=", $1); print $1 }
        /^  [a-z]+ \(frm/ && ($1 == c || $2 == "(" c ")") { found = 1 }' <<<"$_quillon_plot_help")
    compopt -o nospace
    COMPREPLY=($(compgen -W "$fields" -- "$cur"))
} &&
    complete -F _quillon_plot quillon-plot
