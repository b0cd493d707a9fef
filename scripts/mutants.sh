#!/usr/bin/env bash
# The mutation run: plants each fault of the table of the game's rules (scripts/mutants.txt) on
# its own, rebuilds incrementally, runs the in-process test suites and reports the fault as
# caught (some test failed) or survived (every test passed), with the total. Exits 1 when a
# fault survives or a row of the table no longer fits the code (its text is not there, is there
# more than once, or the fault does not build): such a row is an error of the table, never
# counted as caught.
#
#   scripts/mutants.sh [--jobs N] [--only REGEX] [--check]
#
#   --jobs N      faults tried side by side, each in a copy of its own with 2 build cores
#                 (default 3, so 6 cores in all)
#   --only REGEX  only the rows whose line matches REGEX (grep -E)
#   --check       only check that every row's text is in its file, once; build nothing
#
# Faults are planted only in scratch copies of the tree (build-mutants/w1, w2, ... beside the
# other build folders), never in the tree itself. Each copy keeps its build between runs, so a
# later run rebuilds only what changed. An interrupted run puts back every planted file.
# Takes a few minutes once the copies are built (the first run builds them: longer).
set -euo pipefail
shopt -u patsub_replacement 2>/dev/null || true # "&" in a replacement is just "&"

root=$(cd "$(dirname "$0")/.." && pwd)
table=${TIPTOE_MUTANTS_TABLE:-$root/scripts/mutants.txt}
scratch=${TIPTOE_MUTANTS_DIR:-$root/build-mutants}
jobs=3
cores=2
only=
check_only=0
while [ $# -gt 0 ]; do
    case $1 in
    --jobs) jobs=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --check) check_only=1; shift ;;
    *) echo "usage: $0 [--jobs N] [--only REGEX] [--check]" >&2; exit 2 ;;
    esac
done
# The suites that run inside one process; the window, page, end-to-end and package tests are
# too slow to run once per fault.
in_process='^(desktop|e2e|web|package)\.'

