#!/usr/bin/env python3
"""Serves a folder over HTTP on 127.0.0.1 only, with the WebAssembly type browsers
need to compile the game while it downloads.

    serve.py FOLDER [PORT]      PORT 0 (the default) takes a free port

Prints "http://127.0.0.1:PORT/" once it listens, then serves until stopped."""
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")  # a rebuilt game is played at once
        super().end_headers()

    def log_message(self, format, *args):
        pass  # quiet: the tests read this program's first line


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 0
    handler = functools.partial(Handler, directory=folder)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
