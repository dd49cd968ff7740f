#!/usr/bin/env bash
# Builds a Release build with the benchmarks, makes their inputs, runs every
# case against its baseline in this one run and prints one table (also in
# <build>/bench-results/table.md).
#   scripts/bench.sh [--quick] [--build DIR] [--only plugin-page]
# --quick: fewer runs, smaller documents and certificate folders, to try it.
# --only plugin-page: the plug-in load and page form cases alone, no inputs.
# Benchmarks are never tests: scripts/test.sh neither builds nor runs them.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

die() {
    echo "bench: $*" >&2
    exit 1
}

quick=0
only=""
build="$here/build-release"
while [ $# -gt 0 ]; do
    case "$1" in
    --quick) quick=1 ;;
    --build)
        [ $# -ge 2 ] || die "--build needs a folder"
        build="$2"
        shift
        ;;
    --only)
        [ $# -ge 2 ] || die "--only needs a case"
        [ "$2" = plugin-page ] || die "--only knows one case: plugin-page"
        only="$2"
        shift
        ;;
    -h | --help)
        sed -n '2,8p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    *) die "unknown argument \"$1\" (try --help)" ;;
    esac
    shift
done
mkdir -p "$build"
build="$(cd "$build" && pwd)"

# What only the benchmarks need; the test command's list stays without it.
bench_packages=(hyperfine libbenchmark-dev time)
"$here/scripts/install-packages.sh" "${bench_packages[@]}"
command -v python3 >/dev/null || die "python3 is needed to make the documents and the table"

echo "Building $build (Release, with the benchmarks) ..."
"$here/scripts/setup.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DTRV_BENCHMARKS=ON

if [ "$quick" -eq 1 ]; then
    runs=3 warmup=1 rounds=1 repetitions=3 min_time=0.1 issue_rounds=2 issue_runs=3
    page_runs=2 page_rounds=30
    manager_counts=(200 2000)
    sizes_mib=(1 5 10)
    changed_mib=(1 5 10)
    check_mib=(5 10)
else
    runs=10 warmup=2 rounds=2 repetitions=10 min_time=0.3 issue_rounds=10 issue_runs=10
    # A start takes about 25 ms, and this machine's speed drifts by more
    # than 5 % within seconds: many short rounds, each changing who goes
    # first, so that both programs meet the same drift.
    page_runs=2 page_rounds=150
    manager_counts=(200 2000 10000)
    sizes_mib=(1 10 50 100)
    changed_mib=(1 10 25 50 100)
    check_mib=(10 50 100)
fi
# The cases up to here ran on 1, 10 and 50 MB; the largest of those keeps
# its targets (the 100 MB document serves the save and --check cases).
unchanged_target_mib=50
[ "$quick" -eq 1 ] && unchanged_target_mib=10
trust_small=10
largest_count="${manager_counts[-1]}"
largest_mib="$unchanged_target_mib"

bin="$build/bin"
inputs="$build/bench-inputs"
results="$build/bench-results"
configurations="$inputs/configurations"
rm -rf "$results" "$configurations" "$inputs/pki"
mkdir -p "$results" "$configurations" "$inputs/pki" "$inputs/certificates"

# Every program runs without a display, with this build's generator and
# discovery server folder.
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="$build/xdg-runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export COMMONPROGRAMFILES="$build/CommonProgramFiles"
export ALLUSERSPROFILE="$build/AllUsersProfile"
mkdir -p "$ALLUSERSPROFILE"

# A command line for hyperfine -N (no shell between): each word quoted.
cmdline() {
    printf '%q ' "$@"
}

# configurator --complete FOLDER, failing loudly with its own words.
complete_once() {
    local folder="$1" log="$results/complete-$(basename "$1").log"
    if ! "$bin/configurator" --complete "$folder" >"$log" 2>&1; then
        cat "$log" >&2
        die "configurator --complete $folder failed while the inputs were made"
    fi
}

# --- Cases -------------------------------------------------------------------

cases="$results/cases.tsv"
: >"$cases"
# case label, ours, baseline, target, memory files[, memory target]
add_case() {
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" "$5" "$6" "${7:--}" >>"$cases"
}

