#!/usr/bin/env bash
# Drives the desktop program end to end on a private X server with a tray:
# start-up in the tray, a due alert's balloon, opening the calendar from it,
# the second start, and leaving through the tray menu.
# Usage: tray_e2e.sh PATH/TO/chimewell ARTIFACTS_DIR
set -uo pipefail

program=${1:?path to chimewell}
artifacts=${2:?folder for screenshots and logs}
export LC_ALL=C # month names and AM/PM as the program writes them
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

for tool in Xvfb trayer xdotool xwininfo import convert sqlite3; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done

mkdir -p "$artifacts"
rm -f "$artifacts"/*.png "$artifacts"/*.log
work=$(mktemp -d /tmp/chimewell-e2e.XXXXXX)
data=$work/data
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$data" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

xvfb_pid='' trayer_pid='' maker_pid='' app_pid='' second_pid=''
cleanup() {
    local pid
    for pid in "$second_pid" "$app_pid" "$maker_pid" "$trayer_pid" "$xvfb_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    cp -f "$work"/*.log "$artifacts"/ 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

pass() { echo "PASS: $*"; }
fail() {
    echo "FAIL: $*"
    [ -n "${DISPLAY:-}" ] && timeout 10 import -window root "$artifacts/failure.png" 2>/dev/null
    if [ -f "$work/app.log" ]; then
        echo "--- program log (last lines) ---"
        tail -n 20 "$work/app.log"
    fi
    exit 1
}
xdo() { timeout 10 xdotool "$@" 2>/dev/null; }
shot() { timeout 15 import -window "$1" "$artifacts/$2" 2>/dev/null || echo "note: screenshot $2 failed"; }
running() { [ -r "/proc/$1/stat" ] && [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" != Z ]; }

# wait_for SECONDS COMMAND...: polls COMMAND until it succeeds or the time is up.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS >= deadline)) && return 1
        sleep 0.2
    done
}

logged() { grep -aqF -- "$1" "$work/app.log"; }
# Visible windows of a process, and the one among them with an exact name.
visible_of() { xdo search --onlyvisible --pid "$1"; }
named() { # PID NAME
    local w
    for w in $(visible_of "$1"); do
        [ "$(xdo getwindowname "$w")" = "$2" ] && { echo "$w"; return 0; }
    done
    return 1
}
geometry() { # prints "X Y W H" of a window in root coordinates
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF}
        END {if (w != "") print x, y, w, h}'
}

# --- 1. a private X server and a tray ---------------------------------------------------
# Xvfb picks a free display itself and names it once it is ready: no race with other
# servers started at the same time.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_for 10 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"

start_trayer() {
    trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 \
        --transparent false --tint 0x444444 >>"$work/trayer.log" 2>&1 &
    trayer_pid=$!
}
find_panel() { panel=$(xdo search --classname '^panel$' | head -n 1); [ -n "$panel" ]; }
# The tray is not the program under test: a trayer that did not come up on a loaded machine
# is started once more before the test gives up, and what it said is shown.
start_trayer
if ! wait_for 15 find_panel; then
    echo "note: trayer's panel did not appear in 15 s; trayer said: $(cat "$work/trayer.log")"
    kill "$trayer_pid" 2>/dev/null
    start_trayer
    wait_for 15 find_panel || fail "trayer's panel did not appear: $(cat "$work/trayer.log")"
fi
pass "Xvfb on $DISPLAY with trayer's panel (window $panel)"

# --- 2. alerts: one due in the coming minute, one later today ---------------------------
# The program makes its store at its first start (`month` only reads): a start off screen,
# ended once the store is there.
QT_QPA_PLATFORM=offscreen "$program" --data-dir "$data" >"$work/first-start.log" 2>&1 &
maker_pid=$!
store=$data/Nudgery.mdb
wait_for 20 test -f "$store" || fail "the store $store was not created"
kill "$maker_pid" 2>/dev/null
wait "$maker_pid" 2>/dev/null
maker_pid=''

# The program must be up before the alert falls due; near a minute's end aim one further.
# An alert on the far side of midnight would belong to the next day's calendar: wait for
# the day to turn first.
pick_due_minute() {
    local now
    now=$(date +%s)
    due=$(( (now / 60 + 1) * 60 ))
    (( due - now < 15 )) && due=$((due + 60))
    [ "$(date -d "@$due" +%F)" = "$(date +%F)" ]
}
wait_for 150 pick_due_minute || fail "could not pick a due minute on today's date"
today=$(date -d "@$due" +%F)
due_time=$(date -d "@$due" +'%I:%M %p')
# Six hours away, on the same day: in the other half of it.
due_hour=$((10#$(date -d "@$due" +%H)))
other_time=$(date -d "@$((due + (due_hour < 12 ? 6 : -6) * 3600))" +'%I:%M %p')
due_title='Water the ferns'
due_content='Both pots by the window'
other_title='Call the dentist'
sqlite3 "$store" "INSERT INTO Alerts(AlertDate, AlertTime, AlertTitle, AlertContent) VALUES
    ('$today', '$due_time', '$due_title', '$due_content'),
    ('$today', '$other_time', '$other_title', 'Ask about Thursday');" ||
    fail "could not add the alerts to the store"
caption=$(date -d "@$due" +'%B %Y')
pass "alerts stored: '$due_title' at $due_time and '$other_title' at $other_time on $today"

# --- 3. start-up: only the tray icon and the first balloon ------------------------------
QT_LOGGING_RULES='chimewell.*.info=true' "$program" --data-dir "$data" >"$work/app.log" 2>&1 &
app_pid=$!

icon_line() { xwininfo -tree -id "$panel" 2>/dev/null | grep -m1 '"Chimewell"'; }
icon_docked() { icon_line >/dev/null; }
wait_for 20 icon_docked || fail "the tray icon was not embedded in trayer's panel"
# The icon's line ends with its root position: ... 22x22+0+0  +1001+745
read -r icon_w icon_h icon_x icon_y < <(icon_line |
    sed -E 's/.* ([0-9]+)x([0-9]+)[-+][0-9-]+[-+][0-9-]+ +\+(-?[0-9]+)\+(-?[0-9]+).*/\1 \2 \3 \4/')
