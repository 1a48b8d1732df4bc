#!/bin/sh
# Serves the page of a web build (scripts/web-build.sh) on http://127.0.0.1:PORT/ (default
# 8716), with the MIME type browsers require to compile .wasm as it streams in. Only the
# page's files are served (BUILD_DIR/dist), never the build directory's caches and logs.
#   scripts/web-serve.sh [PORT [BUILD_DIR]]
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
PORT=${1:-8716}
DIR=${2:-$ROOT/build-web}/dist
if [ ! -f "$DIR/index.html" ]; then
  echo "web-serve.sh: no page in $DIR; build it with scripts/web-build.sh" >&2
  exit 1
fi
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
