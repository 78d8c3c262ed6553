#!/usr/bin/env bash
# The compile launcher of every object the layer check judges
# (cmake/LayerCheckTargets.cmake): runs the compile, then keeps what the
# compiler read for the object, from the compiler's own dependency file
# (ninja takes that file away once it has read it). One file a line, each
# resolved as the system opens it (links followed, no "." or ".." left):
# first the file compiled, then every file read that lies under src or in a
# folder of Qt's Widgets or PrintSupport.
#   KeepIncludes.sh <src folder> <file compiled> <dependency file> <list to write>
#                   <compile command...>
set -o pipefail
src=$1 compiled=$2 deps=$3 list=$4
shift 4
"$@" || exit
if [ ! -f "$deps" ]; then
  echo "$0: the compile of $list wrote no dependency file ($deps)" >&2
  exit 1
fi
src=$(realpath -- "$src") && compiled=$(realpath -- "$compiled") || exit
# The dependency file is a make rule, "object: file file \" over lines; a
# blank in a name is written "\ ", "#" as "\#" and "$" as "$$".
sed -e '1s/^[^:]*:[[:space:]]*//' -e 's/\(^\|[[:space:]]\)\\$//' \
    -e 's/\([^\\]\)[[:space:]]\{1,\}/\1\n/g' -e 's/^[[:space:]]*//' "$deps" |
  sed -e '/^$/d' -e 's/\\\([ #\\]\)/\1/g' -e 's/\$\$/$/g' |
  tr '\n' '\0' | xargs -0 realpath -- |
  src="$src/" compiled=$compiled awk 'BEGIN { print ENVIRON["compiled"] }
    index($0, ENVIRON["src"]) == 1 || /\/Qt(Widgets|PrintSupport)\//' > "$list.tmp" || exit
mv -f -- "$list.tmp" "$list"
