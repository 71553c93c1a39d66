#!/usr/bin/env python3
"""Opens saved pages of a copy from disk in headless Chromium and counts what
does not work offline.

    tools/offline-check.py [--pages N] [--chromium PATH] [--verbose] COPY

COPY is the folder of a copied site (the host folder of a dump, or any
folder of saved pages). N pages (default 60) are picked evenly from the
sorted list of its .html/.htm files and opened one after another as
file:// addresses. For each page every request Chromium makes is watched
through its DevTools protocol (spoken over a pipe, so nothing but Python's
own library is needed), and the page's links are read from its document.

Prints one line of key=value counts:
  pages      pages opened
  requests   sub-resources the pages asked for (style sheets, scripts,
             pictures, fonts, frames...)
  failed     of those, loads that failed (a missing file, mostly)
  remote     of those, requests to a server (any http: or https: address)
  links      local links read from the pages (a and area elements whose
             address is a file:// address)
  dead       local links whose file does not exist (a folder counts as
             dead: a browser shows a listing, not the page)
then, with --verbose or when anything failed, one line per failing item.
Exit status 0 when failed, remote and dead are all 0, else 1.

Needs chromium and python3 (tools/install-deps.sh browser).
"""

import argparse
import fcntl
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse

CHROMIUM_FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--allow-file-access-from-files", "--remote-debugging-pipe", "about:blank",
]
PAGE_TIMEOUT_SECONDS = 20
SETTLE_SECONDS = 0.3  # after the load event, for requests a script makes late


