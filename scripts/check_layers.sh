#!/usr/bin/env bash
# Checks the include rules of the layers, from the tree given (default: this
# repository): every quoted include names its folder from the top and exists;
# protocol/ includes only the standard library and itself; platform/linux only
# protocol/ and itself; app/api and platform/qt nothing above them; pages/
# reaches the shell only through app/api/; the shell never includes pages/.
# Prints each breach and exits 1 when there is one.
set -uo pipefail

# --self-test: the check must catch each kind of breach in a small tree.
if [ "${1:-}" = "--self-test" ]; then
    tree=$(mktemp -d)
    trap 'rm -rf "$tree"' EXIT
    mkdir -p "$tree"/{protocol,platform/linux,app/api,app/shell,pages/system}
    touch "$tree"/app/shell/MainForm.h "$tree"/app/api/Module.h "$tree"/protocol/VeskTypes.h
    printf '#include "app/shell/MainForm.h"\n#include "app/api/Module.h"\n' >"$tree"/pages/system/Page.cpp
    printf '#include <sys/socket.h>\n#include <vector>\n#include "app/api/Module.h"\n' >"$tree"/protocol/Core.cpp
    printf '#include "VeskTypes.h"\n' >"$tree"/platform/linux/Os.cpp
    printf '#include "pages/system/Page.h"\n' >"$tree"/app/shell/Shell.cpp
    touch "$tree"/pages/system/Page.h
    out=$("$0" "$tree")
    expected=("pages/system/Page.cpp:1:" "protocol/Core.cpp:1:" "protocol/Core.cpp:3:" "platform/linux/Os.cpp:1:"
        "app/shell/Shell.cpp:1:" "5 include rule(s) broken")
    for line in "${expected[@]}"; do
        grep -qF -- "$line" <<<"$out" || { echo "the check missed: $line"; echo "$out"; exit 1; }
    done
    if grep -q "app/api/Module.h\" is outside" <<<"$(grep pages/ <<<"$out")"; then
        echo "the check refused an allowed include"; echo "$out"; exit 1
    fi
    echo "the check catches every kind of breach"
    exit 0
fi

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2

std_headers=" algorithm any array atomic barrier bit bitset cassert cctype cerrno cfloat charconv chrono cinttypes
 climits clocale cmath codecvt compare complex concepts condition_variable coroutine csetjmp csignal cstdarg
 cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception execution expected filesystem
 format forward_list fstream functional future initializer_list iomanip ios iosfwd iostream istream iterator latch
 limits list locale map memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio
 regex scoped_allocator semaphore set shared_mutex source_location span sstream stack stdexcept stop_token streambuf
 string string_view syncstream system_error thread tuple type_traits typeindex typeinfo unordered_map unordered_set
 utility valarray variant vector version "
std_headers=" ${std_headers//$'\n'/ } "

failures=0
fail() {
    echo "$1: $2"
    failures=$((failures + 1))
}

# Allowed folders of quoted includes per layer (prefixes), by the file's folder.
allowed_for() {
    case "$1" in
        protocol/*) allowed="protocol/" ;;
        platform/linux/*) allowed="protocol/ platform/linux/" ;;
        platform/qt/*) allowed="protocol/ platform/" ;;
        app/main.cpp) allowed="" ;;
        app/api/*) allowed="protocol/ platform/ app/api/" ;;
        app/*) allowed="protocol/ platform/ app/" ;;
        pages/*) allowed="protocol/ platform/ app/api/ pages/" ;;
        *) allowed="" ;; # the program's main, tests, benchmarks and tools may include anything
    esac
}

# One pass over every include line: "file:line:text".
while IFS= read -r entry; do
    file=${entry%%:*}
    rest=${entry#*:}
    number=${rest%%:*}
    text=${rest#*:}
    allowed_for "$file"
    if [[ $text =~ \#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
        inc=${BASH_REMATCH[1]}
        case "$inc" in
            *.moc | moc_*) continue ;; # made by the build
        esac
        if [[ $inc != */* || ! -f $inc ]]; then
            fail "$file:$number" "\"$inc\" does not name a file from the top of the tree"
            continue
        fi
        if [ -n "$allowed" ]; then
            ok=0
            for prefix in $allowed; do
                [[ $inc == "$prefix"* ]] && ok=1
            done
            [ $ok = 1 ] || fail "$file:$number" "\"$inc\" is outside what this layer may include"
        fi
    elif [[ $file == protocol/* && $text =~ \#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
        inc=${BASH_REMATCH[1]}
        [[ $std_headers == *" $inc "* ]] || fail "$file:$number" "<$inc> is not a standard library header"
    fi
done < <(grep -rn -E '^[[:space:]]*#[[:space:]]*include' --include='*.h' --include='*.cpp' \
    protocol platform app pages tests bench 2>/dev/null | sort)

if [ "$failures" -gt 0 ]; then
    echo "$failures include rule(s) broken"
    exit 1
fi
echo "include rules kept"
