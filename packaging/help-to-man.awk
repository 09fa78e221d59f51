# Turns a program's --help text into a section-1 manual page, so that the page says what
# the program says. The text's shape: "Usage: ..." lines; paragraphs at the margin;
# headings at the margin that end in a colon; under them items indented by two spaces,
# a term and, after two or more spaces or on lines indented deeper, what it means; and
# "Label: text" paragraphs, which open a section of that label.
# awk -v name=quillon-plot -v summary="..." -v version=0.1.0 -v date=2026-12-22 \
#     -v seealso="quillon(1)" -f help-to-man.awk
function roff(s) {
    gsub(/\\/, "\\e", s)
    gsub(/-/, "\\-", s)
    sub(/^[.']/, "\\\\\\&&", s)
    return s
}
function endItem() {
    if (term != "") {
        if (body == "") {
            print ".nf\n.RS\n" roff(term) "\n.RE\n.fi"
        } else {
            print ".TP\n.B " roff(term) "\n" roff(body)
        }
    }
    term = ""; body = ""
}
function section(title) {
    endItem()
    print ".SH " toupper(title)
}
BEGIN {
    print ".TH " toupper(name) " 1 \"" date "\" \"" name " " version "\" \"User Commands\""
    print ".SH NAME\n" roff(name) " \\- " roff(summary)
    state = "start"
}
/^Usage: / {
    print ".SH SYNOPSIS\n.nf\n" roff(substr($0, 8))
    state = "usage"; next
}
state == "usage" && /^  / { sub(/^ +/, "  "); print roff($0); next }
state == "usage" { print ".fi\n.SH DESCRIPTION"; state = "text" }
/^$/ { endItem(); paragraph = 1; next }
/^[^ ].*:$/ {
    heading = substr($0, 1, length($0) - 1)
    if (heading ~ /^[A-Za-z]+$/) section(heading)
    else { endItem(); print ".SS " roff(heading) }
    paragraph = 0; next
}
/^[A-Z][a-z]+( [a-z]+)?: / {
    label = $0; sub(/: .*/, "", label)
    section(label)
    sub(/^[^:]*: /, "")
    print roff($0); paragraph = 0; next
}
/^[^ ]/ {
    endItem()
    if (paragraph) print ".PP"
    print roff($0); paragraph = 0; next
}
/^  [^ ]/ {
    endItem()
    line = substr($0, 3)
    if (match(line, /   */)) {
        term = substr(line, 1, RSTART - 1); body = substr(line, RSTART + RLENGTH)
    } else term = line
    next
}
# A deeper line with columns (a field and its default, then its name) stands on its own
# line; any other one goes on with the text above it.
/^   / {
    row = $0 ~ /[^ ]   *[^ ]/
    sub(/^ +/, "")
    if (body == "") body = $0
    else body = body (row ? "\n.br\n" : " ") $0
    next
}
END {
    endItem()
    if (seealso != "") print ".SH SEE ALSO\n" roff(seealso)
}