# ID NAME_OURS PREPARE_OURS COMMAND_OURS NAME_BASE PREPARE_BASE COMMAND_BASE [OPTIONS...]
# hyperfine measures both commands (warm-up, then $runs runs each, every run
# after its own untimed PREPARE) in $rounds rounds that take turns in which
# command goes first; the rounds' times are joined into $results/ID.json.
compare() {
    local id="$1" round files=()
    local options=("${@:8}")
    echo "  $id: $2 against $5"
    for round in $(seq "$rounds"); do
        local order=("$2" "$3" "$4" "$5" "$6" "$7")
        [ $((round % 2)) -eq 0 ] && order=("$5" "$6" "$7" "$2" "$3" "$4")
        local file="$results/$id.round$round.json"
        if ! hyperfine -N --style basic --warmup "$warmup" --runs "$runs" "${options[@]}" \
            --export-json "$file" \
            --command-name "${order[0]}" --prepare "${order[1]}" "${order[2]}" \
            --command-name "${order[3]}" --prepare "${order[4]}" "${order[5]}" \
            >>"$results/$id.log" 2>&1; then
            tail -n 20 "$results/$id.log" >&2
            die "the case $id failed (log: $results/$id.log)"
        fi
        files+=("$file")
    done
    python3 "$here/bench/merge-rounds.py" "$results/$id.json" "$2" "$5" -- "${files[@]}" ||
        die "the rounds of the case $id cannot be joined"
}

# Peak memory (KiB) of one run, after its preparation.
peak_memory() {
    local file="$1" prepare="$2"
    shift 2
    bash -c "$prepare"
    /usr/bin/time -f %M -o "$file" "$@" >/dev/null 2>&1 ||
        die "$* failed while its memory was measured"
}

# Plug-in load and first page against the empty widget, and the page's form
# alone (uic's code from the page's .ui file with its images, no plug-in)
# against the same and against the plug-in: where that time goes.
plugin_cases() {
    local runs="$page_runs" rounds="$page_rounds"
    compare plugin-page \
        "plug-in load + first page" "$none" \
        "$(cmdline "$bin/trv-bench-plugin-page" "$bin/plugins/TRV_DD_UAServer.so")" \
        "empty widget program" "$none" "$(cmdline "$bin/trv-bench-empty-widget")"
    add_case "plug-in load + first page" "hf:$results/plugin-page.json:0" \
        "hf:$results/plugin-page.json:1" "<=1.4" - -
    compare page-form \
        "the page's form alone" "$none" "$(cmdline "$bin/trv-bench-page-form")" \
        "empty widget program" "$none" "$(cmdline "$bin/trv-bench-empty-widget")"
    add_case "  the page's form alone vs empty widget" "hf:$results/page-form.json:0" \
        "hf:$results/page-form.json:1" - - -
    compare plugin-page-form \
        "plug-in load + first page" "$none" \
        "$(cmdline "$bin/trv-bench-plugin-page" "$bin/plugins/TRV_DD_UAServer.so")" \
        "the page's form alone" "$none" "$(cmdline "$bin/trv-bench-page-form")"
    add_case "  plug-in load + first page vs the form alone" "hf:$results/plugin-page-form.json:0" \
        "hf:$results/plugin-page-form.json:1" "<=1.05" - -
}

none="true"
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
if [ "$only" = plugin-page ]; then
    echo "Running the plug-in cases with hyperfine ($page_rounds rounds of $warmup warm-up and $page_runs runs each) ..."
    plugin_cases
    echo
    title="$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average $load_before before and $(cut -d' ' -f1-3 /proc/loadavg) after"
    python3 "$here/bench/report.py" "$cases" "$results/table.md" "$title"
    exit 0
fi

# --- Inputs ------------------------------------------------------------------

# Folders of certificates, kept between runs: one per count, complete or absent.
certificates() {
    local prefix="$1" count="$2"
    local folder="$inputs/certificates/$prefix-$count"
    if [ ! -f "$folder.complete" ]; then
        echo "Making $count certificates ($prefix) ..." >&2
        rm -rf "$folder" "$folder.tmp" "$folder.complete"
        "$bin/trv-bench-make-certificates" "$folder.tmp" "$count" "$prefix" ||
            die "the certificates in $folder could not be made"
        mv "$folder.tmp" "$folder"
        touch "$folder.complete"
    fi
    echo "$folder"
}

