#!/usr/bin/env bash
# Refreshes the translation files from the sources: new texts are added
# (unfinished), texts gone from the sources are dropped. Then translate the
# unfinished ones (Qt Linguist, or by hand: each <message> has a <source> and
# a <translation>) and build: the .ts files are compiled at build time.
# Usage: translations/update.sh [LANGUAGE...]   (default: every .ts here)
set -euo pipefail
cd "$(dirname "$0")/.."
lupdate=$(command -v /usr/lib/qt5/bin/lupdate || command -v /usr/lib/qt6/bin/lupdate || command -v lupdate)
files=()
if [ $# -gt 0 ]; then
    for language in "$@"; do files+=("translations/tarrabox_$language.ts"); done
else
    files=(translations/tarrabox_*.ts)
fi
# The web page's texts, gathered in one file lupdate can read.
python3 web/tools/pagetexts.py web/site/index.html web/site/app.js web/site/translate.js > web/pagetexts.js
"$lupdate" -silent -locations none -no-obsolete -source-language fr ui main.cpp commandline.cpp \
    web/pagetexts.js -ts "${files[@]}"
