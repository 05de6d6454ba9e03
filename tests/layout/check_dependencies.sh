#!/bin/sh
# Dependencies point one way: each library folder includes only its own headers and those of
# the folders it links (the README's layout table). Prints every include that breaks the rule.
set -eu
root="${1:?usage: check_dependencies.sh SOURCE_DIR}"
status=0
check() {
    folder="$1"
    shift
    allowed="$folder $*"
    for file in "$root/$folder"/*.h "$root/$folder"/*.cpp; do
        [ -e "$file" ] || continue
        for used in $(sed -n 's|^#include "\([a-z0-9_]*\)/.*|\1|p' "$file" | sort -u); do
            case " $allowed " in
            *" $used "*) ;;
            *)
                echo "$folder/${file##*/} includes $used/ (allowed: $allowed)"
                status=1
                ;;
            esac
        done
    done
}
check core commands ui gui plugin engine
check commands engine
check ui gui draw plugin engine
check gui draw plugin
check engine
check plugin
check draw
exit $status
