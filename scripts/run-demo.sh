#!/usr/bin/env bash
# Builds the program, prepares the demo — the embedded ERP database DEMO and the legacy folder the window
# points at by default — and starts the program logged in to it.
#
# The demo lives in build/demo (MIGRA_DEMO names another folder). Its legacy folder and cheque file are
# written by the first start only: a later one keeps them as the installer left them, and adds to the
# database only the demo's rows it lacks. Removing the demo's folder starts it afresh.
set -euo pipefail
cd "$(dirname "$0")/.."

# Before anything is installed or built: without a display there is nothing to show the window on.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "There is no display to show the window on. Run it under a virtual one:" >&2
    echo "    apt-get install -y xvfb && xvfb-run -a $0" >&2
    exit 1
fi

scripts/install-dependencies.sh
# Configured once; the build configures itself again when the build files change.
[[ -f build/CMakeCache.txt ]] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target migrador migra-sql

demo=$(realpath -m "${MIGRA_DEMO:-build/demo}")
export MIGRA_HOME="$demo"            # the program's own files: consultas.qvx, QVERR.LOG
export MIGRA_DRIVES="$demo/drives"   # where Windows drive letters lead: Z:\ is $MIGRA_DRIVES/z
legacy="$MIGRA_DRIVES/z/VORIRADIRIV/MIGRAR/DEMO"
cheques="$MIGRA_DRIVES/d"            # d:\libro5.txt, the opening cheque file
if [[ -d "$legacy" ]]; then
    echo "Keeping the demo's legacy folder and cheque file as they are in $demo; to start afresh: rm -rf $demo"
else
    # Written aside and then moved into place: a start cut short leaves no half-written folder to be kept.
    mkdir -p "$demo"
    fresh=$(mktemp -d "$demo/new.XXXXXX")
    trap 'rm -rf "$fresh"' EXIT
    /usr/bin/python3 tools/demo/make_legacy_folder.py "$fresh/legacy" --cheque-file "$fresh"
    mkdir -p "$(dirname "$legacy")" "$cheques"
    # A cheque file already there is the installer's.
    [[ -e "$cheques/libro5.txt" ]] || mv "$fresh/libro5.txt" "$cheques/"
    mv "$fresh/legacy" "$legacy"
    rm -rf "$fresh"
    trap - EXIT
fi

# Adds only the rows the database lacks: what the installer changed there stays. Its counts go unprinted.
server="sqlite:$demo/db"
mkdir -p "$demo/db"
build/tools/migra-sql "PROVIDER=SQLOLEDB;Server=$server;Database =DEMO;UId=demo;Pwd=;" tools/demo/erp-demo-data.sql >/dev/null

exec build/app/migrador "@Server=$server;@DbName=DEMO;@Usuario=demo;@Password=;"
