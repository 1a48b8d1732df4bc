#!/bin/sh
# Serves the web build (scripts/web-build.sh) on http://127.0.0.1:PORT/ (default 8716),
# with the MIME type browsers require to compile .wasm as it streams in.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PORT=${1:-8716}
DIR=${2:-$ROOT/build-web}
cd "$DIR"
echo "serving $DIR on http://127.0.0.1:$PORT/"
exec python3 -c '
import http.server, sys
class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}
    def log_message(self, *args):
        pass
http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), Handler).serve_forever()
' "$PORT"