# --- The table -------------------------------------------------------------------------------
# Fields are separated by " | " exactly: a text starts right after "| " (leading spaces are part
# of it) and ends right before " |".
files=() froms=() tos=() rules=() problems=()
line_no=0
while IFS= read -r line || [ -n "$line" ]; do
    line_no=$((line_no + 1))
    case $line in '' | '#'*) continue ;; esac
    if [ -n "$only" ] && ! grep -qE -- "$only" <<<"$line"; then
        continue
    fi
    rest=$line
    fields=()
    for _ in 1 2 3; do
        if [[ $rest != *" | "* ]]; then
            break
        fi
        fields+=("${rest%%" | "*}")
        rest=${rest#*" | "}
    done
    fields+=("$rest")
    nl=$'\n'
    files+=("${fields[0]}")
    froms+=("${fields[1]//\\n/$nl}")
    tos+=("${fields[2]:-}")
    tos[-1]=${tos[-1]//\\n/$nl}
    rules+=("${fields[3]:-}")
    problem=
    if [ ${#fields[@]} -ne 4 ]; then
        problem="line $line_no: needs four fields separated by ' | '"
    elif [ ! -f "$root/${fields[0]}" ]; then
        problem="no such file"
    elif [ -z "${froms[-1]}" ] || [ "${froms[-1]}" = "${tos[-1]}" ]; then
        problem="line $line_no: nothing to change"
    else
        content=$(cat "$root/${fields[0]}"; printf x)
        content=${content%x}
        without=${content//"${froms[-1]}"/}
        found=$(((${#content} - ${#without}) / ${#froms[-1]}))
        if [ "$found" -eq 0 ]; then
            problem="the text to change is no longer in the file"
        elif [ "$found" -gt 1 ]; then
            problem="the text to change is in the file $found times"
        fi
    fi
    problems+=("$problem")
done <"$table"

count=${#files[@]}
if [ "$count" -eq 0 ]; then
    echo "mutants: no rows${only:+ match $only}" >&2
    exit 2
fi

report_row() { # index, verdict, detail
    printf '%-9s %-36s %s%s\n' "$2" "${files[$1]}" "${rules[$1]}" "${3:+  ($3)}"
}

if [ "$check_only" = 1 ]; then
    errors=0
    for ((i = 0; i < count; i++)); do
        if [ -n "${problems[i]}" ]; then
            report_row "$i" ERROR "${problems[i]}"
            errors=$((errors + 1))
        fi
    done
    echo "mutants: $count rows, $errors errors of the table"
    [ "$errors" -eq 0 ]
    exit
fi

# --- The copies ------------------------------------------------------------------------------
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

# Brings a copy to the tree as it is now (committed or not). A changed file gets a new time, so
# the build redoes what a fault planted there before may have left.
sync_copy() {
    local copy=$1 f
    mkdir -p "$copy"
    (cd "$root" && git ls-files -co --exclude-standard) | sort >"$copy.files"
    while IFS= read -r f; do
        if [ -f "$root/$f" ] && ! cmp -s "$root/$f" "$copy/$f"; then
            mkdir -p "$(dirname "$copy/$f")"
            cp "$root/$f" "$copy/$f"
        fi
    done <"$copy.files"
    (cd "$copy" && find . -path ./build -prune -o -type f -print | sed 's|^\./||' | sort) |
        comm -23 - "$copy.files" | (cd "$copy" && xargs -r -d '\n' rm -f)
}

build_copy() { # copy, cores, log
    if [ ! -f "$1/build/CMakeCache.txt" ]; then
        cmake -S "$1" -B "$1/build" "${launcher[@]}" >"$3" 2>&1 || return 1
    fi
    cmake --build "$1/build" -j "$2" >>"$3" 2>&1
}

run_suites() { # copy, cores, log
    (cd "$1/build" && ctest -j "$2" -E "$in_process" --stop-on-failure --timeout 300 >"$3" 2>&1)
}

first_failure() { # ctest log
    sed -nE 's/.*Test +#[0-9]+: ([^ ]+) .*\*\*\*.*/\1/p' "$1" | head -1
}

# A planted file is remembered beside its copy until it is put back.
put_back() { # copy
    if [ -f "$1.planted" ]; then
        cp "$1.planted" "$1/$(cat "$1.planted-path")"
        rm -f "$1.planted" "$1.planted-path"
    fi
}

workers=()
cleanup() {
    local pid copy
    for pid in "${workers[@]}"; do
        kill -TERM -- "-$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    for copy in "$scratch"/w*; do
        [ -d "$copy" ] && put_back "$copy"
    done
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# What the tree holds before the run, to show afterwards that the run changed none of it.
tree_state() { (cd "$root" && git status --porcelain && git diff HEAD) | sha1sum; }
before=$(tree_state)
commit=$(git -C "$root" rev-parse --short HEAD)

mkdir -p "$scratch"
results=$scratch/results
rm -rf "$results"
mkdir -p "$results"
started=$(date +%s)

# Every copy builds and passes as it is, or the run would measure nothing. The first is built
# alone, with all the cores: the others then find most of its work in the compiler cache.
prepare() { # n, cores
    local copy=$scratch/w$1
    put_back "$copy"
    sync_copy "$copy"
    if ! build_copy "$copy" "$2" "$copy.log"; then
        echo "mutants: the tree does not build in $copy (see $copy.log)" >&2
        return 1
    fi
    if ! run_suites "$copy" "$2" "$copy.tests.log"; then
        echo "mutants: the suites fail without any fault (first: $(first_failure "$copy.tests.log"))" >&2
        return 1
    fi
    if ! grep -qE 'tests passed, 0 tests failed out of [1-9]' "$copy.tests.log"; then
        echo "mutants: no tests ran in $copy (see $copy.tests.log)" >&2
        return 1
    fi
}
jobs=$((jobs < 1 ? 1 : jobs))
echo "mutants: $count rules, $jobs at a time, copies in $scratch"
prepare 1 $((jobs * cores))
set -m # each job in a process group of its own, so an interrupt stops its builds too
for ((w = 2; w <= jobs; w++)); do
    prepare "$w" "$cores" &
    workers+=($!)
done
set +m
for pid in "${workers[@]}"; do wait "$pid"; done
workers=()

try_row() { # copy, index
    local copy=$1 i=$2 file=$1/${files[$2]} content out
    content=$(cat "$file"; printf x)
    content=${content%x}
    cp "$file" "$copy.planted"
    printf '%s' "${files[i]}" >"$copy.planted-path"
    out=${content/"${froms[i]}"/"${tos[i]}"}
    printf '%s' "$out" >"$file"
    if ! build_copy "$copy" "$cores" "$copy.log"; then
        echo "ERROR the fault does not build" >"$results/$i"
    elif run_suites "$copy" "$cores" "$copy.tests.log"; then
        echo "SURVIVED" >"$results/$i"
    else
        echo "caught $(first_failure "$copy.tests.log")" >"$results/$i"
    fi
    put_back "$copy"
}

worker() { # n
    local copy=$scratch/w$1 i
    for ((i = $1 - 1; i < count; i += jobs)); do
        if [ -n "${problems[i]}" ]; then
            echo "ERROR ${problems[i]}" >"$results/$i"
        else
            try_row "$copy" "$i"
        fi
    done
}

set -m
for ((w = 1; w <= jobs; w++)); do
    worker "$w" &
    workers+=($!)
done
set +m
for pid in "${workers[@]}"; do wait "$pid" || true; done
workers=()

caught=0 survived=0 errors=0
for ((i = 0; i < count; i++)); do
    read -r verdict detail <"$results/$i" || verdict=ERROR detail="no result"
    case $verdict in
    caught) caught=$((caught + 1)); report_row "$i" caught "by $detail" ;;
    SURVIVED) survived=$((survived + 1)); report_row "$i" SURVIVED "" ;;
    *) errors=$((errors + 1)); report_row "$i" ERROR "$detail" ;;
    esac
done
seconds=$(($(date +%s) - started))
printf 'mutants: %d of %d caught, %d survived, %d errors of the table; %dm%02ds, %d at a time on %d cores (%s)\n' \
    "$caught" "$count" "$survived" "$errors" $((seconds / 60)) $((seconds % 60)) "$jobs" \
    $((jobs * cores)) "$commit"
if [ "$(tree_state)" != "$before" ]; then
    echo "mutants: the tree changed while the run went on (not by this run: it writes only its copies)" >&2
fi
[ "$survived" -eq 0 ] && [ "$errors" -eq 0 ]
