#!/usr/bin/env bash
# Runs every terminal example of the README that calls the commands ("    $ " followed by a command
# line naming pruhomat-decode or pruhomat-encode, whatever folder it is called from) and compares
# its output with the indented lines below it, up to the next example or the end of the block.
# The commands are the installed ones (a staging install), so that an example in English finds
# the English catalogue; LOCALES is where the locales the examples name were built. Every other
# example runs in C.UTF-8, as the README's Czech output is what every locale but English prints.
# Usage: readme_examples.sh README DECODE_BINARY ENCODE_BINARY [LOCALES]
set -euo pipefail
readme=$1
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
ln -s "$2" "$bin/pruhomat-decode"
ln -s "$3" "$bin/pruhomat-encode"
unset LANGUAGE LC_ALL LC_MESSAGES LC_CTYPE LC_NUMERIC
export PATH="$bin:$PATH" LANG=C.UTF-8
[[ -n ${4:-} ]] && export LOCPATH=$4

failures=0 checked=0
command= expected=
run() {
    [[ -z $command ]] && return
    # A path in front of a command is where the README's reader built it; here it is on PATH.
    local line
    line=$(sed -E 's#[^ $()]*/(pruhomat-(de|en)code)#\1#g' <<<"$command")
    local got
    got=$(cd "$bin" && bash -c "$line" 2>/dev/null || true)
    if [[ $got != "$expected" ]]; then
        printf 'FAIL: %s\n--- expected\n%s\n--- got\n%s\n' "$command" "$expected" "$got" >&2
        failures=$((failures + 1))
    fi
    checked=$((checked + 1))
    command= expected=
}
while IFS= read -r text; do
    if [[ $text == "    \$ "* ]]; then
        run
        [[ $text == *pruhomat-decode* || $text == *pruhomat-encode* ]] && command=${text#    \$ }
        expected=
    elif [[ -n $command && $text == "    "* ]]; then
        expected+=${expected:+$'\n'}${text#    }
    elif [[ -n $command && -z $text ]]; then
        run
    fi
done <"$readme"
run
echo "README examples: $checked run, $failures differ"
((checked > 0 && failures == 0))
