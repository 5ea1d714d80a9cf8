#!/usr/bin/env bash
# Compares what each program says it takes (its --help, and each of its
# commands' --help) with its manual page: every option and command the help
# lists has an entry under the page's OPTIONS or COMMANDS, and the page has no
# entry for one the program does not take. A command's options are the
# entries after the command's own entry in COMMANDS, and exclude the options
# every command inherits from the program (--help).
#
#   man_options.sh MAN_FOLDER PROGRAM_FOLDER PROGRAM...
#
# (The game itself, zarnova, takes no options and has no --help.)
set -uo pipefail
man_folder=${1:?"the folder of the manual page sources is the first argument"}
program_folder=${2:?"the folder of the programs is the second argument"}
shift 2
(($# > 0)) || { echo "FAIL: no programs named" >&2; exit 1; }
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# The options and commands a CLI11 help text lists, one a line: "--seed",
# "-h", or "command record".
helpEntries() {
  awk '
    /^(Options|Subcommands|Positionals):$/ { section = $0; next }
    /^[^ ]/ { section = "" }
    section == "Options:" && /^  -/ {
      count = split($1, names, ",")
      for (i = 1; i <= count; ++i) print names[i]
    }
    section == "Subcommands:" && /^  [a-z]/ { print "command " $1 }
  '
}

# The entries of a manual page source's OPTIONS and COMMANDS sections: the
# tag line after each .TP, its fonts and quotes taken away. A tag that starts
# with a word in COMMANDS is a command; the options of the tags after it are
# that command's ("record --seed").
manEntries() {
  awk '
    /^\.SH/ {
      section = $0
      sub(/^\.SH +/, "", section)
      gsub(/"/, "", section)
      command = ""
      next
    }
    /^\.TP/ { tag = 1; next }
    tag {
      tag = 0
      if (section != "OPTIONS" && section != "COMMANDS") next
      line = $0
      gsub(/\\f[BIRP]/, "", line)
      gsub(/\\-/, "-", line)
      sub(/^\.[A-Z]+ */, "", line)
      gsub(/"/, "", line)
      if (section == "COMMANDS" && line ~ /^[a-z]/) {
        split(line, words, " ")
        command = words[1]
        print "command " command
        next
      }
      count = split(line, words, /[^A-Za-z0-9-]+/)
      for (i = 1; i <= count; ++i) {
        if (words[i] ~ /^--?[a-z][a-z0-9-]*$/) print (command == "" ? "" : command " ") words[i]
      }
    }
  ' "$1"
}

for program in "$@"; do
  page=$man_folder/$program.6.in
  executable=$program_folder/$program
  [[ -f "$page" ]] || { fail "$program has no manual page $page"; continue; }
  [[ -x "$executable" ]] || { fail "$executable is not built"; continue; }
  if ! help=$("$executable" --help 2>&1); then
    fail "$program --help failed: $help"
    continue
  fi
  # The program's own entries, then each command's, less what it inherits.
  own=$(helpEntries <<<"$help")
  wanted=$own
  while read -r command; do
    if ! commandHelp=$("$executable" "$command" --help 2>&1); then
      fail "$program $command --help failed: $commandHelp"
      continue
    fi
    wanted+=$'\n'$(helpEntries <<<"$commandHelp" | grep -vxF -f <(grep -v '^command ' <<<"$own") |
      sed "s/^/$command /")
  done < <(sed -n 's/^command //p' <<<"$own")
  wanted=$(grep -v '^$' <<<"$wanted" | sort -u)
  before=$failures
  documented=$(manEntries "$page" | sort -u)
  [[ -n "$wanted" ]] || fail "$program --help lists no options"
  while read -r entry; do
    fail "$program: '$entry' is in its --help but has no entry in $(basename "$page")"
  done < <(comm -23 <(echo "$wanted") <(echo "$documented") | grep -v '^$')
  while read -r entry; do
    fail "$program: $(basename "$page") has an entry for '$entry', which its --help does not list"
  done < <(comm -13 <(echo "$wanted") <(echo "$documented") | grep -v '^$')
  ((failures > before)) ||
    echo "-- $program: $(wc -l <<<"$wanted") options and commands, each in its manual page"
done

((failures == 0)) || { echo "$failures difference(s) between --help and the manual pages" >&2; exit 1; }
echo "passed"
