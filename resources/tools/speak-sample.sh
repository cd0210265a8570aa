#!/usr/bin/env bash
# Speaks the sample dictionary at build time with espeak-ng: every word (column
# 1, English) into WORDS/<word>.wav and every translation (column 3, German)
# into TRANSLATIONS/<translation>.wav, the files named after the texts as
# zorvik-dict sounds expects. A part in parentheses is a hint for the reader:
# it is neither spoken nor part of the name (nor of the text's sound key), so
# "to run" and "to run (a business)" share one sound. "/" is written "_".
#
#   speak-sample.sh TSV WORDS TRANSLATIONS
set -euo pipefail
tsv=$1 words=$2 translations=$3
rm -rf "$words" "$translations"
mkdir -p "$words" "$translations"

speak() { # voice folder text
    local spoken name
    spoken=$(printf '%s' "$3" | sed -e 's/([^)]*)//g' -e 's/^ *//' -e 's/ *$//')
    name=${spoken//\//_}
    local file="$2/$name.wav"
    [ -n "${name// /}" ] && [ ! -e "$file" ] || return 0
    : >"$file" # claimed here, so that a repeated text is spoken once
    printf '%s' "$spoken" | espeak-ng -v "$1" --stdin -w "$file" &
}

running=0
# Tabs become unit separators first: read would merge the tabs around an
# empty column.
while IFS=$'\x1f' read -r word _ translation _; do
    speak en "$words" "$word"
    speak de "$translations" "$translation"
    running=$((running + 2))
    if [ "$running" -ge 4 ]; then
        wait
        running=0
    fi
done < <(tr '\t' '\037' <"$tsv")
wait
