#!/usr/bin/env bash
# Runs every terminal example of the README that calls the commands ("    $ " followed by a command
# line naming pruhomat-decode or pruhomat-encode, whatever folder it is called from) and compares
# its output with the indented lines below it, up to the next example or the end of the block.
# Usage: readme_examples.sh README DECODE_BINARY ENCODE_BINARY
set -euo pipefail
readme=$1
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
ln -s "$2" "$bin/pruhomat-decode"
ln -s "$3" "$bin/pruhomat-encode"
export PATH="$bin:$PATH" LC_ALL=C.UTF-8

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