echo "Making the inputs in $inputs ..."
# The example completed once: the section's defaults written, its own pair
# kept (it fits), so completing it again changes nothing.
completed="$configurations/BottlingLine"
cp -r "$here/examples/configurations/BottlingLine" "$completed"
complete_once "$completed"
cp "$completed/configuration.xml" "$inputs/completed.xml"
complete_once "$completed"
cmp -s "$inputs/completed.xml" "$completed/configuration.xml" ||
    die "completing the completed example changed its document: no unchanged case can be made"
own_files="$completed/PKI_SECURITY/own"

# Documents of each size, with the PKI tree they name: completing them finds
# the certificate fitting and leaves the document as it is.
for mib in "${sizes_mib[@]}"; do
    folder="$configurations/complete-${mib}MB"
    mkdir -p "$folder"
    cp -r "$completed/PKI_SECURITY" "$folder/"
    python3 "$here/bench/make-document.py" "$inputs/completed.xml" "$folder/configuration.xml" \
        $((mib * 1024 * 1024))
    complete_once "$folder"
    cp "$folder/configuration.xml" "$inputs/complete-${mib}MB.xml"
    complete_once "$folder"
    cmp -s "$inputs/complete-${mib}MB.xml" "$folder/configuration.xml" ||
        die "completing the ${mib} MB document changes it: it cannot serve the unchanged case"
    diff -r "$own_files" "$folder/PKI_SECURITY/own" >/dev/null ||
        die "completing the ${mib} MB document issued a certificate: it cannot serve the unchanged case"
done

# Documents whose server section lacks a value: completing one writes it
# back, so every run really saves (the bytes are put back before each run).
for mib in "${changed_mib[@]}"; do
    folder="$configurations/changed-${mib}MB"
    mkdir -p "$folder"
    cp -r "$completed/PKI_SECURITY" "$folder/"
    if [ -f "$inputs/complete-${mib}MB.xml" ]; then
        cp "$inputs/complete-${mib}MB.xml" "$folder/configuration.xml"
    else
        python3 "$here/bench/make-document.py" "$inputs/completed.xml" "$folder/configuration.xml" \
            $((mib * 1024 * 1024))
        complete_once "$folder"
    fi
    cp "$folder/configuration.xml" "$inputs/changed-${mib}MB.saved.xml"
    sed 's/ RebrowseTimeoutInterval="[0-9]*"//' "$inputs/changed-${mib}MB.saved.xml" \
        >"$inputs/changed-${mib}MB.xml"
    cmp -s "$inputs/changed-${mib}MB.xml" "$inputs/changed-${mib}MB.saved.xml" &&
        die "the ${mib} MB document has no value to take out of its server section"
    cp "$inputs/changed-${mib}MB.xml" "$folder/configuration.xml"
    complete_once "$folder"
    cmp -s "$inputs/changed-${mib}MB.saved.xml" "$folder/configuration.xml" ||
        die "completing the changed ${mib} MB document does not give the saved one back"
done

# Configurations to issue for, each with its document and PKI tree.
for name in issue-small "issue-${largest_mib}MB"; do
    mkdir -p "$configurations/$name"
    cp -r "$completed/PKI_SECURITY" "$configurations/$name/"
done
cp "$inputs/completed.xml" "$configurations/issue-small/configuration.xml"
cp "$inputs/complete-${largest_mib}MB.xml" "$configurations/issue-${largest_mib}MB/configuration.xml"
# The generator the issuing case starts: the stand-in hands out the pair the
# real one issued for the example, in the place the plug-in looks for it.
stand_in="$inputs/stand-in-programs"
rm -rf "$stand_in"
mkdir -p "$stand_in/OPC Foundation/UA/v1.0/Bin"
cp "$bin/trv-bench-stand-in-generator" "$stand_in/OPC Foundation/UA/v1.0/Bin/Opc.Ua.CertificateGenerator.exe"

