#!/bin/sh
# Starts the viewer edition carried by this disc. When the user's settings
# name no database that exists, they are pointed at the disc's own first.
set -u
here=$(cd "$(dirname "$0")" && pwd -P) || exit 1
system="$here/system"
base="$system/orvantel40rt.mdb"
settings=${ORVANTEL_WINDOWS_DIR:-${XDG_CONFIG_HOME:-$HOME/.config}/orvantel}
mkdir -p "$settings" || exit 1

# The settings file, whatever the letter case of its name.
ini=$(find "$settings" -maxdepth 1 -type f -iname 'orvantel40rt.ini' | head -n 1)
if [ -z "$ini" ]; then
    ini="$settings/ORVANTEL40RT.INI"
    if [ -f "$system/orvantel40rt.ini" ]; then
        cp "$system/orvantel40rt.ini" "$ini" || exit 1
        chmod u+w "$ini"
    else
        : >"$ini" || exit 1
    fi
fi

# Key Server of section [ORVANTEL]: names compare without case, blanks are
# trimmed and quotes stripped, as the program reads them.
server=$(awk '
    /^[ \t]*\[/ { s = tolower($0); gsub(/[][ \t\r]/, "", s); sec = s; next }
    sec == "orvantel" {
        line = $0; sub(/\r$/, "", line); i = index(line, "=")
        if (i == 0) next
        k = tolower(substr(line, 1, i - 1)); gsub(/^[ \t]+|[ \t]+$/, "", k)
        if (k != "server") next
        v = substr(line, i + 1); gsub(/^[ \t]+|[ \t]+$/, "", v)
        if (v ~ /^".*"$/) v = substr(v, 2, length(v) - 2)
        print v; exit
    }' "$ini")

if [ -z "$server" ] || [ ! -f "$server" ]; then
    MASTER_BASE=$base awk '
        function server() { print "Server=" ENVIRON["MASTER_BASE"]; done = 1 }
        /^[ \t]*\[/ {
            if (insec && !done) server()
            s = tolower($0); gsub(/[][ \t\r]/, "", s); insec = (s == "orvantel")
            print; next
        }
        insec {
            i = index($0, "=")
            if (i > 0) {
                k = tolower(substr($0, 1, i - 1)); gsub(/^[ \t]+|[ \t]+$/, "", k)
                if (k == "server") { if (!done) server(); next }
            }
        }
        { print }
        END {
            if (insec && !done) server()
            if (!done) { print "[ORVANTEL]"; server() }
        }' "$ini" >"$ini.tmp" && mv "$ini.tmp" "$ini" || exit 1
fi

# The viewer's program folder is the disc's system folder.
unset ORVANTEL_PROGRAM_DIR
exec "$system/orvantel40rt" "$@"
