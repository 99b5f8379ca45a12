# Helpers for the e2e scripts that read a state dump with jq; sourced, not run.

check() {  # check <what> <jq test> <dump>: prints ok, or FAIL and leaves the script
    if ! jq -e "$2" "$3" > /dev/null; then
        echo "FAIL: $1"
        exit 1
    fi
    echo "ok: $1"
}
obj() { echo "([.objects[] | select(.path == \"$1\")][0])"; }  # obj <path>: the object
comp() { echo "($(obj "$1").components[] | select(.type == \"$2\"))"; }  # comp <path> <type>