icon_cx=$((icon_x + icon_w / 2)) icon_cy=$((icon_y + icon_h / 2))
pass "the tray icon is embedded in trayer's panel at $icon_x,$icon_y (${icon_w}x$icon_h)"

wait_for 20 logged 'balloon: Chimewell is Now Activated | Click Here to See This Month' ||
    fail "no first balloon 'Chimewell is Now Activated' in the log"

is_icon() { xwininfo -tree -id "$panel" 2>/dev/null | grep -q "$(printf '0x%x' "$1") "; }
# A balloon: a visible window of the program other than the icon, by the tray's corner.
find_balloon() { # [ID to skip]
    local w x y width _
    balloon=''
    for w in $(visible_of "$app_pid"); do
        [ "$w" = "${1:-}" ] && continue
        is_icon "$w" && continue
        read -r x y width _ < <(geometry "$w")
        if ((x + width > 600 && y > 500)); then balloon=$w; return 0; fi
    done
    return 1
}
wait_for 15 find_balloon || fail "the first balloon did not appear on the screen"
first_balloon=$balloon
sleep 0.5 # let the balloon paint before the picture
shot root startup.png

for w in $(visible_of "$app_pid"); do
    is_icon "$w" && continue
    [ "$w" = "$first_balloon" ] && continue
    fail "window '$(xdo getwindowname "$w")' ($w) is on the screen at start-up"
done
named "$app_pid" "$caption" >/dev/null &&
    fail "the calendar window '$caption' is on the screen at start-up"
running "$app_pid" || fail "the program ended during start-up"
pass "start-up: hidden in the tray, first balloon 'Chimewell is Now Activated' shown"

# --- 4. the due alert's balloon ----------------------------------------------------------
echo "waiting for $due_time ($(( due - $(date +%s) )) s) ..."
wait_for $(( due - $(date +%s) + 25 )) logged "balloon: $due_title | $due_content" ||
    fail "no balloon '$due_title | $due_content' by $due_time + 25 s"
