# Sourced by the end-to-end scripts that play lessons, after virtual_display.sh: answers the
# question window that is up by keyboard, whatever its kind. Down chooses an option (and the
# second option for a two-step question's second blank), a letter fills a fill-in blank, and
# Alt+O presses the OK that shows: the question's, then the feedback's. The keys a question
# has no use for do nothing, so the same three serve every kind until the window closes.
answer_question() {
    local question
    for _ in $(seq 40); do
        question=$(found ' Question$')
        [ -z "$question" ] && return 0
        xdotool windowfocus --sync "$question" 2>/dev/null || true
        xdotool key Down
        xdotool key a
        alt_key o
        sleep 0.1
    done
    return 1
}
