#!/usr/bin/env bash
# The compile launcher of every object the layer check judges
# (cmake/LayerCheckTargets.cmake): runs the compile, then keeps what the
# compiler read for the object, from the compiler's own dependency file
# (ninja takes that file away once it has read it). One file a line, each
# resolved as the system opens it (links followed, no "." or ".." left):
# first the file compiled, then every file read that lies under src or in a
# folder of Qt's Widgets or PrintSupport.
#   KeepIncludes.sh <src folder> <dependency file> <list to write> <compile command...>
set -o pipefail
src=$1 deps=$2 list=$3
shift 3
"$@" || exit
if [ ! -f "$deps" ]; then
  echo "$0: the compile of $list wrote no dependency file ($deps)" >&2
  exit 1
fi
src=$(realpath -- "$src") || exit
# The dependency file is a make rule, "object: file file \" over lines; a
# blank in a name is written "\ ", "#" as "\#" and "$" as "$$".
sed -e '1s/^[^:]*:[[:space:]]*//' -e 's/\(^\|[[:space:]]\)\\$//' \
    -e 's/\([^\\]\)[[:space:]]\{1,\}/\1\n/g' -e 's/^[[:space:]]*//' "$deps" |
  sed -e '/^$/d' -e 's/\\\([ #\\]\)/\1/g' -e 's/\$\$/$/g' |
  tr '\n' '\0' | xargs -0 realpath -- |
  awk -v src="$src/" 'NR == 1 || index($0, src) == 1 || /\/Qt(Widgets|PrintSupport)\//' \
  > "$list.tmp" || exit
mv -f -- "$list.tmp" "$list"
