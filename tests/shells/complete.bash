#!/usr/bin/env bash
# Prints, one a line, what bash with bash-completion offers for a command line ending where
# the cursor is. $1: the folder holding the completion script; $2: the line. The words are
# split as readline splits them (at spaces, and at '=' as a word of its own).
set -u
source /usr/share/bash-completion/bash_completion
source "$1/ledlumbix"
COMP_LINE=$2
COMP_POINT=${#COMP_LINE}
COMP_WORDS=()
for word in $COMP_LINE; do
    while [[ $word == *=* ]]; do
        [[ -n ${word%%=*} ]] && COMP_WORDS+=("${word%%=*}")
        COMP_WORDS+=("=")
        word=${word#*=}
    done
    [[ -n $word ]] && COMP_WORDS+=("$word")
done
[[ $COMP_LINE == *' ' ]] && COMP_WORDS+=("")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
COMPREPLY=()
_ledlumbix ledlumbix "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]:-}"
printf '%s\n' "${COMPREPLY[@]}"
