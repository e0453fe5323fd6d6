#!/usr/bin/env bash
# Builds the source package twice, under the umask 022 and under 077, and fails unless both
# source tarballs are the same byte for byte: the folders and files in it must have the modes the
# project gives them, not the ones the builder's umask leaves.
# Usage: source_package_umask.sh PROJECT_FOLDER WORK_FOLDER
set -euo pipefail
project=$1
work=$2
for tool in dpkg-buildpackage dh; do
  command -v "$tool" >/dev/null || { echo "no $tool (scripts/setup package)"; exit 77; }
done
rm -rf "$work"
tarballs=()
for mask in 022 077; do
  tarballs+=("$(umask "$mask" && "$project/scripts/package" --source-only "$work/$mask" | tail -n 1)")
done
if ! cmp -s "${tarballs[0]}" "${tarballs[1]}"; then
  echo "the source tarball differs between the umasks 022 and 077:" >&2
  diff <(tar -tvf "${tarballs[0]}") <(tar -tvf "${tarballs[1]}") >&2 || true
  exit 1
fi
echo "the same source tarball under both umasks: $(basename "${tarballs[0]}")"
rm -rf "$work"
