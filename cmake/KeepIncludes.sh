#!/usr/bin/env bash
# The compile launcher of every object the layer check judges
# (cmake/LayerCheckTargets.cmake): runs the compile with the options that
# make the compiler print its include tree (-H: one line per header it
# opens, a dot per level of nesting), takes that tree off the compiler's
# error output, passing every other line through as it came, and keeps in
# the object's list what the compiler read, each file resolved as the
# system opens it (links followed, no "." or ".." left):
#   - first the file compiled;
#   - then every file the compiler's own dependency file names that lies
#     under src or in a folder of Qt's Widgets or PrintSupport (ninja takes
#     that file away once it has read it);
#   - then one line "<includer><tab><included>" for every include the tree
#     shows of such a file, the includer being the nearest file of src
#     above it in the tree, so that an include is judged by the file that
#     makes it, under the macros that file was read with.
#   KeepIncludes.sh <src folder> <file compiled> <dependency file> <list to write>
#                   <tree options> <compile command...>
set -o pipefail
src=$1 compiled=$2 deps=$3 list=$4 tree_options=$5
shift 5
rm -f -- "$list.tree"
# g++ ends its tree with the headers that lack an include guard: a heading
# and one existing file a line, not a message for whoever builds.
# shellcheck disable=SC2086 # the tree options are words of their own
{ "$@" $tree_options 2>&1 1>&3 3>&- | awk -v tree="$list.tree" '
    /^\.+ ./ { match($0, /^\.+/); print RLENGTH "\t" substr($0, RLENGTH + 2) > tree; seen = 1; next }
    $0 == "Multiple include guards may be useful for:" { next }
    seen && $0 != "" && (getline probe < $0) >= 0 { close($0); next }
    { print; fflush() }
    END { close(tree) }' >&2 3>&-; } 3>&1 || exit
if [ ! -f "$deps" ]; then
  echo "$0: the compile of $list wrote no dependency file ($deps)" >&2
  exit 1
fi
touch -- "$list.tree" || exit
src=$(realpath -- "$src") && compiled=$(realpath -- "$compiled") || exit
screen='/Qt(Widgets|PrintSupport)/'
# The dependency file is a make rule, "object: file file \" over lines; a
# blank in a name is written "\ ", "#" as "\#" and "$" as "$$".
sed -e '1s/^[^:]*:[[:space:]]*//' -e 's/\(^\|[[:space:]]\)\\$//' \
    -e 's/\([^\\]\)[[:space:]]\{1,\}/\1\n/g' -e 's/^[[:space:]]*//' "$deps" |
  sed -e '/^$/d' -e 's/\\\([ #\\]\)/\1/g' -e 's/\$\$/$/g' |
  tr '\n' '\0' | xargs -0 realpath -- |
  src="$src/" compiled=$compiled screen=$screen awk 'BEGIN { print ENVIRON["compiled"] }
    index($0, ENVIRON["src"]) == 1 || $0 ~ ENVIRON["screen"]' > "$list.tmp" || exit
# Each name the tree gives, once, beside where it leads.
cut -f2- -- "$list.tree" | sort -u > "$list.names" || exit
tr '\n' '\0' < "$list.names" | xargs -0 -r realpath -- | paste -- "$list.names" - > "$list.real" || exit
src="$src/" compiled=$compiled screen=$screen reads=$list.tmp awk -F '\t' '
  NR == FNR { real[$1] = $2; next }
  FNR == 1 { stack[0] = ENVIRON["compiled"] }
  {
    depth = $1; path = real[substr($0, length($1) + 2)]; stack[depth] = path; reached[path] = 1
    if (index(path, ENVIRON["src"]) != 1 && path !~ ENVIRON["screen"]) next
    for (d = depth - 1; d >= 0 && index(stack[d], ENVIRON["src"]) != 1; d--) {}
    if (d < 0) next
    edge = stack[d] "\t" path
    if (!(edge in kept)) { kept[edge] = 1; print edge }
  }
  END {
    # A file read that the tree does not show: the tree is not the
    # compile'"'"'s (a launcher that dropped the options, or an old output).
    while ((getline path < ENVIRON["reads"]) > 0)
      if (path != ENVIRON["compiled"] && index(path, ENVIRON["src"]) == 1 && !(path in reached)) {
        print "the include tree of the compile does not show " path > "/dev/stderr"
        failed = 1
      }
    exit failed
  }' "$list.real" "$list.tree" > "$list.tmp.edges" || {
  echo "$0: no include tree for $list; build again" >&2
  rm -f -- "$list.tmp" "$list.tmp.edges" "$list.tree" "$list.names" "$list.real"
  exit 1
}
cat -- "$list.tmp.edges" >> "$list.tmp" && rm -f -- "$list.tmp.edges" "$list.tree" "$list.names" "$list.real" &&
  mv -f -- "$list.tmp" "$list"