class DevTools:
    """Chromium's DevTools protocol over --remote-debugging-pipe: JSON
    messages separated by NUL bytes, written to its fd 3 and read from its
    fd 4."""

    def __init__(self, chromium):
        self.profile = tempfile.mkdtemp(prefix="offline-check.")
        to_browser_read, self.to_browser = os.pipe()
        self.from_browser, from_browser_write = os.pipe()

        def in_child():
            # Moved out of the way first: either end may be fd 3 or 4.
            reading = fcntl.fcntl(to_browser_read, fcntl.F_DUPFD, 10)
            writing = fcntl.fcntl(from_browser_write, fcntl.F_DUPFD, 10)
            os.dup2(reading, 3)
            os.dup2(writing, 4)
            os.close(reading)
            os.close(writing)

        self.process = subprocess.Popen(
            [chromium, f"--user-data-dir={self.profile}"] + CHROMIUM_FLAGS,
            close_fds=False, preexec_fn=in_child,
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_read)
        os.close(from_browser_write)
        os.set_blocking(self.from_browser, False)
        self.buffer = b""
        self.next_id = 0
        self.events = []

    def close(self):
        try:
            self.call("Browser.close", timeout=5)
        except (OSError, TimeoutError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.to_browser)
        os.close(self.from_browser)
        shutil.rmtree(self.profile, ignore_errors=True)

    def send(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        data = json.dumps(message).encode() + b"\0"
        while data:
            data = data[os.write(self.to_browser, data):]
        return self.next_id

    def read(self, timeout):
        """The next message, or None when none came within timeout seconds."""
        deadline = time.monotonic() + timeout
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self.from_browser], [], [], left)
            if not ready:
                continue
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise OSError("Chromium closed the pipe")
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, params=None, session=None, timeout=PAGE_TIMEOUT_SECONDS):
        """Sends a command and returns its result; events met meanwhile are kept."""
        wanted = self.send(method, params, session)
        deadline = time.monotonic() + timeout
        while True:
            message = self.read(max(0.0, deadline - time.monotonic()))
            if message is None:
                raise TimeoutError(method)
            if message.get("id") == wanted:
                if "error" in message:
                    raise OSError(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def wait_for(self, method, session, timeout):
        """Keeps events until one named method arrives; False on a time-out."""
        deadline = time.monotonic() + timeout
        while True:
            for event in self.events:
                if event["method"] == method and event.get("sessionId") == session:
                    return True
            message = self.read(max(0.0, deadline - time.monotonic()))
            if message is None:
                return False
            if "method" in message:
                self.events.append(message)

    def drain(self, seconds):
        deadline = time.monotonic() + seconds
        while True:
            message = self.read(max(0.0, deadline - time.monotonic()))
            if message is None:
                return
            if "method" in message:
                self.events.append(message)


def saved_pages(copy):
    pages = []
    for root, _, names in os.walk(copy):
        for name in names:
            if name.lower().endswith((".html", ".htm")):
                pages.append(os.path.join(root, name))
    return sorted(pages)


def pick_evenly(items, count):
    if count >= len(items):
        return items
    step = len(items) / count
    return [items[int(i * step)] for i in range(count)]


def local_file(url):
    """The file a file:// address opens (query and fragment cut off)."""
    parts = urllib.parse.urlsplit(url)
    return urllib.parse.unquote(parts.path)


LINKS_SCRIPT = """Array.from(document.querySelectorAll('a[href], area[href]'))
    .map(e => e.href).filter(h => h.startsWith('file:'))"""


def check_page(tools, session, page):
    """Opens one page; returns (requests, failed, remote, links, dead) lists."""
    tools.events = []
    url = "file://" + urllib.parse.quote(page)
    tools.call("Page.navigate", {"url": url}, session)
    if not tools.wait_for("Page.loadEventFired", session, PAGE_TIMEOUT_SECONDS):
        return [], [(page, "the page did not finish loading")], [], [], []
    tools.drain(SETTLE_SECONDS)
    result = tools.call("Runtime.evaluate", {"expression": LINKS_SCRIPT, "returnByValue": True}, session)
    links = result.get("result", {}).get("value") or []

    requests, failed, remote = [], [], []
    urls = {}
    for event in tools.events:
        if event.get("sessionId") != session:
            continue
        params = event.get("params", {})
        if event["method"] == "Network.requestWillBeSent":
            request_url = params["request"]["url"]
            urls[params["requestId"]] = request_url
            if params.get("type") == "Document" and request_url == url:
                continue  # the page itself
            if request_url.startswith("data:"):
                continue
            requests.append(request_url)
            if request_url.startswith(("http:", "https:")):
                remote.append(request_url)
        elif event["method"] == "Network.loadingFailed":
            failing = urls.get(params["requestId"], "?")
            if failing != url and not params.get("canceled"):
                failed.append((failing, params.get("errorText", "")))
    dead = [link for link in links if not os.path.isfile(local_file(link))]
    return requests, failed, remote, links, dead


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pages", type=int, default=60)
    parser.add_argument("--chromium", default="/usr/bin/chromium")
    parser.add_argument("--verbose", action="store_true")
    parser.add_argument("copy")
    args = parser.parse_args()

    pages = pick_evenly(saved_pages(os.path.abspath(args.copy)), args.pages)
    if not pages:
        print(f"no saved pages under {args.copy}", file=sys.stderr)
        return 2
    tools = DevTools(args.chromium)
    totals = {"pages": 0, "requests": 0, "failed": 0, "remote": 0, "links": 0, "dead": 0}
    problems = []
    try:
        target = tools.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = tools.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        tools.call("Network.enable", {}, session)
        tools.call("Page.enable", {}, session)
        for page in pages:
            requests, failed, remote, links, dead = check_page(tools, session, page)
            name = os.path.relpath(page, args.copy)
            totals["pages"] += 1
            totals["requests"] += len(requests)
            totals["failed"] += len(failed)
            totals["remote"] += len(remote)
            totals["links"] += len(links)
            totals["dead"] += len(dead)
            problems += [f"failed in {name}: {u} ({why})" for u, why in failed]
            problems += [f"remote in {name}: {u}" for u in remote]
            problems += [f"dead link in {name}: {u}" for u in dead]
    finally:
        tools.close()
    print(" ".join(f"{key}={value}" for key, value in totals.items()))
    if args.verbose or problems:
        for line in problems if args.verbose else problems[:50]:
            print(line)
        if not args.verbose and len(problems) > 50:
            print(f"... and {len(problems) - 50} more (--verbose lists them all)")
    return 0 if totals["failed"] == totals["remote"] == totals["dead"] == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
