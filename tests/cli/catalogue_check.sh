#!/usr/bin/env bash
# Extracts the Czech messages of the commands (src/cli, src/decode, src/encode: Tr("...") and
# N_("...")) and checks po/en.po against them: every message translated, nothing fuzzy, nothing
# left over from messages the sources no longer have, and every c-format directive of a
# translation the same as its msgid's. With --update, merges the extracted messages into
# po/en.po first (new ones untranslated, for a translator to fill in).
# Usage: catalogue_check.sh SOURCE_DIR [--update]
set -euo pipefail
top=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$top"
xgettext -k --keyword=Tr --keyword=N_ --flag=Tr:1:pass-c-format --flag=Format:1:c-format \
  --language=C++ --from-code=UTF-8 --sort-by-file --package-name=Pruhomat \
  --msgid-bugs-address=podpora@pruhomat.example.org -o "$work/pruhomat.pot" \
  src/cli/*.cpp src/decode/*.cpp src/encode/*.cpp
if [[ ${2:-} == --update ]]; then
  msgmerge --quiet --update --backup=none --no-fuzzy-matching --width=100 po/en.po "$work/pruhomat.pot"
fi
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
msgcmp po/en.po "$work/pruhomat.pot" || fail "po/en.po lacks messages of the sources (above)"
msgcmp --use-untranslated "$work/pruhomat.pot" po/en.po ||
  fail "po/en.po has messages the sources no longer have (above)"
[[ -z $(msgattrib --untranslated --no-obsolete po/en.po | grep '^msgid' | sed 1d) ]] ||
  fail "po/en.po has untranslated messages: $(msgattrib --untranslated po/en.po | grep -A1 '^msgid' | sed 1,2d)"
[[ -z $(msgattrib --only-fuzzy po/en.po) ]] || fail "po/en.po has fuzzy messages"
# The formats are checked against the extracted flags, as the sources use them.
msgmerge --quiet --no-fuzzy-matching -o "$work/merged.po" po/en.po "$work/pruhomat.pot"
msgfmt --check --output-file=/dev/null "$work/merged.po" || fail "msgfmt --check (above)"
count=$(grep -c '^msgid "' "$work/pruhomat.pot")
echo "message catalogue: $((count - 1)) messages of the sources, $failures failures"
((failures == 0))
