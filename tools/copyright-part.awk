# The part of a Debian copyright file (machine-readable format) that covers one folder of the
# sources, with the texts of the licences it names: what a program linking only that part owes.
#
#   awk -v part=FOLDER/ -f tools/copyright-part.awk COPYRIGHT COPYRIGHT
#
# The file is read twice: first for the stand-alone licence texts, then for the paragraphs whose
# Files name FOLDER (its tests left out).
BEGIN { RS = ""; ORS = "\n\n" }
NR == FNR {
    if ($0 ~ /^License: /) {
        split($0, lines, "\n")
        name = lines[1]
        sub(/^License: /, "", name)
        text[name] = $0
    }
    next
}
/^Files: / && index($0, part) && !index($0, part "tests") {
    print
    n = split($0, lines, "\n")
    if (lines[n] ~ /^License: /) {
        name = lines[n]
        sub(/^License: /, "", name)
        if (!(name in wanted)) {
            wanted[name] = 1
            order[++count] = name
        }
    }
}
END {
    for (i = 1; i <= count; i++) {
        if (order[i] in text) {
            print text[order[i]]
        }
    }
}
