#!/bin/sh
# A board with validation issues: the board tool names them and exits 1, for `show` and for `solve`.
# Arguments: the tool, a board file without figures.
status=0
for command in show solve; do
    output=$("$1" "$command" "$2" 2>&1)
    result=$?
    echo "$output"
    if [ "$result" -ne 1 ] || ! echo "$output" | grep -q "issues: solvedOnStart, noFigures"; then
        echo "pellwyn_boards $command: expected the issues and status 1, got status $result"
        status=1
    fi
done
exit $status
