#!/usr/bin/env python3
"""A loopback web server for the cross-promotion panel in desktop play.

Serves the promotion list at /moregame.json (assets/MoreGame/moregame.json) and its pictures at /img/<name>.png
(assets/Sprite/UI/Startup/), on 127.0.0.1 only. Start it, then start the game with the list's address:

    python3 tools/moregame_server.py &
    ZIBRUN_MOREGAME_JSON_URL=http://127.0.0.1:18719/moregame.json make play

--check serves once on a free port, fetches the list and every picture it names from itself, and exits 0 when
all of them came back as pictures (a check of the shipped list and its pictures).
"""

import argparse
import functools
import http.server
import json
import os
import sys
import threading
import urllib.request

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DEFAULT_LIST = os.path.join(ROOT, "assets", "MoreGame", "moregame.json")
DEFAULT_PICTURES = os.path.join(ROOT, "assets", "Sprite", "UI", "Startup")
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class Handler(http.server.BaseHTTPRequestHandler):
    def __init__(self, *args, list_file, pictures, **kwargs):
        self.list_file = list_file
        self.pictures = pictures
        super().__init__(*args, **kwargs)

    def log_message(self, fmt, *args):
        sys.stderr.write("moregame_server: " + fmt % args + "\n")

    def send_bytes(self, body, kind):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        if path == "/moregame.json":
            with open(self.list_file, "rb") as f:
                text = f.read().decode("utf-8")
            # The shipped list names the default port; a server on another port rewrites it.
            text = text.replace("127.0.0.1:18719", "127.0.0.1:%d" % self.server.server_address[1])
            return self.send_bytes(text.encode("utf-8"), "application/json")
        if path.startswith("/img/") and path.endswith(".png"):
            name = path[len("/img/"):-len(".png")]
            # One plain file name: nothing outside the picture folder is served.
            if name and all(c.isalnum() or c in "._-" for c in name) and not name.startswith("."):
                file = os.path.join(self.pictures, name + ".png")
                if os.path.isfile(file):
                    with open(file, "rb") as f:
                        return self.send_bytes(f.read(), "image/png")
        self.send_error(404)


def serve(port, list_file, pictures):
    handler = functools.partial(Handler, list_file=list_file, pictures=pictures)
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)


def check(list_file, pictures):
    server = serve(0, list_file, pictures)
    port = server.server_address[1]
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        with urllib.request.urlopen("http://127.0.0.1:%d/moregame.json" % port, timeout=5) as reply:
            listing = json.loads(reply.read().decode("utf-8"))
        addresses = [listing[k] for k in listing if "_IMG_URL" in k]
        addresses += [game["IMG_URL"] for game in listing.get("PACKAGE", [])]
        bad = []
        for address in addresses:
            try:
                with urllib.request.urlopen(address + ".png", timeout=5) as reply:
                    if not reply.read(8).startswith(PNG_SIGNATURE):
                        bad.append(address)
            except OSError as error:
                bad.append("%s (%s)" % (address, error))
        if bad:
            print("moregame_server: these pictures do not come:\n  " + "\n  ".join(bad))
            return 1
        print("moregame_server: the list and its %d pictures are served" % len(addresses))
        return 0
    finally:
        server.shutdown()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=18719)
    parser.add_argument("--list", default=DEFAULT_LIST, help="the promotion list to serve")
    parser.add_argument("--pictures", default=DEFAULT_PICTURES, help="the folder of the pictures")
    parser.add_argument("--check", action="store_true", help="serve once and check the list's pictures")
    args = parser.parse_args()
    if args.check:
        return check(args.list, args.pictures)
    server = serve(args.port, args.list, args.pictures)
    print("moregame_server: serving http://127.0.0.1:%d/moregame.json" % server.server_address[1])
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
