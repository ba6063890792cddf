# zsh_completes.zsh FOLDER LINE...: what an interactive zsh makes of each line after one Tab,
# with the completion functions of FOLDER; one result a line.
zmodload zsh/zpty
folder=$1
shift
out=$(mktemp)
zpty -b z 'zsh -f -i'
zpty -w z "PS1='>'; fpath=($folder \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w z "show() { print -r -- \$BUFFER >> $out; BUFFER= }; zle -N show; bindkey '^X' show"
for line in "$@"; do
    zpty -w -n z "$line"$'\t'
    sleep 0.3
    zpty -w -n z $'\C-x'
done
for _ in {1..300}; do (( $(wc -l <$out) >= $# )) && break; sleep 0.1; done
zpty -d z
cat $out
rm -f $out
