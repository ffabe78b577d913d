#!/usr/bin/zsh -f
# Prints, one a line, what zsh's completion system offers for a command line ending where the
# cursor is. $1: the folder holding _ledlumbix; $2: the line. A zsh of its own runs in a
# pseudo-terminal; compadd is wrapped so that each match is printed between two markers
# (split in the typed text, so that an echo of it is never taken for one).
zmodload zsh/zpty || exit 2
zpty session zsh -f -i
zpty -w session 'stty -echo'
zpty -w session "PROMPT=''; fpath=(${(q)1} \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w session 'zstyle ":completion:*" list-grouped false; zstyle ":completion:*" insert-tab false'
zpty -w session 'compadd() {
  [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]] && { builtin compadd "$@"; return; }
  local -a hits; builtin compadd -A hits "$@"
  local hit; for hit in $hits; do print -r -- "MA""TCH:$IPREFIX$hit"; done
}'
zpty -w session 'marker() { print -r -- "@@""@"; }; compprefuncs=(marker); comppostfuncs=(marker exit)'
zpty -w session 'bindkey "^I" complete-word'
zpty -w -n session "$2"$'\t'
integer markers=0
local line
while zpty -r session line; do
    line=${line%$'\r'}
    line=${line%$'\n'}
    line=${line%$'\r'}
    if [[ $line == *@@@* ]]; then
        (( ++markers == 2 )) && break
        continue
    fi
    (( markers == 1 )) && [[ $line == MATCH:* ]] && print -r -- ${line#MATCH:}
done
zpty -d session
(( markers == 2 ))
