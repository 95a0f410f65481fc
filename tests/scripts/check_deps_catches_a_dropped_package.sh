#!/usr/bin/env bash
# The dependency check passes with scripts/deps as it is, and fails, naming the file and the
# package, when a package the build needs is dropped from a copy of the script.
# Usage: check_deps_catches_a_dropped_package.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
src=$1 build=$2
check=$src/scripts/check-deps

if ! out=$("$check" --build "$build" 2>&1); then
    echo "FAIL: the check refuses scripts/deps as it is:"; echo "$out"; exit 1
fi

copy=$(mktemp)
trap 'rm -f "$copy"' EXIT
# libsodium-dev: nothing else in the list pulls it in, and the password code includes sodium.h.
grep -v '^[[:space:]]*libsodium-dev[[:space:]]*$' "$src/scripts/deps" >"$copy"
if grep -q libsodium-dev "$copy"; then
    echo "FAIL: could not drop libsodium-dev from the copy (its line changed?)"; exit 1
fi
out=$("$check" --build "$build" --deps-script "$copy" 2>&1)
rc=$?
if ((rc != 1)); then
    echo "FAIL: expected exit code 1 without libsodium-dev, got $rc:"; echo "$out"; exit 1
fi
for expected in "/usr/include/sodium.h" "'libsodium-dev'" "add 'libsodium-dev' to scripts/deps"; do
    if [[ $out != *"$expected"* ]]; then
        echo "FAIL: the report does not name $expected:"; echo "$out"; exit 1
    fi
done
echo "ok: the check passes on scripts/deps and names sodium.h and libsodium-dev without it"