# PKI folders: the server's own pair, N trusted certificates (hard links into
# the kept folders) and one rejected certificate for the trust action.
rejected="$(certificates Rejected 1)"
pki_folders=()
for count in "$trust_small" "${manager_counts[@]}"; do
    trusted="$(certificates Trusted "$count")"
    pki="$inputs/pki/trusted-$count"
    mkdir -p "$pki/own"
    cp "$own_files"/* "$pki/own/"
    cp -al "$trusted" "$pki/trusted"
    cp -al "$rejected" "$pki/rejected"
    pki_folders+=("$pki")
done

echo "Running the cases with hyperfine ($rounds rounds of $warmup warm-up and $runs runs each) ..."
load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
configurator="$bin/configurator"

compare screenshot-completed \
    "configurator --screenshot, example completed" "$none" \
    "$(cmdline "$configurator" --screenshot "$results/screenshot.png" "$completed")" \
    "grab at once" "$none" "$(cmdline "$bin/trv-bench-grab-widget" "$results/grab.png")"
add_case "screenshot (the example)" "hf:$results/screenshot-completed.json:0" \
    "hf:$results/screenshot-completed.json:1" "<=1.5" - -
compare screenshot-page-form \
    "configurator --screenshot, example completed" "$none" \
    "$(cmdline "$configurator" --screenshot "$results/screenshot.png" "$completed")" \
    "grab at once, the page's form" "$none" \
    "$(cmdline "$bin/trv-bench-grab-widget" "$results/grab.png" --page-form)"
add_case "  screenshot vs grab at once with the page's form" \
    "hf:$results/screenshot-page-form.json:0" "hf:$results/screenshot-page-form.json:1" - - -

plugin_cases

# Issuing while the host holds the document: small and large processes in
# turns, each timing its issues after one untimed. With the stand-in
# generator every difference is the host's.
echo "  issuing: ${largest_mib} MB document against the small one ($issue_rounds rounds of $issue_runs)"
issue_json="$results/issuing.json"
own_pair="$(find "$own_files" -name '*.der' | head -n 1)"
for round in $(seq "$issue_rounds"); do
    for name in issue-small "issue-${largest_mib}MB"; do
        if ! COMMONPROGRAMFILES="$stand_in" TRV_BENCH_PAIR_CERTIFICATE="$own_pair" \
            TRV_BENCH_PAIR_KEY="${own_pair%.der}.pem" \
            "$bin/trv-bench-issue" "$configurations/$name" 1 "$issue_runs" "$issue_json" "$name" \
            >>"$results/issuing.log" 2>&1; then
            tail -n 20 "$results/issuing.log" >&2
            die "issuing for $configurations/$name failed (log: $results/issuing.log)"
        fi
    done
done
add_case "issuing: ${largest_mib} MB vs small document" "hf:$issue_json:1" "hf:$issue_json:0" \
    "<=1.03" - -

for mib in "${sizes_mib[@]}"; do
    folder="$configurations/complete-${mib}MB"
    document="$folder/configuration.xml"
    floor_out="$results/qdom-floor-${mib}MB.xml"
    peak_memory "$results/complete-${mib}MB.rss" true "$configurator" --complete "$folder"
    peak_memory "$results/qdom-${mib}MB.rss" true "$bin/trv-bench-qdom-floor" "$document" "$floor_out"
    compare "complete-${mib}MB" \
        "configurator --complete unchanged, ${mib} MB" "$none" "$(cmdline "$configurator" --complete "$folder")" \
        "QDom floor, ${mib} MB" "$none" "$(cmdline "$bin/trv-bench-qdom-floor" "$document" "$floor_out")"
    cmp -s "$inputs/complete-${mib}MB.xml" "$document" ||
        die "the ${mib} MB document changed while it was completed: the case is not the unchanged one"
    diff -r "$own_files" "$folder/PKI_SECURITY/own" >/dev/null ||
        die "completing the ${mib} MB document issued a certificate: the case is not the unchanged one"
    target=-
    [ "$mib" = "$largest_mib" ] && target="<=0.7"
    add_case "--complete unchanged, ${mib} MB" "hf:$results/complete-${mib}MB.json:0" \
        "hf:$results/complete-${mib}MB.json:1" "$target" "$results/complete-${mib}MB.rss" \
        "$results/qdom-${mib}MB.rss"
done

# --check reads the document and then the server section only: against the
# configurator's own reading of the same document. Its exit code tells what it
# found (4: errors, such as a discovery server missing here), not a failure.
folder="$configurations/complete-${largest_mib}MB"
"$configurator" --check "$folder" >"$results/check-${largest_mib}MB.txt" 2>&1 ||
    [ $? -eq 4 ] || die "configurator --check $folder failed (see $results/check-${largest_mib}MB.txt)"
compare "check-${largest_mib}MB" \
    "configurator --check, ${largest_mib} MB" "$none" "$(cmdline "$configurator" --check "$folder")" \
    "open the document, ${largest_mib} MB" "$none" "$(cmdline "$bin/trv-bench-open-document" "$folder")" \
    --ignore-failure
add_case "--check, ${largest_mib} MB" "hf:$results/check-${largest_mib}MB.json:0" \
    "hf:$results/check-${largest_mib}MB.json:1" "<=1.2" - -

# A save that writes: the server section lacks a value, completing puts it
# back. Against the floor's read, serialise and write of the same document.
for mib in "${changed_mib[@]}"; do
    folder="$configurations/changed-${mib}MB"
    document="$folder/configuration.xml"
    reset="$(cmdline cp "$inputs/changed-${mib}MB.xml" "$document")"
    floor_out="$results/qdom-floor-changed-${mib}MB.xml"
    peak_memory "$results/changed-${mib}MB.rss" "$reset" "$configurator" --complete "$folder"
    cmp -s "$inputs/changed-${mib}MB.saved.xml" "$document" ||
        die "completing the changed ${mib} MB document did not save it"
    peak_memory "$results/qdom-changed-${mib}MB.rss" "$reset" \
        "$bin/trv-bench-qdom-floor" "$document" "$floor_out"
    compare "changed-${mib}MB" \
        "configurator --complete changed, ${mib} MB" "$reset" "$(cmdline "$configurator" --complete "$folder")" \
        "QDom floor, changed ${mib} MB" "$reset" "$(cmdline "$bin/trv-bench-qdom-floor" "$document" "$floor_out")"
    target=-
    [ "$mib" -ge 10 ] && target="<=1.1"
    add_case "--complete changed (saves), ${mib} MB" "hf:$results/changed-${mib}MB.json:0" \
        "hf:$results/changed-${mib}MB.json:1" "$target" "$results/changed-${mib}MB.rss" \
        "$results/qdom-changed-${mib}MB.rss" "$target"
done

# --check never writes: one reading pass against a --complete that reads,
# finds nothing to change and leaves the file alone.
for mib in "${check_mib[@]}"; do
    folder="$configurations/complete-${mib}MB"
    compare "check-complete-${mib}MB" \
        "configurator --check, ${mib} MB" "$none" "$(cmdline "$configurator" --check "$folder")" \
        "configurator --complete unchanged, ${mib} MB" "$none" "$(cmdline "$configurator" --complete "$folder")" \
        --ignore-failure
    cmp -s "$inputs/complete-${mib}MB.xml" "$folder/configuration.xml" ||
        die "the ${mib} MB document changed while it was completed: the case is not the unchanged one"
    add_case "--check vs --complete unchanged, ${mib} MB" "hf:$results/check-complete-${mib}MB.json:0" \
        "hf:$results/check-complete-${mib}MB.json:1" "<=0.8" - -
done

echo "  certificate manager (Google Benchmark, $repetitions repetitions) ..."
counts_regex="$(IFS='|'; echo "${manager_counts[*]}")"
manager_json="$results/certificates-manager.json"
if ! "$bin/trv-bench-certificates-manager" --trv_warmup=1 "${pki_folders[@]}" \
    "--benchmark_filter=^((ManagerOpen|ListParseFill)/trusted-($counts_regex)|Trust/trusted-($trust_small|$largest_count))/" \
    --benchmark_repetitions="$repetitions" --benchmark_min_time="$min_time" \
    --benchmark_out="$manager_json" --benchmark_out_format=json \
    >"$results/certificates-manager.log" 2>&1; then
    tail -n 20 "$results/certificates-manager.log" >&2
    die "the certificate manager benchmark failed (log: $results/certificates-manager.log)"
fi
for count in "${manager_counts[@]}"; do
    target=-
    [ "$count" -ge 2000 ] && target="<=1.3"
    add_case "manager open, $count trusted" "gb:$manager_json:ManagerOpen/trusted-$count" \
        "gb:$manager_json:ListParseFill/trusted-$count" "$target" - -
done
add_case "one trust at $largest_count vs at $trust_small" \
    "gb:$manager_json:Trust/trusted-$largest_count" "gb:$manager_json:Trust/trusted-$trust_small" \
    "<1.1" - -

echo
title="$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average $load_before before and $(cut -d' ' -f1-3 /proc/loadavg) after"
python3 "$here/bench/report.py" "$cases" "$results/table.md" "$title"
echo
echo "Ratio: ours over the baseline, of the medians. Logs and raw figures: $results"
