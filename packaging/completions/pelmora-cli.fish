# fish completion for pelmora-cli: commands, options, and masks in their dotted and
# prefix-length forms.

set -l commands info plan analyse analyze mask bin dec split vlsm aggregate range exclude contains planfile help
set -l actions new show check add remove split join assign free next vlsm import export

# The 32 masks of prefix lengths 1 to 32, dotted.
function __pelmora_cli_masks
    for prefix in (seq 1 32)
        set -l mask (math "2^32 - 2^(32 - $prefix)")
        printf '%d.%d.%d.%d\n' (math "floor($mask / 16777216)") (math "floor($mask / 65536) % 256") \
            (math "floor($mask / 256) % 256") (math "$mask % 256")
    end
end

# After "analyse 192.168.1.77/": the address followed by each prefix length and mask.
function __pelmora_cli_after_slash
    set -l address (string replace -r '/.*' '' -- (commandline -ct))
    for mask in (seq 1 32) (__pelmora_cli_masks)
        echo "$address/$mask"
    end
end

complete -c pelmora-cli -f

complete -c pelmora-cli -n "not __fish_seen_subcommand_from $commands" -a plan -d 'Plan subnets from three octets and a count'
complete -c pelmora-cli -n "not __fish_seen_subcommand_from $commands" -a 'analyse analyze' -d 'Analyse a subnetted address, then plan it'
complete -c pelmora-cli -n "not __fish_seen_subcommand_from $commands" -a mask -d 'Convert a mask between its three forms'
complete -c pelmora-cli -n "not __fish_seen_subcommand_from $commands" -a bin -d 'Decimal to binary'
complete -c pelmora-cli -n "not __fish_seen_subcommand_from $commands" -a dec -d 'Binary to decimal'
complete -c pelmora-cli -n "not __fish_seen_subcommand_from $commands" -a split -d 'Split a prefix into equal subnets'
complete -c pelmora-cli -n "not __fish_seen_subcommand_from $commands" -a vlsm -d 'Subnets sized by host needs'
complete -c pelmora-cli -n "not __fish_seen_subcommand_from $commands" -a planfile -d 'Keep an address plan in a file'
complete -c pelmora-cli -n "not __fish_seen_subcommand_from $commands" -a info -d 'What an address is: network, hosts, class and kind'
complete -c pelmora-cli -n "not __fish_seen_subcommand_from $commands" -a aggregate -d 'The fewest CIDR blocks covering prefixes'
complete -c pelmora-cli -n "not __fish_seen_subcommand_from $commands" -a range -d 'The fewest CIDR blocks covering a range'
complete -c pelmora-cli -n "not __fish_seen_subcommand_from $commands" -a exclude -d 'What is left of a prefix without others'
complete -c pelmora-cli -n "not __fish_seen_subcommand_from $commands" -a contains -d 'Whether a prefix holds addresses and prefixes'
complete -c pelmora-cli -n "not __fish_seen_subcommand_from $commands" -a help -d 'Show the help'

complete -c pelmora-cli -n "__fish_seen_subcommand_from planfile; and not __fish_seen_subcommand_from $actions" -a "$actions" -d 'planfile action'
complete -c pelmora-cli -n "__fish_seen_subcommand_from planfile; and test (count (commandline -opc)) -eq 3" -F -d 'Plan file'
complete -c pelmora-cli -n "__fish_seen_subcommand_from mask" -a "(__pelmora_cli_masks) (seq 1 32)" -d 'Mask'
complete -c pelmora-cli -n "__fish_seen_subcommand_from analyse analyze; and string match -q '*/*' -- (commandline -ct)" -a "(__pelmora_cli_after_slash)" -d 'Address and mask'
complete -c pelmora-cli -n "__fish_seen_subcommand_from analyse analyze; and test (count (commandline -opc)) -ge 3" -a "(__pelmora_cli_masks) (seq 1 32)" -d 'Mask'

complete -c pelmora-cli -s j -l json -d 'One JSON document'
complete -c pelmora-cli -l no-list -d 'The figures of a plan only'
complete -c pelmora-cli -l details -d 'Network, first host, last host and broadcast of each subnet'
complete -c pelmora-cli -l crlf -d 'End lines with CR LF'
complete -c pelmora-cli -l csv -d 'CSV (split, vlsm)'
complete -c pelmora-cli -l p2p31 -d '/31 subnets for two hosts (vlsm)'
complete -c pelmora-cli -l needs -r -F -d 'Host needs read from a file (vlsm)'
complete -c pelmora-cli -s q -l quiet -d 'The exit status alone (contains)'
complete -c pelmora-cli -s h -l help -d 'Show the help (--help=zh, --help=en)'
complete -c pelmora-cli -s V -l version -d 'Show the version'
complete -c pelmora-cli -l md -d 'A Markdown table (planfile export)'
complete -c pelmora-cli -l leaves -d 'One row per leaf (planfile export)'
complete -c pelmora-cli -l free -d 'The free blocks (planfile show)'
complete -c pelmora-cli -l force -d 'Also when subnets carry names (planfile join, remove)'
complete -c pelmora-cli -l depth -x -d 'Levels shown (planfile show)'
complete -c pelmora-cli -l note -x -d 'The note (planfile assign)'
complete -c pelmora-cli -l colour -x -d 'The colour, #rrggbb or none (planfile assign)'
complete -c pelmora-cli -l vlan -x -d 'The VLAN, 1 to 4094 or none (planfile assign)'
