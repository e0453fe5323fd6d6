#!/usr/bin/env bash
# End-to-end run of the real pruhomat binary on its own Xvfb display: the window comes up titled
# "Pruhomat"; notes "abc abc" opened through the real open dialog on the tab of three bands, Ctrl+F,
# "abc" and Enter in the find dialog give the keyboard back to the main window with the match
# selected, so "Z" makes the notes "Z abc", and F3 finds the next "abc" (both checked through the
# real save dialog); the Možnosti menu, reached by real key presses, switches to four bands; Alt+Z
# on unchosen bands brings one warning box per band, each closed with Enter; F1 opens the Help
# window ("Nápověda") and Alt+O closes it; the Nápověda menu opens the About window ("O programu")
# and Alt+O closes it; "Nastavení tisku" from the Soubor menu opens the printer set-up dialog (the
# program loads its printing module from beside itself for it) and Escape closes it; "Konec" from
# the Soubor menu ends the program with status 0. The program
# runs with a fresh, empty home, which holds no configuration when it has ended.
# Usage: main_window_e2e.sh PATH-TO-PRUHOMAT
set -euo pipefail

binary=$1
work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/app.log" ] && { echo "--- program's error output:" >&2; tail -n 80 "$work/app.log" >&2; }
    exit 1
}

# A display of our own, whatever the caller has: Xvfb picks a free number and tells it.
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

# Waits up to about ten seconds for a window whose title is exactly $1; prints its id.
wait_for_window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# Opens a menu with its Alt key ($1), waits until its pop-up is really on screen (a slow,
# sanitized build may take a while), then walks it with the remaining keys.
menu() {
    local before
    before=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l)
    xdotool key "$1"
    shift
    for _ in $(seq 100); do
        [ "$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l)" -gt "$before" ] && break
        sleep 0.1
    done
    sleep 0.2
    xdotool key --delay 150 "$@"
}

# A home of its own, fresh and empty: the program keeps nothing between runs.
home="$work/home"
mkdir -p "$home"
export HOME="$home" XDG_CONFIG_HOME="$home/.config"

"$binary" 2>"$work/app.log" &
app_pid=$!

main=$(wait_for_window "Pruhomat") || fail "no window titled Pruhomat"
xprop -id "$main" WM_NAME | grep -q '"Pruhomat"' || fail "window title is not Pruhomat"
xdotool windowfocus --sync "$main"
sleep 0.3

