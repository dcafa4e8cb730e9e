#!/usr/bin/env python3
"""A stand-in workshop web server for the tests, on a free loopback port.

Usage: workshop_test_server.py DIR. Prints the port on its first line. Each
request re-reads DIR/config.json, so a test can change the answers while the
server runs:
  feed, mods   the bodies of get_feed.php and get_mods.php (strings)
  mode         "normal", "slow" (answers after 60 s), "silent" (never answers),
               "error" (a 500 page), "truncate" (half the body, then closes)
  mod_so       a file served as linux/testmod.so in the "good" archive
  archive_delay  seconds every archive waits before it is sent
  feed_stall   true: get_feed.php never answers
Every request path is appended to DIR/requests.log.
Archives are built per request at /archive/<kind>.zip:
  good, nolinux, broken (not a zip), empty (zero bytes), dotdot ("../x"),
  abs ("/abs/x"), inner ("linux/../../x"), link (a link "linux" to the
  query's target, then "linux/x"), big (linux/big.bin of the query's n bytes),
  markerdir (a library and a folder ".awaiting-consent/", where the installer
  puts its consent marker), stall (never answers); and any archive a test
  left as DIR/served/<kind>.zip, sent as it is.
"""
import http.server
import io
import json
import os
import sys
import time
import urllib.parse
import zipfile

DIR = sys.argv[1]


def config():
    try:
        with open(os.path.join(DIR, "config.json")) as f:
            return json.load(f)
    except (OSError, ValueError):
        return {}


def archive(kind, query, cfg):
    served = os.path.join(DIR, "served", kind + ".zip")
    if os.path.isfile(served):
        with open(served, "rb") as f:
            return f.read()
    if kind == "empty":
        return b""
    if kind == "broken":
        return b"<html>not found</html>"
    buf = io.BytesIO()
    with zipfile.ZipFile(buf, "w", zipfile.ZIP_DEFLATED) as z:
        if kind == "good":
            with open(cfg["mod_so"], "rb") as f:
                z.writestr("linux/testmod.so", f.read())
        elif kind == "markerdir":
            z.writestr("linux/testmod.so", "library")
            z.writestr(".awaiting-consent/keep", "a folder in the marker's place")
        elif kind == "nolinux":
            z.writestr("readme.txt", "no libraries here")
        elif kind in ("dotdot", "abs", "inner"):
            z.writestr("linux/ok.so", "x")
            z.writestr({"dotdot": "../x", "abs": "/abs/x", "inner": "linux/../../x"}[kind], "escaped")
        elif kind == "link":
            info = zipfile.ZipInfo("linux")
            info.create_system = 3
            info.external_attr = (0o120777 << 16)
            z.writestr(info, query.get("target", ["/tmp"])[0])
            z.writestr("linux/x", "escaped")
        elif kind == "big":
            z.writestr("linux/big.bin", b"\0" * int(query.get("n", ["1000"])[0]))
    return buf.getvalue()


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        with open(os.path.join(DIR, "requests.log"), "a") as log:
            log.write(self.path + "\n")
        cfg = config()
        mode = cfg.get("mode", "normal")
        if mode == "silent":
            time.sleep(3600)
        if mode == "slow":
            time.sleep(60)
        if mode == "error":
            body = b"<html><body>500 Internal Server Error</body></html>"
            self.send_response(500)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        url = urllib.parse.urlparse(self.path)
        query = urllib.parse.parse_qs(url.query)
        if url.path.startswith("/archive/stall") or (url.path.endswith("/api/get_feed.php") and
                                                      cfg.get("feed_stall")):
            time.sleep(3600)
        if url.path.startswith("/archive/"):
            time.sleep(float(cfg.get("archive_delay", 0)))
        if url.path.endswith("/api/get_feed.php"):
            body = cfg.get("feed", "").encode()
        elif url.path.endswith("/api/get_mods.php"):
            body = cfg.get("mods", "").encode()
        elif url.path.startswith("/archive/"):
            body = archive(url.path[len("/archive/"):].split(".")[0], query, cfg)
        else:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if mode == "truncate":
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        self.wfile.write(body)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


server = Server(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