pass "the due alert was announced: balloon '$due_title | $due_content'"
logged "$other_title" && fail "the alert for $other_time was announced at $due_time"
wait_for 10 find_balloon "$first_balloon" || fail "the due alert's balloon is not on the screen"
sleep 0.5
shot root due-balloon.png
pass "the due alert's balloon is on the screen (window $balloon)"

# --- 5. a click on the balloon opens the calendar at the alert ---------------------------
read -r bx by bw bh < <(geometry "$balloon")
xdo mousemove --sync $((bx + bw / 2)) $((by + bh / 2)) click 1
wait_for 10 logged "opened: $due_title" || fail "the balloon click did not open '$due_title'"
find_calendar() { calendar=$(named "$app_pid" "$caption"); }
wait_for 10 find_calendar || fail "the calendar window '$caption' did not appear"
sleep 1 # the frame and the month paint after the map
shot "$calendar" calendar.png
shot root calendar-screen.png
# The alert's frame: a silver border round a lavender note.
colour_count() { convert "$artifacts/calendar.png" -format %c histogram:info:- 2>/dev/null |
    awk -v c="$1" 'index($0, c) {gsub(":", "", $1); print $1; found=1} END {if (!found) print 0}'; }
silver=$(colour_count '#C0C0C0') lavender=$(colour_count '#C0C0FF')
((silver > 2000 && lavender > 8000)) ||
    fail "the alert's frame is not on the calendar (silver $silver px, lavender $lavender px)"
pass "the balloon click opened '$caption' with the alert's frame"

# --- 6. a second start on the same data tells and leaves ---------------------------------
"$program" --data-dir "$data" >"$work/second.log" 2>&1 &
second_pid=$!
find_box() { box=$(named "$second_pid" Chimewell); }
wait_for 20 find_box || fail "the second start showed no 'Chimewell' message box"
sleep 0.3
shot "$box" already-running.png
# Keys go through the server's test device to the focused box: a key sent to the box's
# window would lose its release when the box closes on the press, leaving Return held.
xdo windowfocus --sync "$box"
xdo key Return
gone() { ! running "$1"; }
wait_for 10 gone "$second_pid" || fail "the second start did not end after its box was answered"
wait "$second_pid"
second_status=$?
second_pid=''
((second_status == 0)) || fail "the second start ended with status $second_status"
running "$app_pid" || fail "the first program ended along with the second start"
pass "second start: 'Chimewell' box answered, it ended (status 0), the first runs on"

# --- 7. Exit from the tray menu ----------------------------------------------------------
# The menu is the program's window that the right click brings up.
before_menu=" $(visible_of "$app_pid" | tr '\n' ' ') "
find_menu() {
    local w
    menu=''
    for w in $(visible_of "$app_pid"); do
        [[ $before_menu == *" $w "* ]] && continue
        is_icon "$w" && continue
        menu=$w
        return 0
    done
    return 1
}
xdo mousemove --sync "$icon_cx" "$icon_cy" click 3
wait_for 10 find_menu || fail "a right click on the tray icon showed no menu"
sleep 0.3
shot root tray-menu.png
pass "the tray menu is open (window $menu)"
# The menu holds the keyboard; Up from no choice lands on its last entry, Exit.
xdo key Up
xdo key Return
find_question() { question=$(named "$app_pid" 'Exit Chimewell?'); }
wait_for 10 find_question || fail "choosing Exit asked no 'Exit Chimewell?' question"
sleep 0.3
shot "$question" exit-question.png
xdo windowfocus --sync "$question"
xdo key Return
wait_for 10 gone "$app_pid" || fail "the program did not end after Yes to 'Exit Chimewell?'"
wait "$app_pid"
app_status=$?
app_pid=''
((app_status == 0)) || fail "the program ended with status $app_status"
icon_gone() { ! icon_docked; }
wait_for 5 icon_gone || fail "the tray icon is still in trayer's panel after Exit"
shot root after-exit.png
pass "Exit from the tray menu: 'Exit Chimewell?' answered Yes, icon removed, program ended"

echo "e2e.tray: all steps passed"
