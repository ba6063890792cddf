# bash completion for pelmora-cli: commands, options, and masks in their dotted and
# prefix-length forms.

# The 32 masks of prefix lengths 1 to 32, dotted.
_pelmora_cli_masks() {
    local prefix mask
    for ((prefix = 1; prefix <= 32; prefix++)); do
        mask=$(((0xFFFFFFFF << (32 - prefix)) & 0xFFFFFFFF))
        echo "$((mask >> 24 & 255)).$((mask >> 16 & 255)).$((mask >> 8 & 255)).$((mask & 255))"
    done
}

_pelmora_cli() {
    local cur prev words cword
    _init_completion -n =/ || return

    local commands="info plan analyse analyze mask bin dec split vlsm aggregate range exclude
        contains planfile help"
    local options="-j --json --no-list --details --crlf --csv --p2p31 --needs -q --quiet
        -h --help --help=zh --help=en -V --version --md --leaves --free --force --depth --note
        --colour --vlan"
    local actions="new show check add remove split join assign free next vlsm import export"
    local prefixes
    prefixes=$(seq 1 32)

    if [[ $prev == --needs ]]; then
        _filedir
        return
    fi
    if [[ $cur == --needs=* ]]; then
        cur=${cur#--needs=}
        _filedir
        return
    fi
    case $prev in
    --depth | --note | --colour | --vlan) return ;; # a value of the user's
    esac
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
        return
    fi

    # The command is the first word that is neither an option nor the file of --needs;
    # operand counts the words after it.
    local i command="" operand=0
    for ((i = 1; i < cword; i++)); do
        [[ ${words[i]} == -* ]] && continue
        [[ ${words[i - 1]} =~ ^--(needs|depth|note|colour|vlan)$ ]] && continue
        if [[ -z $command ]]; then
            command=${words[i]}
        else
            operand=$((operand + 1))
        fi
    done

    case $command in
    "")
        mapfile -t COMPREPLY < <(compgen -W "$commands" -- "$cur")
        ;;
    planfile)
        # The action, then the plan file.
        if ((operand == 0)); then
            mapfile -t COMPREPLY < <(compgen -W "$actions" -- "$cur")
        elif ((operand == 1)); then
            _filedir pelplan
        fi
        ;;
    mask)
        mapfile -t COMPREPLY < <(compgen -W "$(_pelmora_cli_masks) $prefixes" -- "$cur")
        ;;
    aggregate | exclude | contains)
        # Prefixes are typed; a list may come on standard input.
        ;;
    analyse | analyze)
        if [[ $cur == */* ]]; then
            # 192.168.1.77/ is followed by a prefix length or a dotted mask.
            local address=${cur%%/*}
            mapfile -t COMPREPLY < <(compgen -P "$address/" -W "$prefixes $(_pelmora_cli_masks)" \
                -- "${cur#*/}")
        elif ((operand == 1)); then
            mapfile -t COMPREPLY < <(compgen -W "$(_pelmora_cli_masks) $prefixes" -- "$cur")
        fi
        ;;
    esac
}

complete -F _pelmora_cli pelmora-cli
