#!/usr/bin/env python3
"""Serves a folder over HTTP on 127.0.0.1 only, with the WebAssembly type browsers
need to compile the game while it downloads, and compressed (gzip, at the level web
servers use by default) for a browser that takes it, as game portals serve a page.

    serve.py FOLDER [PORT]      PORT 0 (the default) takes a free port

Prints "http://127.0.0.1:PORT/" once it listens, then serves until stopped."""
import functools
import gzip
import http.server
import io
import os
import sys


@functools.lru_cache(maxsize=64)
def compressed(path, mtime, size):  # noqa: ARG001 (the file's state is the cache key)
    with open(path, "rb") as f:
        return gzip.compress(f.read(), compresslevel=6, mtime=0)


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(path):
            return super().send_head()
        info = os.stat(path)
        body = compressed(path, info.st_mtime_ns, info.st_size)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")  # a rebuilt game is played at once
        super().end_headers()

    def log_message(self, format, *args):
        pass  # quiet: the tests read this program's first line


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        if not isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            super().handle_error(request, client_address)  # a page left mid-download is no error


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 0
    handler = functools.partial(Handler, directory=folder)
    with Server(("127.0.0.1", port), handler) as server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
