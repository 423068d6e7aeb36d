# The summary of tools/svg-corpus-check from its results.tsv (tab-separated, a header line first): the figures
# of each feature class against the bars, and the reasons files fall short by count, naming no file. Also
# writes `short`: every file short of a measure with its reasons.
# Variables: kept, drawn (the shares a picture may differ by, %), keptTarget, drawnTarget, openTarget (%),
# classMin (files a class needs to be judged), packages (the packages file), short (its path), versions,
# inkscape (1 when Inkscape drew), seconds (the run's time so far), out (the results folder).

# What a comparison's figures say went wrong: `size WxH/WxH`, `undrawn`, or `differing inked lost added`.
function kind(figures,   f) {
    if (figures ~ /^size/) return "page of another size"
    if (figures == "undrawn") return "cannot be drawn"
    split(figures, f, " ")
    if (f[2] > 0 && f[3] >= f[2] && f[4] == 0) return "nothing drawn"
    if (f[3] > 2 * f[4] && 2 * f[3] >= f[1]) return "ink missing"
    if (f[4] > 2 * f[3] && 2 * f[4] >= f[1]) return "ink added"
    if (2 * (f[3] + f[4]) < f[1]) return "other colours"
    return "ink moved or reshaped"
}
function pct(n, of) { return of ? 100 * n / of : 0 }
function cell(n, of) { return of ? sprintf("%5d %5.1f %%", n, pct(n, of)) : sprintf("%13s", "-") }
function note(reason, share) {
    reasons[reason]++
    if (!(reason in least) || share < least[reason]) least[reason] = share
    if (!(reason in most) || share > most[reason]) most[reason] = share
    said = said (said == "" ? "" : "; ") reason
}

NR == 1 {
    print "index\tfile\tclasses\topened\trsvg-convert%\tInkscape%\thost%\treasons" >short
    next
}
$4 == "-" { unrendered++; next }
{
    opened = $4 == 1
    inkMeasured = $7 != "-"
    if (opened && !inkMeasured && $8 != "absent") inkLeftOut[$8]++
    rsvgOk = opened && $5 <= kept
    inkOk = opened && inkMeasured && $7 <= kept
    hostOk = opened && $9 <= drawn
    bothOk = rsvgOk && (!inkMeasured || inkOk)
    n = split("all," ($3 == "-" ? "" : $3), member, ",")
    for (i = 1; i <= n; i++) {
        c = member[i]
        if (c == "" || c == "unparsed") continue
        if (!(c in files)) order[++classes] = c
        files[c]++
        open[c] += opened
        rsvg[c] += rsvgOk
        if (inkscape && (!opened || inkMeasured)) { inkFiles[c]++; ink[c] += inkOk }
        both[c] += bothOk
        host[c] += hostOk
    }

    said = ""
    if (!opened) {
        why = $11
        gsub(/[0-9]+(\.[0-9]+)?/, "N", why)
        note("does not open: " why, 100)
    } else {
        rsvgBad = !rsvgOk
        inkBad = inkMeasured && !inkOk
        if (rsvgBad && inkBad) {
            k = kind($6) == kind($8) ? kind($6) : kind($6) " (rsvg-convert), " kind($8) " (Inkscape)"
            note("saved file, in both renderers: " k, $5 > $7 ? $5 : $7)
        } else if (rsvgBad) {
            note("saved file, in rsvg-convert" (inkscape ? " only: " : ": ") kind($6), $5)
        } else if (inkBad) {
            note("saved file, in Inkscape only: " kind($8), $7)
        }
        if (!hostOk) note("host PNG: " kind($10), $9)
    }
    if (said != "") {
        shortFiles++
        printf "%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", $1, $2, $3, $4, $5, $7, $9, said >short
    }
}
END {
    print "packages sampled (files):"
    while ((getline p < packages) > 0) print "  " p
    printf "renderers: %s%s\n", versions, inkscape ? "" : " (no Inkscape: its measure is left out)"
    printf "files: %d (%d more that rsvg-convert cannot draw left out)", files["all"], unrendered
    if (inkLeftOut["blank"] + inkLeftOut["undrawn"] > 0)
        printf "; %d whose original Inkscape draws blank and %d it cannot draw, measured by rsvg-convert alone",
            inkLeftOut["blank"], inkLeftOut["undrawn"]
    print ""
    printf "bars, in each class of %d files or more: open >= %s %%; saved file within %s %% of the original in\n", classMin, openTarget, kept
    printf "both renderers >= %s %%; host PNG within %s %% of rsvg-convert's original >= %s %%\n", keptTarget, drawn, drawnTarget
    print ""
    printf "%-16s %5s  %-13s  %-13s  %-13s  %-13s  %-13s  %s\n", "class", "files", "open", "saved: rsvg", \
        "saved: Inksc.", "saved: both", "host PNG", "verdict"
    for (i = 1; i <= classes; i++) {
        c = order[i]
        if (files[c] < classMin) {
            verdict = "not judged (under " classMin " files)"
        } else {
            missed = ""
            if (pct(open[c], files[c]) < openTarget) missed = missed ", open"
            if (pct(both[c], files[c]) < keptTarget) missed = missed ", saved"
            if (pct(host[c], files[c]) < drawnTarget) missed = missed ", host PNG"
            if (!inkscape) missed = missed ", Inkscape not measured"
            verdict = missed == "" ? "meets" : "below: " substr(missed, 3)
            if (missed != "") below = below (below == "" ? "" : ", ") c
        }
        printf "%-16s %5d  %s  %s  %s  %s  %s  %s\n", c, files[c], cell(open[c], files[c]), cell(rsvg[c], files[c]),
            cell(ink[c], inkFiles[c]), cell(both[c], files[c]), cell(host[c], files[c]), verdict
    }
    print ""
    printf "files short of a measure: %d; by reason (files, share %% least-most; a file may have two):\n", shortFiles
    fflush()
    cmd = "sort -t '\t' -k1,1nr -k2"
    for (r in reasons) printf "%5d\t%s\t(%.1f-%.1f %%)\n", reasons[r], r, least[r], most[r] | cmd
    close(cmd)
    printf "verdict: %s\n", below == "" ? "meets" : "below in " below
    printf "run time: %d s\n", seconds
    printf "all results: %s/results.tsv; the files short: %s/short.tsv; pictures and diffs: %s/files/NNNN/\n", out, out, out
}
