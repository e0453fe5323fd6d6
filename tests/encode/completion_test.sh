#!/usr/bin/env bash
# Loads the generated bash completion scripts into a bash and asks them what they offer for
# typical command lines, as bash itself does on Tab.
# Usage: completion_test.sh DIRECTORY_WITH_THE_SCRIPTS
set -euo pipefail
dir=$1
export LC_ALL=C.UTF-8
# shellcheck source=/dev/null
source "$dir/pruhomat-decode"
# shellcheck source=/dev/null
source "$dir/pruhomat-encode"

failures=0
# expect FUNCTION "EXPECTED OFFERS" WORD...   (the last word is the one being completed)
expect() {
    local function=$1 expected=$2
    shift 2
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    "$function"
    local got="${COMPREPLY[*]}"
    if [[ $got != "$expected" ]]; then
        echo "FAIL: $* -> '$got', expected '$expected'" >&2
        failures=$((failures + 1))
    fi
}

# Each band offers what its position takes on some band count: band 1 no black, bands 3 and 4 every
# colour (a digit or the multiplier; the multiplier or the tolerance), band 5 the tolerance colours,
# band 6 the temperature coefficient's; nothing past six.
expect _pruhomat_decode "Hnědá Červená Oranžová Žlutá Zelená Modrá Fialová Šedá Bílá" pruhomat-decode ""
expect _pruhomat_decode "Žlutá Zelená" pruhomat-decode Z
expect _pruhomat_decode "Žlutá" pruhomat-decode zl
expect _pruhomat_decode "Žlutá" pruhomat-decode Žl
expect _pruhomat_decode "Červená" pruhomat-decode cer
expect _pruhomat_decode "Černá Červená" pruhomat-decode Hnědá cer
expect _pruhomat_decode "" pruhomat-decode Hnědá STR
expect _pruhomat_decode "Stříbrná" pruhomat-decode Hnědá Černá STR
expect _pruhomat_decode "Černá Hnědá Červená Oranžová Žlutá Zelená Modrá Fialová Šedá Bílá Zlatá Stříbrná" pruhomat-decode Hnědá Černá Černá ""
expect _pruhomat_decode "Hnědá Červená Zelená Modrá Fialová Šedá Zlatá Stříbrná" pruhomat-decode Hnědá Černá Černá Hnědá ""
expect _pruhomat_decode "Hnědá Červená Oranžová Žlutá Modrá Fialová Bílá" pruhomat-decode Hnědá Černá Černá Hnědá Hnědá ""
expect _pruhomat_decode "" pruhomat-decode Hnědá Černá Černá Hnědá Hnědá Hnědá ""
expect _pruhomat_decode "Černá Červená" pruhomat-decode --json Hnědá --both-ways cer
# English names for a typed start, by position too
expect _pruhomat_decode "yellow" pruhomat-decode ye
expect _pruhomat_decode "Bílá brown blue" pruhomat-decode b
expect _pruhomat_decode "Bílá black brown blue" pruhomat-decode Hnědá B
expect _pruhomat_decode "green grey gray gold" pruhomat-decode Hnědá Černá Černá Hnědá g
expect _pruhomat_decode "purple" pruhomat-decode Hnědá pu
expect _pruhomat_decode "" pruhomat-decode - ""
expect _pruhomat_decode "--json" pruhomat-decode --j
expect _pruhomat_decode "--help" pruhomat-decode --h
expect _pruhomat_decode "--json --both-ways --smd --help -h --version -- -" pruhomat-decode -
expect _pruhomat_decode "" pruhomat-decode -- -
expect _pruhomat_decode "" pruhomat-decode xyz
expect _pruhomat_decode "--both-ways" pruhomat-decode --b
expect _pruhomat_decode "--smd" pruhomat-decode --s
expect _pruhomat_decode "" pruhomat-decode --smd 4
expect _pruhomat_decode "Černá Červená" pruhomat-decode -- --smd Č

expect _pruhomat_encode "--bands --tolerance --tc --smd --json --help -h --version -- -" pruhomat-encode -
expect _pruhomat_encode "--tolerance --tc" pruhomat-encode --t
expect _pruhomat_encode "4 5 6" pruhomat-encode --bands ""
expect _pruhomat_encode "5" pruhomat-encode --bands = 5
expect _pruhomat_encode "0,05 0,1 0,25 0,5 1 2 5 10" pruhomat-encode 4k7 --tolerance ""
expect _pruhomat_encode "1 10 15 100" pruhomat-encode --tc 1
expect _pruhomat_encode "" pruhomat-encode 4k

complete -p pruhomat-decode pruhomat-encode >/dev/null
((failures == 0)) && echo "completion: all offers as expected"
exit $((failures > 0))