# Waits up to about ten seconds until no visible window is titled exactly $1.
wait_for_window_gone() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# Waits up to about ten seconds until the window with id $1 has the keyboard.
wait_for_active() {
    for _ in $(seq 100); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

# In the file dialog titled $1, opened by the key $2 from the main window, types the path $3 over
# the file name and confirms it. A completion offered while typing takes the first Enter.
choose_file() {
    local dialog
    xdotool windowfocus --sync "$main"
    xdotool key "$2"
    dialog=$(wait_for_window "$1") || fail "$2 did not open a window titled $1"
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 20 "$3"
    sleep 0.3
    for _ in 1 2 3; do
        xdotool key Return
        for _ in $(seq 30); do
            xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
            sleep 0.1
        done
    done
    fail "the window titled $1 did not take $3"
}

# Waits up to about ten seconds for the file $1 that a save dialog has just confirmed, then prints
# its text, read once. The program saves after the dialog has gone, into a temporary file that it
# renames to $1 once every byte is on disk, so the name appears only with the whole text behind it.
saved_text() {
    for _ in $(seq 100); do
        [ -e "$1" ] && { cat "$1"; return 0; }
        sleep 0.1
    done
    echo "<no file $1 after ten seconds>"
}

# The find dialog hands the keyboard back to the notes after a match; F3 searches on.
printf 'abc abc' >"$work/abc.txt"
choose_file "Otevřít soubor..." ctrl+o "$work/abc.txt"
xdotool windowfocus --sync "$main"
xdotool key ctrl+f
find=$(wait_for_window "Najít") || fail "Ctrl+F did not open a window titled Najít"
wait_for_active "$find" || fail "the find dialog did not take the keyboard"
xdotool type --delay 50 abc
xdotool key Return
wait_for_active "$main" || fail "after a match the main window did not take the keyboard"
xdotool search --onlyvisible --name "^Najít\$" >/dev/null 2>&1 || fail "the find dialog closed"
xdotool type Z
sleep 0.3
choose_file "Uložit soubor..." ctrl+s "$work/z.txt"
saved=$(saved_text "$work/z.txt")
[ "$saved" = "Z abc" ] || fail "typing after the match made the notes '$saved', not 'Z abc'"
xdotool windowfocus --sync "$main"
sleep 0.3
xdotool key F3
sleep 0.3
xdotool type Y
sleep 0.3
choose_file "Uložit soubor..." ctrl+s "$work/y.txt"
saved=$(saved_text "$work/y.txt")
[ "$saved" = "Z Y" ] || fail "F3 and Y made the notes '$saved', not 'Z Y'"
xdotool windowfocus --sync "$find" 2>/dev/null || true
xdotool key Escape
wait_for_window_gone "Najít" || fail "Escape did not close the find dialog"
xdotool windowfocus --sync "$main"
sleep 0.3

# Možnosti > "4 proužky": Reset, Reset All, (separator), 3 proužky, 4 proužky.
menu alt+m Down Down Down Return
sleep 0.3

# Evaluate with nothing chosen: one warning per band, in order, each closed with Enter.
xdotool key alt+z
warnings=0
while box=$(wait_for_window "Zbystřete prosím..."); do
    warnings=$((warnings + 1))
    [ "$warnings" -le 6 ] || fail "more warnings than bands"
    xdotool windowfocus --sync "$box" 2>/dev/null || true
    xdotool key Return
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "^Zbystřete prosím...\$" >/dev/null 2>&1 || break
        [ "$(xdotool search --onlyvisible --name '^Zbystřete prosím...$' | head -n1)" != "$box" ] && break
        sleep 0.1
    done
    [ "$warnings" -lt 4 ] || break
done
[ "$warnings" -eq 4 ] || fail "expected 4 warnings on four bands, saw $warnings"
sleep 1
if xdotool search --onlyvisible --name "^Zbystřete prosím...\$" >/dev/null 2>&1; then
    fail "a fifth warning on four bands"
fi

# F1 opens Help; the OK button's Alt+O closes it.
xdotool windowfocus --sync "$main"
xdotool key F1
help=$(wait_for_window "Nápověda") || fail "F1 did not open a window titled Nápověda"
xdotool windowfocus --sync "$help" 2>/dev/null || true
xdotool key alt+o
wait_for_window_gone "Nápověda" || fail "Alt+O did not close the Help window"

# Nápověda > O Programu (the item after the highlighted first one) opens About; Alt+O closes it.
xdotool windowfocus --sync "$main"
menu alt+n Down Return
about=$(wait_for_window "O programu") || fail "the menu did not open a window titled O programu"
xdotool windowfocus --sync "$about" 2>/dev/null || true
xdotool key alt+o
wait_for_window_gone "O programu" || fail "Alt+O did not close the About window"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended while the About window was closed"

# Soubor > Nastavení tisku (the third item) opens the printer set-up dialog; Escape cancels it.
xdotool windowfocus --sync "$main"
menu alt+s Down Down Return
setup=$(wait_for_window "Nastavení tisku") || fail "the menu did not open the printer set-up dialog"
xdotool windowfocus --sync "$setup" 2>/dev/null || true
xdotool key Escape
wait_for_window_gone "Nastavení tisku" || fail "Escape did not close the printer set-up dialog"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended while the printer set-up dialog was closed"

# Soubor > Konec: Otevřít, Uložit, Nastavení tisku, Tisk, Konec.
xdotool windowfocus --sync "$main"
menu alt+s Down Down Down Down Return
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then fail "Konec did not end the program"; fi
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "exit status $status after Konec"

# Nothing stored between runs: after the open and save dialogs no configuration is left.
left=$(find "$home" \( -name 'QtProject.conf' -o -path "$home/.config/*" \) -type f)
[ -z "$left" ] || fail "configuration left behind: $left"
echo "PASS"
